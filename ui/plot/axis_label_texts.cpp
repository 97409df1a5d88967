// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "axis_label_texts.h"

#include "chart_axis.h"

#include <QFontMetrics>

namespace {

// A frame shows at most a few dozen labels. The ends of a growing time axis
// are measured too, one new value a pass, and zooms and scrolls bring new
// values without end, so the store is emptied when it holds more.
constexpr qsizetype kMostKept = 64;

} // namespace

AxisLabelTexts::Label AxisLabelTexts::Of(double value, const QFont& font,
                                         const QFontMetrics& metrics) {
    const QLocale locale;
    if (font != font_ || locale != locale_ || labels_.size() >= kMostKept) {
        labels_.clear();
        font_ = font;
        locale_ = locale;
    }
    auto found = labels_.find(value);
    if (found == labels_.end()) {
        const QString text = ChartAxis::FormatLabel(value, locale);
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        const QRect ink = metrics.tightBoundingRect(text);
        found = labels_.insert(value, {text, metrics.horizontalAdvance(text), ink.left(),
                                       ink.right(), ink.top(), ink.bottom(), layout});
    }
    return *found;
}
