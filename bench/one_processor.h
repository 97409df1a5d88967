// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sched.h>

// Keeps this process, and every process it starts, on the processor it runs
// on now. Where processors differ in speed, as a virtual machine's do when
// their host is busy or a laptop's large and small cores do, rates measured
// on different ones compare processors rather than the program: a bench
// that compares rates measures them all on one.
inline void StayOnThisProcessor() {
    const int processor = sched_getcpu();
    if (processor < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    sched_setaffinity(0, sizeof set, &set);
}
