// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>
#include <string_view>

namespace {

// A field of /proc/self/status in kibibytes, 0 when it is missing.
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return 0;
}

} // namespace

long ResidentKilobytes() {
    return StatusKilobytes("VmRSS:");
}

long PeakResidentKilobytes() {
    return StatusKilobytes("VmHWM:");
}

long AddressSpaceKilobytes() {
    return StatusKilobytes("VmSize:");
}

long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}
