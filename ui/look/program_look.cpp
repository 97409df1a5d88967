// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_look.h"

#include "program_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QString>
#include <QStyle>

// Loads the fonts built into the program and gives the whole application one style, palette and
// font. UseProgramLook gets its font from WindowFont, which asks ProgramFamily for the name. The
// files are loaded on the first call only, and later calls return that same result, even a
// failure.
bool RegisterProgramFonts() {
    static const bool registered = [] {
        bool all = true;
        // &= does not short-circuit, so when one file fails (id -1) the rest still load.
        for (const char* file : {"ZuvarSans-Regular.ttf", "ZuvarSans-Bold.ttf",
                                 "ZuvarSerif-Regular.ttf", "ZuvarSerif-Italic.ttf"})
            all &= QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                                     QLatin1String(file)) >= 0;
        return all;
    }();
    return registered;
}

QString ProgramFamily(const QString& family) {
    // Must precede the listing below, which would otherwise lack the program's families.
    RegisterProgramFonts();
    // Qt names a family's faces by foundry where it has faces of several,
    // and the program's faces have a vendor of their own.
    const QString ours = family + QStringLiteral(" [ZUVR]");
    const QStringList families = QFontDatabase::families();
    for (const QString& listed : families)
        if (listed.compare(ours, Qt::CaseInsensitive) == 0)
            return listed;
    // No entry has the foundry suffix, as when only one foundry offers the family: the plain name
    // serves.
    return family;
}

QFont WindowFont() {
    QFont font(ProgramFamily(QStringLiteral("Zuvar Sans")));
    font.setPixelSize(11);
    // Unhinted: the outlines as drawn, which FreeType 2.12 and 2.13 turn into
    // the same pixels (their bytecode hinters differ on composite glyphs,
    // the accented letters), and Qt 6.4 and 6.8 lay out in the same
    // unrounded line metrics.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

namespace {

// The style's standard palette with every colour set: those it leaves unset
// (the links') Qt would take from the platform's theme.
QPalette WholeStandardPalette(const QStyle& style) {
    QPalette palette = style.standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setBrush(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    return palette;
}

} // namespace

void UseProgramLook() {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(WholeStandardPalette(*QApplication::style()));
    if (!RegisterProgramFonts())
        qWarning("zuvar: a font of the program could not be loaded");
    QApplication::setFont(WindowFont());
}
