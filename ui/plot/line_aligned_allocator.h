// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstddef>
#include <new>

namespace line_aligned_detail {
inline std::atomic<std::size_t> bytesHeld{0};
} // namespace line_aligned_detail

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
        T* values = static_cast<T*>(::operator new(count * sizeof(T), kAlignment));
        line_aligned_detail::bytesHeld.fetch_add(count * sizeof(T), std::memory_order_relaxed);
        return values;
    }
    void deallocate(T* values, std::size_t count) {
        line_aligned_detail::bytesHeld.fetch_sub(count * sizeof(T), std::memory_order_relaxed);
        ::operator delete(values, kAlignment);
    }

    template <typename U> bool operator==(const LineAlignedAllocator<U>&) const { return true; }
};

// The bytes that line-aligned memory holds now, over all its allocators.
// Only the lines' points and summaries live in it, so this is what the lines
// alive hold together, apart from whatever else the heap holds: a line that
// Clear failed to free shows here and nowhere else so plainly.
inline std::size_t LineAlignedBytesHeld() {
    return line_aligned_detail::bytesHeld.load(std::memory_order_relaxed);
}
