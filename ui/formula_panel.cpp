/*
 * Sets up a white, sunken panel that takes no input and carries its variant in its object name;
 * painting is left to QFrame.
 */
#include "formula_panel.h"

#include <QPainter>

FormulaPanel::FormulaPanel(Variant variant, QWidget* parent) : QFrame(parent), variant_(variant) {
    setObjectName(variant == Variant::Damped ? QStringLiteral("tlumene")
                                             : QStringLiteral("buzene"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette white = palette();
    // A disabled widget draws with its Disabled colours, so white has to go into that group too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        white.setColor(group, QPalette::Window, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
}

void FormulaPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
}
