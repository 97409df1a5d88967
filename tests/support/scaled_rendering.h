// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <cmath>

// The widget as a screen of `ratio` device pixels per logical pixel shows it,
// repainted whole, on the window's background.
inline QImage Rendered(QWidget& widget, double ratio) {
    QImage image(QSize(std::lround(widget.width() * ratio), std::lround(widget.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}
