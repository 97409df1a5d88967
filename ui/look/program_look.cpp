// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

bool RegisterProgramFonts() {
    static const bool registered = [] {
        bool all = true;
        for (const char* file : {"Lato-Regular.ttf", "Lato-Bold.ttf", "LiberationSerif-Regular.ttf",
                                 "LiberationSerif-Italic.ttf"})
            all &= QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                                     QLatin1String(file)) >= 0;
        return all;
    }();
    return registered;
}

QFont WindowFont() {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

void UseProgramLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    if (!RegisterProgramFonts())
        qWarning("zuvar: a font of the program could not be loaded");
    QApplication::setFont(WindowFont());
}
