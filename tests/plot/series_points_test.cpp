// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series_points.h"

#include "line_aligned_allocator.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <utility>

namespace {

// Allocation failures on demand: the nth allocation from now on fails.
int allocationsUntilFailure = 0;

// Counts down across calls and throws when the count reaches 0, where it stays, so exactly one
// allocation fails. Set to 2, the first call leaves 1 and succeeds, the second reaches 0 and
// throws, the third succeeds again. At 0 nothing is counted.
void* Allocate(std::size_t size) {
    if (allocationsUntilFailure > 0 && --allocationsUntilFailure == 0)
        throw std::bad_alloc();
    // malloc(0) may return null, which would be mistaken for running out of memory, so a request
    // for nothing takes one byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Every point and the smallest and largest x over spans that reach into
// the last blocks, chunks and levels, where an append works.
bool SamePoints(const SeriesPoints& a, const SeriesPoints& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].t != b[i].t || a[i].x != b[i].x)
            return false;
    // Must come before the spans below: with no points, size() - 1 would wrap around to a huge
    // index.
    if (a.empty())
        return true;
    // The spans run to the end from the first point, from a third of the way and from the last
    // point. With 16 points they start at 0, 5 and 15; with one point all three start at 0.
    for (std::size_t first : {std::size_t{0}, a.size() / 3, a.size() - 1}) {
        const SeriesPoints::Range ra = a.XRange(first, a.size());
        const SeriesPoints::Range rb = b.XRange(first, b.size());
        if (ra.minimum != rb.minimum || ra.maximum != rb.maximum)
            return false;
    }
    return a.xExtent().minimum == b.xExtent().minimum && a.tExtent().maximum == b.tExtent().maximum;
}

} // namespace

// Replaces the global operator for the whole test program, so ordinary allocations by standard
// containers count towards the failure as well.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// The points and their summary are kept in memory aligned to cache lines:
// those allocations fail on demand too. The block starts after the address
// of what was allocated.
void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // Room for the stored address plus the most that rounding up can skip, so that size bytes
    // still fit behind the aligned start.
    void* allocated = Allocate(size + align + sizeof(void*));
    // Steps over the slot for the address, then rounds up; the mask relies on the alignment being
    // a power of two. With 8-byte pointers, alignment 64 and memory at 0x1010, the sum is 0x1057
    // and the start 0x1040, with the address kept at 0x1038.
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(allocated) + sizeof(void*) + align - 1) & ~(align - 1);
    reinterpret_cast<void**>(start)[-1] = allocated;
    return reinterpret_cast<void*>(start);
}
// The aligned start is not what malloc returned, so the address to free is read from the slot just
// before it. Deleting null must do nothing, and has no such slot to read.
void operator delete(void* memory, std::align_val_t) noexcept {
    if (memory)
        std::free(static_cast<void**>(memory)[-1]);
}
void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    operator delete(memory, alignment);
}

class SeriesPointsTest : public QObject {
    Q_OBJECT
private slots:
    void rangeOfAnyIndexSpanMatchesAScan_data();
    void rangeOfAnyIndexSpanMatchesAScan();
    void extentsFollowTheAppends();
    void partitionPointFindsTheFirstLaterPoint();
    void searchFromAHintFindsTheSamePoint();
    void appendThatRunsOutOfMemoryLeavesThePointsAsTheyWere_data();
    void appendThatRunsOutOfMemoryLeavesThePointsAsTheyWere();
    void bytesHeldFollowThePointsAndAreGivenBackWhenFreed_data();
    void bytesHeldFollowThePointsAndAreGivenBackWhenFreed();
};

void SeriesPointsTest::rangeOfAnyIndexSpanMatchesAScan_data() {
    QTest::addColumn<int>("size");
    // Sizes around the block and chunk boundaries and over several levels.
    for (int size : {1, 63, 64, 65, 129, 4095, 4096, 4097, 70000, 300000})
        QTest::addRow("%d points", size) << size;
}

