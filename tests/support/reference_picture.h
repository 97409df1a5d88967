// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture compared pixel for pixel with the program's reference called
// `name` in ZUVAR_REFERENCE_DIR, or, with ZUVAR_RENEW_REFERENCE=1, renewed.
// The references are the program's, the same on every Qt and platform: one
// that cannot be read is a failure, never a reason to skip. A failure leaves
// the picture and the difference in the working folder.
#include "image_difference.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <algorithm>

// The pixels that differ in red over a pale copy of the expected picture.
inline QImage DifferenceImage(const QImage& actual, const QImage& expected) {
    QImage difference = expected.convertToFormat(QImage::Format_RGB32);
    QPainter(&difference).fillRect(difference.rect(), QColor(255, 255, 255, 200));
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                difference.setPixel(x, y, qRgb(255, 0, 0));
    return difference;
}

// At another device pixel ratio than 1, with the ratio in the name.
inline void CompareWithReference(const QImage& picture, QString name) {
    if (picture.devicePixelRatio() != 1.0)
        name += QStringLiteral("-%1x").arg(picture.devicePixelRatio());
    const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
    const QString referenceFile = QStringLiteral(ZUVAR_REFERENCE_DIR "/%1.png").arg(name);

    if (qEnvironmentVariableIntValue("ZUVAR_RENEW_REFERENCE") == 1) {
        QVERIFY(actual.save(referenceFile));
        QSKIP(qPrintable(QStringLiteral("reference renewed: ") + referenceFile));
    }
    QVERIFY2(QFile::exists(referenceFile),
             qPrintable(QStringLiteral("no reference picture %1 to compare with; "
                                       "ZUVAR_RENEW_REFERENCE=1 makes it")
                            .arg(referenceFile)));
    const QImage expected = QImage(referenceFile).convertToFormat(QImage::Format_RGB32);
    const QString difference = FirstDifference(actual, expected);
    if (!difference.isEmpty()) {
        const QString actualFile =
            QDir::current().absoluteFilePath(name + QStringLiteral("-actual.png"));
        const QString differenceFile =
            QDir::current().absoluteFilePath(name + QStringLiteral("-difference.png"));
        actual.save(actualFile);
        DifferenceImage(actual, expected).save(differenceFile);
        QFAIL(qPrintable(difference + QStringLiteral("; see ") + actualFile +
                         QStringLiteral(" and ") + differenceFile));
    }
}

inline void CompareWithReference(QWidget& widget, const QString& name) {
    CompareWithReference(widget.grab().toImage(), name);
}
