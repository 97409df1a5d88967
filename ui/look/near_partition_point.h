// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <concepts>

// The first index in [first, last) at which `before` fails, for a `before`
// that holds for a prefix of the indices, searched outwards from `hint`:
// doubling steps until the answer is bracketed, then bisection. When the
// answer lies near the hint, as when each search starts where the last one
// ended, only indices near it are tested.
template <std::integral Index, typename Before>
Index NearPartitionPoint(Index first, Index last, Index hint, Before before) {
    // std::ranges::partition_point over the indices, written out: the C++
    // library of the browser's build has no ranges yet. It tests the same
    // indices in the same order.
    const auto bisect = [&](Index low, Index high) {
        while (low < high) {
            const Index middle = low + (high - low) / 2;
            if (before(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    hint = std::clamp(hint, first, last);
    Index step = 1;
    // Each bisection leaves out the index whose test ended the steps: its
    // answer is known, and the answer next to the hint, the usual one, then
    // costs two tests.
    if (hint < last && before(hint)) {
        Index low = hint + 1; // before() holds below `low`
        while (step < last - low && before(low + step - 1)) {
            low += step;
            step *= 2;
        }
        // Unless the steps ran out of room, before() fails at low + step − 1.
        return step < last - low ? bisect(low, low + step - 1) : bisect(low, last);
    }
    Index high = hint; // before() fails from `high` on
    while (step <= high - first && !before(high - step)) {
        high -= step;
        step *= 2;
    }
    // Unless the steps ran out of room, before() holds at high − step.
    return step <= high - first ? bisect(high - step + 1, high) : bisect(first, high);
}