void SeriesPointsTest::rangeOfAnyIndexSpanMatchesAScan() {
    QFETCH(int, size);
    // Seeded with the size, so a failing row fails in the same way when run again.
    std::mt19937_64 random(size);
    std::normal_distribution<double> noise(0, 100);
    SeriesPoints points;
    std::vector<double> xs;
    for (int i = 0; i < size; ++i) {
        xs.push_back(noise(random));
        points.Append(i * 0.05, xs.back());
    }
    std::uniform_int_distribution<int> index(0, size - 1);
    for (int trial = 0; trial < 400; ++trial) {
        int first = index(random);
        int last = index(random);
        if (first > last)
            std::swap(first, last);
        // Both indices are drawn as inclusive, so adding one gives a half-open span that is never
        // empty, as dereferencing the scan's results requires, and that can reach the end. Two
        // draws of 5 give [5, 6).
        ++last;
        const auto [lo, hi] = std::minmax_element(xs.begin() + first, xs.begin() + last);
        const SeriesPoints::Range range = points.XRange(first, last);
        // Exact comparison is right here: a minimum or maximum is one of the stored values, with
        // no arithmetic to round it.
        if (range.minimum != *lo || range.maximum != *hi)
            QFAIL(qPrintable(QStringLiteral("[%1, %2): expected %3..%4, got %5..%6")
                                 .arg(first)
                                 .arg(last)
                                 .arg(*lo)
                                 .arg(*hi)
                                 .arg(range.minimum)
                                 .arg(range.maximum)));
    }
}

void SeriesPointsTest::extentsFollowTheAppends() {
    SeriesPoints points;
    points.Append(0.05, 3);
    QCOMPARE(points.tExtent().minimum, 0.05);
    QCOMPARE(points.tExtent().maximum, 0.05);
    QCOMPARE(points.xExtent().minimum, 3.0);
    QCOMPARE(points.xExtent().maximum, 3.0);
    points.Append(0.1, -7);
    points.Append(0.15, 20);
    QCOMPARE(points.tExtent().maximum, 0.15);
    // The smallest x sits in the middle, so neither the first nor the last point alone gives the
    // right answer.
    QCOMPARE(points.xExtent().minimum, -7.0);
    QCOMPARE(points.xExtent().maximum, 20.0);
    QCOMPARE(points.size(), std::size_t{3});
    QCOMPARE(points[1].x, -7.0);
}

void SeriesPointsTest::partitionPointFindsTheFirstLaterPoint() {
    SeriesPoints points;
    for (int i = 1; i <= 100000; ++i)
        points.Append(i * 0.5, 0);
    const auto firstAtOrAfter = [&](double t) {
        return points.PartitionPoint(0, points.size(),
                                     [t](SeriesPoints::Point p) { return p.t < t; });
    };
    // The point at index i has t = (i + 1) * 0.5, exact in binary, so times can be compared
    // without rounding. Nothing lies before 0, hence index 0. For 1 only index 0 (0.5) is earlier,
    // and the equal point at index 1 is the answer. For 1.25 the first later point is 1.5 at index
    // 2. When all points are earlier the result is size().
    QCOMPARE(firstAtOrAfter(0), std::size_t{0});
    QCOMPARE(firstAtOrAfter(1), std::size_t{1});
    QCOMPARE(firstAtOrAfter(1.25), std::size_t{2});
    QCOMPARE(firstAtOrAfter(1e9), points.size());
}

void SeriesPointsTest::searchFromAHintFindsTheSamePoint() {
    SeriesPoints points;
    for (int i = 1; i <= 5000; ++i)
        points.Append(i * 0.5, 0);
    std::mt19937 random(7);
    // size() itself can be drawn, so spans may be empty or reach the end. The hint comes from the
    // same range regardless of the span, so it often lies outside it.
    std::uniform_int_distribution<std::size_t> index(0, points.size());
    // The points run from 0.5 to 2500, so some times fall before the first and some after the
    // last.
    std::uniform_real_distribution<double> time(-10, 2600);
    for (int trial = 0; trial < 20000; ++trial) {
        std::size_t first = index(random);
        std::size_t last = index(random);
        if (first > last)
            std::swap(first, last);
        const double t = time(random);
        const auto before = [t](SeriesPoints::Point p) { return p.t < t; };
        // The search without a hint is the reference; a hint may change the way to the answer but
        // not the answer.
        const std::size_t expected = points.PartitionPoint(first, last, before);
        const std::size_t hint = index(random);
        const std::size_t found = points.PartitionPointNear(first, last, hint, before);
        if (found != expected)
            QFAIL(qPrintable(QStringLiteral("[%1, %2) t %3 hint %4: expected %5, found %6")
                                 .arg(first)
                                 .arg(last)
                                 .arg(t)
                                 .arg(hint)
                                 .arg(expected)
                                 .arg(found)));
    }
}

