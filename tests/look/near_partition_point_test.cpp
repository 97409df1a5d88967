// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The search outwards from a hint finds the same index as a plain binary
// search, and tests few indices when the answer lies next to the hint.
#include "near_partition_point.h"

#include <QTest>

class NearPartitionPointTest : public QObject {
    Q_OBJECT
private slots:
    void findsThePartitionFromAnyHint();
    void anAnswerNextToTheHintCostsTwoTests();
};

void NearPartitionPointTest::findsThePartitionFromAnyHint() {
    // Every range of up to 40 indices, every answer in it and every hint,
    // also hints outside the range.
    for (long first = 0; first <= 3; ++first)
        for (long last = first; last <= first + 40; ++last)
            for (long answer = first; answer <= last; ++answer)
                for (long hint = first - 2; hint <= last + 2; ++hint) {
                    const auto before = [&](long i) {
                        if (i < first || i >= last)
                            qFatal("tested %ld outside [%ld, %ld)", i, first, last);
                        return i < answer;
                    };
                    const long found = NearPartitionPoint(first, last, hint, before);
                    if (found != answer)
                        QFAIL(qPrintable(QStringLiteral("[%1, %2) hint %3: %4, not %5")
                                             .arg(first)
                                             .arg(last)
                                             .arg(hint)
                                             .arg(found)
                                             .arg(answer)));
                }
}

void NearPartitionPointTest::anAnswerNextToTheHintCostsTwoTests() {
    // As when each column's search starts where the last column's count
    // points: the answer is the hint or one past it.
    for (const long answer : {500L, 501L}) {
        int tests = 0;
        const long found = NearPartitionPoint(0L, 1000L, 500L, [&](long i) {
            ++tests;
            return i < answer;
        });
        QCOMPARE(found, answer);
        QCOMPARE(tests, 2);
    }
}

QTEST_MAIN(NearPartitionPointTest)
#include "near_partition_point_test.moc"
