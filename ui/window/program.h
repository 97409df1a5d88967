// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program_arguments.h"
#include "tform1.h"

#include <QApplication>

#include <memory>

// The program as it starts: the application, given the program's name alone
// (ProgramArguments), the program's look, and the window shown. main runs
// its event loop; a test makes one to see what a start with any command line
// gives.
class Program {
public:
    Program(int argc, char* argv[]);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    QApplication& application() { return application_; }
    TForm1& window() { return *window_; }
    int exec() { return QApplication::exec(); }

private:
    ProgramArguments arguments_;
    QApplication application_;
    std::unique_ptr<TForm1> window_;
};