void SeriesPointsTest::appendThatRunsOutOfMemoryLeavesThePointsAsTheyWere_data() {
    QTest::addColumn<int>("size");
    // Appends that start a chunk, grow the first one, add a block or a level.
    for (int size : {0, 1, 15, 16, 255, 256, 4095, 65535, 65536, 131072})
        QTest::addRow("after %d points", size) << size;
}

void SeriesPointsTest::appendThatRunsOutOfMemoryLeavesThePointsAsTheyWere() {
    QFETCH(int, size);
    SeriesPoints before;
    for (int i = 0; i < size; ++i)
        before.Append(i * 0.05, std::sin(i * 0.05) * (i % 7));
    SeriesPoints after = before;
    // Every earlier x lies within -6 to 6, so -1000 becomes the new minimum of any span reaching
    // the end. A summary left half updated by a failed append would therefore show up in
    // SamePoints.
    after.Append(size * 0.05, -1000);
    // Each allocation the append makes fails in turn.
    int failures = 0;
    // Ends at the first append that completes. If the append makes three allocations, passes 1 to
    // 3 each fail at a different one and pass 4 succeeds.
    for (int nth = 1;; ++nth) {
        // Copied before the countdown is armed, so that allocations made for the copy are not
        // counted as the append's.
        SeriesPoints points = before;
        allocationsUntilFailure = nth;
        bool threw = false;
        try {
            points.Append(size * 0.05, -1000);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        // Needed when the append did not throw: the count is then still above 0 and would make
        // some later, unrelated allocation fail.
        allocationsUntilFailure = 0;
        if (!threw)
            break;
        ++failures;
        QVERIFY2(SamePoints(points, before), qPrintable(QStringLiteral("allocation %1").arg(nth)));
        points.Append(size * 0.05, -1000); // and the next append works
        QVERIFY2(SamePoints(points, after), qPrintable(QStringLiteral("allocation %1").arg(nth)));
    }
}

void SeriesPointsTest::bytesHeldFollowThePointsAndAreGivenBackWhenFreed_data() {
    QTest::addColumn<int>("size");
    // A first chunk that grows, whole chunks, several levels of summary.
    for (int size : {1, 16, 17, 4096, 65536, 65537, 200000})
        QTest::addRow("%d points", size) << size;
}

void SeriesPointsTest::bytesHeldFollowThePointsAndAreGivenBackWhenFreed() {
    QFETCH(int, size);
    // Later readings are taken relative to this one, so that bytes already held do not count.
    const std::size_t start = LineAlignedBytesHeld();
    auto points = std::make_unique<SeriesPoints>();
    for (int i = 0; i < size; ++i)
        points->Append(i * 0.05, std::sin(i * 0.05));
    const std::size_t held = LineAlignedBytesHeld() - start;
    // The points themselves at least; with their summary and the room they
    // have to grow, no more than four times them.
    const std::size_t pointBytes = size * sizeof(SeriesPoints::Point);
    // The fixed 4096 bytes leave room for small series, where a minimum capacity outweighs the
    // points; for large ones the factor of four is what binds.
    QVERIFY2(held >= pointBytes && held <= 4 * pointBytes + 4096,
             qPrintable(QStringLiteral("%1 points hold %2 bytes, their own are %3")
                            .arg(size)
                            .arg(held)
                            .arg(pointBytes)));
    // Moved, the points are still held once.
    SeriesPoints moved = std::move(*points);
    QCOMPARE(LineAlignedBytesHeld() - start, held);
    // Destroying the moved-from object must release nothing, since its memory now belongs to the
    // other.
    points.reset();
    QCOMPARE(LineAlignedBytesHeld() - start, held);
    // Assigning an empty series has to free the old points, bringing the count back to exactly
    // where it began.
    moved = SeriesPoints();
    QCOMPARE(LineAlignedBytesHeld(), start);
}

// Runs the tests without creating an application object; none of them needs an event loop.
QTEST_APPLESS_MAIN(SeriesPointsTest)
#include "series_points_test.moc"
