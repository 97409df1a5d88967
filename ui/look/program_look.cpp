// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_look.h"

#include "program_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>
#include <QStyle>

bool RegisterProgramFonts() {
    static const bool registered = [] {
        bool all = true;
        for (const char* file : {"ZuvarSans-Regular.ttf", "ZuvarSans-Bold.ttf",
                                 "ZuvarSerif-Regular.ttf", "ZuvarSerif-Italic.ttf"})
            all &= QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                                     QLatin1String(file)) >= 0;
        return all;
    }();
    return registered;
}

QString ProgramFamily(const QString& family) {
    RegisterProgramFonts();
    // Qt names a family's faces by foundry where it has faces of several,
    // and the program's faces have a vendor of their own.
    const QString ours = family + QStringLiteral(" [ZUVR]");
    const QStringList families = QFontDatabase::families();
    for (const QString& listed : families)
        if (listed.compare(ours, Qt::CaseInsensitive) == 0)
            return listed;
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

void UseProgramLook() {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(QApplication::style()->standardPalette());
    if (!RegisterProgramFonts())
        qWarning("zuvar: a font of the program could not be loaded");
    QApplication::setFont(WindowFont());
}
