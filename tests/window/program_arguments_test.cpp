// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own command-line options reach no window: the program started as main
// starts it, with a title, a geometry and a style sheet, keeps its title, its
// place and its look.
#include "program.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

int main(int, char* argv[]) {
    QTemporaryDir folder;
    const QString styleSheet = folder.filePath(QStringLiteral("hacked.qss"));
    QFile file(styleSheet);
    if (!file.open(QIODevice::WriteOnly) || file.write("QWidget { background: red; }") < 0)
        return 2;
    file.close();
    std::vector<std::string> words = {
        argv[0],       "-qwindowtitle",         "Hacked", "-qwindowgeometry", "300x200+5+5",
        "-stylesheet", styleSheet.toStdString()};
    std::vector<char*> given;
    for (std::string& word : words)
        given.push_back(word.data());
    given.push_back(nullptr);

    Program program(static_cast<int>(words.size()), given.data());
    TForm1& form = program.window();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    bool ok = true;
    const auto check = [&](bool passed, const QString& what) {
        std::printf("%s: %s\n", passed ? "PASS" : "FAIL", qPrintable(what));
        ok &= passed;
    };
    check(form.windowHandle()->title() == QStringLiteral("Zuvar"),
          "the title is " + form.windowHandle()->title());
    check(form.size() == QSize(1099, 692),
          QStringLiteral("the size is %1 × %2").arg(form.width()).arg(form.height()));
    check(program.application().styleSheet().isEmpty(),
          "a style sheet was read: " + program.application().styleSheet());
    check(QCoreApplication::arguments().size() == 1,
          "Qt kept the arguments " + QCoreApplication::arguments().join(' '));
    return ok ? 0 : 1;
}
