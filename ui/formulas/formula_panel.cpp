// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formula_panel.h"

#include "program_look.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

QString PictureName(FormulaPanel::Variant variant) {
    return variant == FormulaPanel::Variant::Damped ? QStringLiteral("tlumene")
                                                    : QStringLiteral("buzene");
}

// The pictures set their text in the serif face that the program brings, so
// it is registered before either is drawn, whoever creates the panel.
FormulaPicture LoadPicture(FormulaPanel::Variant variant) {
    RegisterProgramFonts();
    return FormulaPicture::Load(QStringLiteral(":/formulas/%1.svg").arg(PictureName(variant)));
}

} // namespace

FormulaPanel::FormulaPanel(Variant variant, QWidget* parent)
    : QFrame(parent), variant_(variant), picture_(LoadPicture(variant)) {
    setObjectName(PictureName(variant));
    // The Windows-style two-pixel sunken edge: shadow and dark shadow above
    // and to the left, highlight and light below and to the right.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette white = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        white.setColor(group, QPalette::Window, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::NoFocus);
    // A disabled widget ignores the mouse, and Qt would hand the ignored
    // press or context menu request on to the parent: stop it here, so that
    // a click on the panel goes nowhere.
    setAttribute(Qt::WA_NoMousePropagation);
    setEnabled(false);
}

void FormulaPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrameAsEnabled(painter);
    painter.setClipRect(contentsRect());
    picture_.draw(painter, pictureRect());
}

void FormulaPanel::drawFrameAsEnabled(QPainter& painter) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

QRectF FormulaPanel::pictureRect() const {
    const QSize natural = picture_.size();
    return QRectF(contentsRect().topLeft(), QPointF(natural.width(), natural.height()));
}
