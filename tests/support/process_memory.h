// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the process holds of memory, as the system tells it (the zuvar_memory
// library: process_memory_posix.cpp here, windows/process_memory.cpp there).

// The memory the process has in use now, and at its peak, in kibibytes.
long ResidentKilobytes();
long PeakResidentKilobytes();
// Leaves the process `room` bytes of address space beyond what it has taken
// now, so that what it asks for past that fails, until the ceiling is lifted.
// Not on Windows, where Wine, which runs the tests, sets no limit on a
// process (it enforces no job's memory limit, and taking the free address
// space is slow in proportion to its size there).
void SetAddressSpaceCeiling(long room);
void LiftAddressSpaceCeiling();
// The bytes the heap holds for the program, small blocks and large.
long HeapInUse();
