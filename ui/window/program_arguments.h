// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program hands to QApplication: its name alone. The program has no
// command line, so none of Qt's own options (a window title, a geometry, a
// style sheet read from a file) can change the window; the platform's
// environment stays the desktop's business. Lives as long as the
// application, which keeps referring to it.
class ProgramArguments {
public:
    ProgramArguments(int argc, char* argv[])
        : values_{argc > 0 && argv[0] ? argv[0] : name_, nullptr} {}
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int& count() { return count_; }
    char** values() { return values_; }

private:
    char name_[6] = "zuvar";
    int count_ = 1;
    char* values_[2];
};
