// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The program's style: Qt's Fusion, but for the few elements whose drawing
// Fusion changed between Qt 6.4 and 6.8, which it draws itself, one way on
// every Qt: the group box's frame below its title (6.8 runs the frame
// through the title), and the scroll bar with its arrows (6.8 moved the
// buttons' lines and the arrows by a pixel); and the error icon of the
// failure box, which 6.8 takes from a new picture, larger and drawn anew.
// All as Qt 6.4's Fusion draws them.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    void DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                       const QWidget* widget) const;
};
