// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Where two pictures first differ inside `region`, row by row, as
// "first differing pixel (x, y): expected #rrggbb, actual #rrggbb"; empty
// when they agree there.
inline QString FirstDifference(const QImage& actual, const QImage& expected, const QRect& region) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2, expected %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QRect area = region.intersected(expected.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("first differing pixel (%1, %2): expected %3, actual %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(expected.pixel(x, y)).name(), QColor(actual.pixel(x, y)).name());
    return {};
}

inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    return FirstDifference(actual, expected, expected.rect());
}

// The columns of one row that have the colour, left to right.
inline QList<int> ColumnsOf(const QImage& image, int row, QRgb colour) {
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            columns.append(x);
    return columns;
}

// The rows of one column that have the colour, top to bottom.
inline QList<int> RowsOf(const QImage& image, int column, QRgb colour) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(column, y) == colour)
            rows.append(y);
    return rows;
}

// How many of the image's aligned 2 × 2 blocks hold more than one colour: a
// picture magnified twice from its own pixels has none.
inline int MixedTwoByTwoBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                     image.pixel(x + 1, y + 1) != corner;
        }
    return mixed;
}

#define COMPARE_PICTURES(actual, expected, ...)                                                    \
    do {                                                                                           \
        const QString difference_ = FirstDifference(actual, expected __VA_OPT__(, ) __VA_ARGS__);  \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                  \
    } while (false)
