// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"
#include "program_look.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    ProgramArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    // The desktop entry and its icon, as installed beside the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuvar.zuvar"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.zuvar.zuvar")));
    UseProgramLook();

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
