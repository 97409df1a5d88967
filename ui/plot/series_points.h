// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "line_aligned_allocator.h"
#include "near_partition_point.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The points of one line, t ascending, stored in chunks of a fixed size so
// that a long run never copies its points and never holds twice their memory. Kept
// on append: the extent of t and x, and the minimum and maximum of x over
// blocks of points, level upon level, so that the extreme of any index range
// is found in logarithmic time.
class SeriesPoints {
public:
    struct Point {
        double t;
        double x;
    };
    struct Range {
        double minimum;
        double maximum;
        Range United(Range other) const {
            return {std::min(minimum, other.minimum), std::max(maximum, other.maximum)};
        }
    };

    // Adds a point after the last. When memory runs out it throws
    // std::bad_alloc and leaves the points as they were.
    void Append(double t, double x);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Point operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }

    // A hint to the processor that point i will be read soon.
    void Prefetch(std::size_t i) const {
        __builtin_prefetch(&chunks_[i >> kChunkBits][i & (kChunkSize - 1)]);
    }

    // Over all points; meaningless while empty.
    Range tExtent() const { return tExtent_; }
    Range xExtent() const { return xExtent_; }

    // The smallest and largest x among the points first to last − 1.
    Range XRange(std::size_t first, std::size_t last) const;

    // The first index in [first, last) whose point does not satisfy `before`,
    // for a predicate that holds for a prefix of the points (t ascending).
    template <typename Before>
    std::size_t PartitionPoint(std::size_t first, std::size_t last, Before before) const {
        while (first < last) {
            const std::size_t middle = first + (last - first) / 2;
            if (before((*this)[middle]))
                first = middle + 1;
            else
                last = middle;
        }
        return first;
    }

    // The same, searching outwards from `hint` first: when the answer lies
    // near it, only points near it are read.
    template <typename Before>
    std::size_t PartitionPointNear(std::size_t first, std::size_t last, std::size_t hint,
                                   Before before) const {
        return NearPartitionPoint(first, last, hint,
                                  [&](std::size_t i) { return before((*this)[i]); });
    }

private:
    static constexpr int kChunkBits = 16;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
    static constexpr int kBlockBits = 4; // 16 entries summarised per entry above
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

    // Of an entry: the union of the entries from its block's first to it,
    // and, once the block is whole, from it to the block's last. A range's
    // loose entries at either end of a level are then one read, not up to
    // 15 scattered over lines that no other column reads.
    struct Edges {
        Range prefix;
        Range suffix;
    };
    // levels_[0].entries[j] summarises points j·16 to j·16 + 15,
    // levels_[1].entries[j] the entries j·16 … of level 0, and so on; the
    // last entry of a level may be partial. There are as many edges as
    // entries, so that both grow together.
    struct Level {
        std::vector<Range, LineAlignedAllocator<Range>> entries;
        std::vector<Edges, LineAlignedAllocator<Edges>> edges;
    };
    using Chunk = std::vector<Point, LineAlignedAllocator<Point>>;

    void ReserveForAppend();
    void Summarise(std::size_t level, std::size_t index, Range range);
    void SetSuffixesOfWholeBlocks();
    Range RawRange(std::size_t first, std::size_t last) const;

    // Chunk k holds points k·2^16 to k·2^16 + 2^16 − 1. The first grows as
    // points come, so that a short run's line stays small; the others are
    // made whole. A block of 16 points fills 4 cache lines.
    std::vector<Chunk> chunks_;
    std::vector<Level> levels_;
    // Made ready before an append that starts a chunk or a level needs them.
    Chunk spareChunk_;
    Level spareLevel_;
    std::size_t size_ = 0;
    Range tExtent_{0, 0};
    Range xExtent_{0, 0};
};
