// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series_points.h"

#include <algorithm>

void SeriesPoints::Append(double t, double x) {
    ReserveForAppend();
    // From here on nothing allocates, so nothing can fail halfway.
    if ((size_ & (kChunkSize - 1)) == 0)
        chunks_.push_back(std::move(spareChunk_));
    chunks_.back().push_back({t, x});
    if (size_ == 0) {
        tExtent_ = {t, t};
        xExtent_ = {x, x};
    } else {
        tExtent_ = tExtent_.United({t, t});
        xExtent_ = xExtent_.United({x, x});
    }
    Summarise(0, size_ >> kBlockBits, {x, x});
    ++size_;
    SetSuffixesOfWholeBlocks();
}

void SeriesPoints::ReserveForAppend() {
    // Every allocation that an append needs is made first; when memory runs
    // out, one of these throws and the points stay exactly as they were.
    if ((size_ & (kChunkSize - 1)) == 0) {
        if (spareChunk_.capacity() == 0)
            spareChunk_.reserve(chunks_.empty() ? 1 : kChunkSize);
        chunks_.reserve(chunks_.size() + 1);
    } else if (Chunk& last = chunks_.back(); last.size() == last.capacity()) {
        last.reserve(2 * last.size());
    }
    // The summary grows by at most one entry per level and one level.
    const auto roomForOneMore = [](auto& values) {
        if (values.size() == values.capacity())
            values.reserve(std::max<std::size_t>(kBlockSize, 2 * values.size()));
    };
    levels_.reserve(levels_.size() + 1);
    for (Level& level : levels_) {
        roomForOneMore(level.entries);
        roomForOneMore(level.edges);
    }
    roomForOneMore(spareLevel_.entries);
    roomForOneMore(spareLevel_.edges);
}

void SeriesPoints::Summarise(std::size_t level, std::size_t index, Range range) {
    if (level == levels_.size())
        levels_.push_back(std::move(spareLevel_));
    auto& entries = levels_[level].entries;
    auto& edges = levels_[level].edges;
    if (index == entries.size()) {
        entries.push_back(range);
        edges.emplace_back();
    } else {
        entries[index] = entries[index].United(range);
    }
    edges[index].prefix = (index & (kBlockSize - 1)) == 0
                              ? entries[index]
                              : edges[index - 1].prefix.United(entries[index]);
    // A level with a single entry is the top. Its second entry gives it a
    // parent, whose first entry starts with the first entry here.
    if (entries.size() == 1)
        return;
    const Range updated = entries[index];
    if (level + 1 == levels_.size()) {
        levels_.push_back(std::move(spareLevel_));
        levels_.back().entries.push_back(levels_[level].entries[0]);
        levels_.back().edges.emplace_back(); // Summarise below sets its prefix
    }
    Summarise(level + 1, index >> kBlockBits, updated);
}

void SeriesPoints::SetSuffixesOfWholeBlocks() {
    // The last point of a block of level 0's entries ends one block on each
    // level up to the first whose block goes on.
    std::size_t blockPoints = kBlockSize * kBlockSize;
    for (Level& level : levels_) {
        if ((size_ & (blockPoints - 1)) != 0)
            return;
        blockPoints <<= kBlockBits;
        const std::size_t end = level.entries.size();
        const std::size_t begin = end - kBlockSize;
        Range suffix = level.entries[end - 1];
        for (std::size_t j = end; j-- > begin;)
            level.edges[j].suffix = suffix = suffix.United(level.entries[j]);
    }
}

SeriesPoints::Range SeriesPoints::RawRange(std::size_t first, std::size_t last) const {
    // A few points of one chunk, as the loose points at a range's ends are,
    // in one plain pass over two ranges, the even and the odd points, so
    // that each comparison need not wait for the one before: four would cost
    // more to set up than they save there.
    if (last - first <= kBlockSize && first >> kChunkBits == (last - 1) >> kChunkBits) {
        const Point* points = chunks_[first >> kChunkBits].data() + (first & (kChunkSize - 1));
        const std::size_t count = last - first;
        Range even{points[0].x, points[0].x};
        Range odd = even;
        std::size_t i = 1;
        for (; i + 1 < count; i += 2) {
            odd.minimum = std::min(odd.minimum, points[i].x);
            odd.maximum = std::max(odd.maximum, points[i].x);
            even.minimum = std::min(even.minimum, points[i + 1].x);
            even.maximum = std::max(even.maximum, points[i + 1].x);
        }
        if (i < count)
            odd = odd.United({points[i].x, points[i].x});
        return even.United(odd);
    }
    // Otherwise four ranges, each over every fourth point, so that each comparison
    // need not wait for the one before. All start from the first point, so
    // that a range skips a point without a number as a single one would.
    const Range start{(*this)[first].x, (*this)[first].x};
    Range ranges[4] = {start, start, start, start};
    // Chunk by chunk, so that the inner loop walks plain memory.
    while (first < last) {
        const Chunk& chunk = chunks_[first >> kChunkBits];
        const std::size_t begin = first & (kChunkSize - 1);
        const std::size_t end = std::min(chunk.size(), begin + (last - first));
        for (std::size_t i = begin; i < end; ++i) {
            Range& range = ranges[i & 3];
            range.minimum = std::min(range.minimum, chunk[i].x);
            range.maximum = std::max(range.maximum, chunk[i].x);
        }
        first += end - begin;
    }
    return ranges[0].United(ranges[1]).United(ranges[2].United(ranges[3]));
}

SeriesPoints::Range SeriesPoints::XRange(std::size_t first, std::size_t last) const {
    // Walk up the levels: at each, take the loose entries at both ends of the
    // range and leave the whole blocks between them to the level above.
    if (last - first <= 2 * kBlockSize)
        return RawRange(first, last);

    // The entries at the range's start and those at its end are gathered
    // apart, so that neither waits for the other's comparisons.
    const std::size_t headEnd = (first + kBlockSize - 1) & ~(kBlockSize - 1);
    const std::size_t tailStart = last & ~(kBlockSize - 1);
    Range head = RawRange(first, std::max(first + 1, headEnd));
    Range tail = tailStart < last ? RawRange(tailStart, last) : head;

    std::size_t lo = headEnd >> kBlockBits;
    std::size_t hi = tailStart >> kBlockBits; // entries [lo, hi) of the level
    for (std::size_t level = 0; lo < hi; ++level) {
        const Level& here = levels_[level];
        if (hi - lo <= 2 * kBlockSize || level + 1 == levels_.size()) {
            for (std::size_t j = lo; j < hi; ++j)
                head = head.United(here.entries[j]);
            break;
        }
        // The range goes on beyond the block it starts in, so that block is
        // whole and its suffixes are set.
        const std::size_t blockLo = (lo + kBlockSize - 1) & ~(kBlockSize - 1);
        const std::size_t blockHi = hi & ~(kBlockSize - 1);
        if (lo < blockLo)
            head = head.United(here.edges[lo].suffix);
        if (blockHi < hi)
            tail = tail.United(here.edges[hi - 1].prefix);
        lo = blockLo >> kBlockBits;
        hi = blockHi >> kBlockBits;
    }
    return head.United(tail);
}
