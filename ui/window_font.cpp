/*
 * Tries font families in a fixed order, each at the same pixel height, and settles on the first
 * that is installed and narrow enough for the given labels.
 */
#include "window_font.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

constexpr int kPixelHeight = 11;

QFont Face(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kPixelHeight);
    return font;
}

bool Fits(const QFont& font, const QList<LabelRoom>& labels) {
    const QFontMetrics metrics(font);
    // A label exactly as wide as its room passes: 104 pixels fit in 104, 105 do not. An empty list
    // accepts every font.
    for (const LabelRoom& label : labels)
        if (metrics.horizontalAdvance(label.text) > label.room)
            return false;
    return true;
}

} // namespace

QFont ChooseWindowFont(const QList<LabelRoom>& labels) {
    const QFont designed = Face(QStringLiteral("MS Sans Serif"));
    if (QFontInfo(designed).exactMatch())
        return designed;
    const QString candidates[] = {
        QStringLiteral("Liberation Sans"),    QStringLiteral("Nimbus Sans"),
        QStringLiteral("DejaVu Sans"),        QStringLiteral("Liberation Sans Narrow"),
        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
    };
    for (const QString& family : candidates) {
        const QFont font = Face(family);
        // Qt substitutes another face for a missing family, so the resolved name must match before
        // the widths mean anything.
        if (QFontInfo(font).family() == family && Fits(font, labels))
            return font;
    }
    return designed; // whatever the system substitutes
}
