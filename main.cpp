// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#ifdef __EMSCRIPTEN__
#include "page_announcements.h"
#include "page_window_icon.h"
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // Windows draws the program's faces through FreeType as Linux does, so
    // that the text comes out in the same pixels; a platform named from
    // outside still wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    Program program(argc, argv);
#ifdef __EMSCRIPTEN__
    AnnounceMessageBoxesInThePage();
    UseProgramIconInThePage();
#endif
    return program.exec();
}
