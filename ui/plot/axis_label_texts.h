// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QHash>
#include <QLocale>
#include <QStaticText>
#include <QString>

class QFontMetrics;

// The chart's axis labels, each formatted, measured and laid out once: a run
// redraws the same few labels at every pass, and formatting and shaping a
// text cost far more than drawing its glyphs.
class AxisLabelTexts {
public:
    struct Label {
        QString text;
        int advance; // by the metrics it was measured with
        // The columns its glyphs reach, from the pen position it starts at.
        int inkLeft;
        int inkRight;
        // The rows they reach, from the baseline.
        int inkTop;
        int inkBottom;
        QStaticText layout;
    };

    // The label of `value` in the default locale, measured with `metrics`,
    // which are those of `font`. What was kept for another font or locale is
    // dropped first. A copy, sharing the text and the layout: the store
    // grows and empties as labels are asked for.
    Label Of(double value, const QFont& font, const QFontMetrics& metrics);

private:
    QHash<double, Label> labels_;
    QFont font_;
    QLocale locale_;
};
