// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "program_look.h"
#include "show_program_window.h"

#include <QIcon>

Program::Program(int argc, char* argv[])
    : arguments_(argc, argv), application_(arguments_.count(), arguments_.values()) {
    // The desktop entry and its icon, as installed beside the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuvar.zuvar"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.zuvar.zuvar")));
    UseProgramLook();
    window_ = std::make_unique<TForm1>();
    ShowProgramWindow(*window_);
}

Program::~Program() = default;
