// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <new>

// Memory that starts on a cache line (64 bytes), so that a block of values
// a whole number of lines long fills exactly those lines. Where a line of a
// million points is drawn, each column reads a few such blocks, and the
// lines they touch are what the drawing waits for.
template <typename T> struct LineAlignedAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    LineAlignedAllocator() = default;
    template <typename U> LineAlignedAllocator(const LineAlignedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new(count * sizeof(T), kAlignment));
    }
    void deallocate(T* values, std::size_t) { ::operator delete(values, kAlignment); }

    template <typename U> bool operator==(const LineAlignedAllocator<U>&) const { return true; }
};
