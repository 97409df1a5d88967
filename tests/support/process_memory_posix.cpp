// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_memory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <string_view>

namespace {

// A field of /proc/self/status in kibibytes, 0 when it is missing.
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    // A line such as "VmRSS:   1234 kB" matches when it starts with the field; stol skips the
    // blanks and stops before the unit, giving 1234.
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

namespace {
// The limits SetAddressSpaceCeiling found, for LiftAddressSpaceCeiling to put back, so a ceiling
// must be set before it is lifted.
rlimit unlimited{};
} // namespace

void SetAddressSpaceCeiling(long room) {
    getrlimit(RLIMIT_AS, &unlimited);
    rlimit limited = unlimited;
    // Only the soft limit is lowered, since an ordinary process may raise that one again.
    limited.rlim_cur = static_cast<rlim_t>(StatusKilobytes("VmSize:")) * 1024 + room;
    setrlimit(RLIMIT_AS, &limited);
}

void LiftAddressSpaceCeiling() {
    setrlimit(RLIMIT_AS, &unlimited);
}

long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the large blocks mapped on their own, which hblkhd counts.
    return static_cast<long>(info.uordblks + info.hblkhd);
}
