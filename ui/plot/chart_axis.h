// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extended.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <optional>
#include <vector>

// One axis of the chart: its range, whether the ends follow the data, the
// mapping of values to pixels, and the values and texts of its labels. No
// painting here.
class ChartAxis {
public:
    // Both ends follow the data at every redraw, or both are fixed.
    bool Automatic() const { return automaticMinimum_ && automaticMaximum_; }
    bool AutomaticMinimum() const { return automaticMinimum_; }
    bool AutomaticMaximum() const { return automaticMaximum_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

    // Each returns whether a value changed.
    bool SetAutomatic(bool automatic);
    // Refuse an inverted range, keeping the values: these throw a Failure.
    bool SetMinimum(double minimum);
    bool SetMaximum(double maximum);
    // Zoom, scroll and the automatic ends set both ends at once, unchecked.
    bool SetRange(double minimum, double maximum);
    bool SetAutomaticRange(double minimum, double maximum);

    // Places values on an axis `length` pixels long: the offset from the
    // axis's start, to the nearest pixel; the middle when the range is empty.
    // Far values give far offsets, or infinity; never a fault.
    struct Mapping {
        double minimum;
        double scale;
        Extended extendedScale; // the same, where `scale` overflows
        double middle;
        bool empty;
        double Offset(double value) const {
            if (empty)
                return middle;
            // Every ordinary range rounds in binary64; a range so narrow that
            // its scale overflows binary64 is placed in extended precision.
            // A distance beyond binary64 (a range wider than the largest
            // double) is formed in extended precision too.
            const double distance = value - minimum;
            if (std::isfinite(scale) && std::isfinite(distance))
                return std::floor(distance * scale + 0.5);
            const Extended exact = Extended(value) - Extended(minimum);
            return floor(exact * extendedScale + Extended(0.5)).ToDouble();
        }
    };
    Mapping MappingFor(int length) const;
    double Offset(double value, int length) const { return MappingFor(length).Offset(value); }
    // The value at a pixel offset, for zoom and scroll.
    double ValueAt(double offset, int length) const;

    // Label values: multiples of a round increment within the range, spaced
    // at least `minimumSpacing` pixels apart on an axis `length` long.
    std::vector<double> LabelValues(int length, int minimumSpacing) const;

    // A label in the format "#,##0.###": grouped thousands, up to three
    // decimals, no trailing zeros.
    static QString FormatLabel(double value, const QLocale& locale = QLocale());

    struct Settings {
        bool automaticMinimum, automaticMaximum;
        double minimum, maximum;
        bool operator==(const Settings&) const = default;
    };
    Settings settings() const;
    bool Restore(const Settings& settings);

private:
    bool automaticMinimum_ = true;
    bool automaticMaximum_ = true;
    double minimum_ = 0;
    double maximum_ = 0;
};
