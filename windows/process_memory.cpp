// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_memory.h"

#include <malloc.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

} // namespace

long ResidentKilobytes() {
    // Bytes become whole kilobytes, rounded down: 2047 bytes give 1.
    return static_cast<long>(Counters().WorkingSetSize / 1024);
}

long PeakResidentKilobytes() {
    return static_cast<long>(Counters().PeakWorkingSetSize / 1024);
}

// Sums the bytes of the C runtime heap's used blocks, passing over free ones.
long HeapInUse() {
    long inUse = 0;
    _HEAPINFO entry{};
    // The zeroed entry starts the walk at the heap's beginning, and each call advances it; any
    // other status, the normal end included, stops the loop.
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            inUse += static_cast<long>(entry._size);
    return inUse;
}
