// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_texts.h"

#include "tchart.h"
#include "tfast_line_series.h"

#include <QLocale>
#include <QStringList>

namespace {

// Six significant digits in the default locale's notation: 0.25 reads "0,25" under a Czech locale.
QString Number(double value) {
    return QLocale().toString(value, 'g', 6);
}

// A TColor keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 blue, the reverse of the
// usual RGB notation.
QString ColourName(TColor colour) {
    switch (colour) {
    case 0x0000FF:
        return QStringLiteral("červená");
    case 0x008000:
        return QStringLiteral("zelená");
    case 0xFF0000:
        return QStringLiteral("modrá");
    case 0x000000:
        return QStringLiteral("černá");
    default:
        return QStringLiteral("barva #%1").arg(colour, 6, 16, QLatin1Char('0'));
    }
}

// The three texts go in with one arg call, which replaces all the markers in a single pass and
// does not search inserted text for further markers.
QString AxisRange(const ChartAxis& axis, const QString& unit) {
    return QStringLiteral("od %1 do %2 %3")
        .arg(Number(axis.Minimum()), Number(axis.Maximum()), unit);
}

} // namespace

QString ChartDescription(const TChart& chart) {
    QString text = QStringLiteral("Výchylka x [m] v závislosti na čase t [s]. Osa t %1, osa x %2.")
                       .arg(AxisRange(chart.BottomAxis(), QStringLiteral("s")),
                            AxisRange(chart.LeftAxis(), QStringLiteral("m")));
    const QList<TFastLineSeries*>& lines = chart.SeriesList();
    // Without runs the axes are still described, followed by a sentence saying that there is no
    // run.
    if (lines.isEmpty())
        return text + QStringLiteral(" Žádný běh.");
    QStringList runs;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SeriesPoints& points = lines[i]->points();
        QString run = QStringLiteral("%1. %2").arg(i + 1).arg(ColourName(lines[i]->SeriesColor()));
        // An empty series has to be caught here, because the index size() - 1 below would be out
        // of range.
        if (points.empty()) {
            run += QStringLiteral(", bez bodů");
        } else {
            // Only the end of a run is read, so the text stays short and its cost does not grow
            // with the number of points.
            const SeriesPoints::Point last = points[points.size() - 1];
            run += QStringLiteral(", poslední bod t = %1 s, x = %2 m")
                       .arg(Number(last.t), Number(last.x));
        }
        runs << run;
    }
    return text + QStringLiteral(" Běhů: %1. ").arg(lines.size()) +
           runs.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// No value means an empty picture, while a displacement of zero is a real one and reads "x = 0 m".
QString SpringDescription(std::optional<double> displacement) {
    if (!displacement)
        return QStringLiteral("Pružina se závažím; obrázek je prázdný.");
    return QStringLiteral("Pružina se závažím, výchylka x = %1 m.").arg(Number(*displacement));
}

QString FormulaPanelName(FormulaPanel::Variant variant) {
    return variant == FormulaPanel::Variant::Damped ? QStringLiteral("Vzorce tlumeného kmitání")
                                                    : QStringLiteral("Vzorce buzeného kmitání");
}

QString FormulaText(FormulaPanel::Variant variant) {
    const QString force = variant == FormulaPanel::Variant::Damped
                              ? QStringLiteral("F = −k·x − B·v")
                              : QStringLiteral("F = −k·x − B·v + F0·sin(Ω·t)");
    // The steps are shared by both variants and listed in order: x advances with the v just
    // computed.
    return force + QStringLiteral("; a = F/m; v = v + a·dt; x = x + v·dt; t = t + dt");
}
