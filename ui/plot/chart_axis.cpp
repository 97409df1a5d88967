// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_axis.h"

#include "failure.h"

#include <cmath>

bool ChartAxis::SetAutomatic(bool automatic) {
    const bool changed = automaticMinimum_ != automatic || automaticMaximum_ != automatic;
    automaticMinimum_ = automaticMaximum_ = automatic;
    return changed;
}

bool ChartAxis::SetMinimum(double minimum) {
    if (minimum > maximum_)
        throw Failure("Axis Minimum Value must be <= Maximum");
    return SetRange(minimum, maximum_);
}

bool ChartAxis::SetMaximum(double maximum) {
    if (maximum < minimum_)
        throw Failure("Axis Maximum Value must be >= Minimum");
    return SetRange(minimum_, maximum);
}

bool ChartAxis::SetRange(double minimum, double maximum) {
    const bool changed = minimum_ != minimum || maximum_ != maximum;
    minimum_ = minimum;
    maximum_ = maximum;
    return changed;
}

bool ChartAxis::SetAutomaticRange(double minimum, double maximum) {
    return SetRange(automaticMinimum_ ? minimum : minimum_, automaticMaximum_ ? maximum : maximum_);
}

ChartAxis::Mapping ChartAxis::MappingFor(int length) const {
    // The span in extended precision, so that a range near the limits of
    // binary64 (a diverging run) does not overflow into an infinite scale.
    const Extended span = Extended(maximum_) - Extended(minimum_);
    const Extended scale = Extended(length) / span;
    return {minimum_, scale.ToDouble(), scale, std::floor(length / 2.0 + 0.5),
            maximum_ == minimum_};
}

double ChartAxis::ValueAt(double offset, int length) const {
    if (length <= 0)
        return minimum_;
    const Extended span = Extended(maximum_) - Extended(minimum_);
    return (Extended(minimum_) + span * Extended(offset) / Extended(length)).ToDouble();
}

std::vector<double> ChartAxis::LabelValues(int length, int minimumSpacing) const {
    if (maximum_ == minimum_ || length <= 0)
        return {minimum_};
    const Extended span = Extended(maximum_) - Extended(minimum_);
    if (!std::isfinite(span.ToDouble()) || !(span > Extended(0)))
        return {};
    // The smallest of 1, 2 and 5 times a power of ten that keeps the labels
    // apart, and never finer than the format's 0.001.
    const Extended wanted = span * Extended(std::max(minimumSpacing, 1)) / Extended(length);
    Extended step = exp10(floor(log10(wanted)));
    for (const int factor : {1, 2, 5, 10}) {
        if (step * Extended(factor) >= wanted) {
            step = step * Extended(factor);
            break;
        }
    }
    static const Extended kFinestStep = Extended::FromDecimal("1e-3");
    step = std::max(step, kFinestStep);

    std::vector<double> values;
    const Extended first = ceil(Extended(minimum_) / step);
    const Extended last = floor(Extended(maximum_) / step);
    for (Extended k = first; k <= last && values.size() < 1000; k = k + Extended(1))
        values.push_back((k * step).ToDouble());
    return values;
}

QString ChartAxis::FormatLabel(double value, const QLocale& locale) {
    // The format holds every value with up to 18 digits before the point;
    // beyond that, or for a value that is no number, 15 significant digits.
    if (!std::isfinite(value) || std::abs(value) >= 1e18)
        return locale.toString(value, 'g', 15);
    // Rounded to the format's three decimals first, so that a value that
    // rounds to zero shows no sign. From 2^53 on every double is whole.
    const double rounded = std::abs(value) < 0x1p53 ? std::round(value * 1000) / 1000 : value;
    if (rounded == 0)
        return locale.toString(0);
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouped.toString(rounded, 'f', 3);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(locale.zeroDigit().size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

ChartAxis::Settings ChartAxis::settings() const {
    return {automaticMinimum_, automaticMaximum_, minimum_, maximum_};
}

bool ChartAxis::Restore(const Settings& settings) {
    const bool changed = settings != this->settings();
    automaticMinimum_ = settings.automaticMinimum;
    automaticMaximum_ = settings.automaticMaximum;
    minimum_ = settings.minimum;
    maximum_ = settings.maximum;
    return changed;
}
