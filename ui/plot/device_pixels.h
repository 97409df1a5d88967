// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QTransform>

#include <cmath>

// Whether the painter puts each of its pixels on one pixel of the device,
// shifted by whole pixels and drawn as given: the condition under which a
// drawing prepared once looks the same wherever it is placed. A scaled
// screen or a transformed painter does not.
inline bool MapsPixelsOneToOne(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy()) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}
