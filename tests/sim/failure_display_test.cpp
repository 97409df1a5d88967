// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_display.h"

#include <gtest/gtest.h>

namespace {

// Pairs an input with the text expected back. Both tests below run tables of it: the first feeds
// messages to FailureDisplayText, the second paths to ApplicationTitle, so there message holds a
// path.
struct DisplayCase {
    const char* message;
    const char* shown;
};

TEST(FailureDisplayText, AddsThePeriodOnlyAfterCharactersAboveIt) {
    // The last character decides: '-' at 0x2D and '.' at 0x2E get no period, '0' at 0x30 does.
    const DisplayCase cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"", ""},
        {"Done.", "Done."},
        {"ends in blank ", "ends in blank "},
        {"(x)", "(x)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a!", "a!"},
        {"a/", "a/."}, // '/' is 0x2F, just above '.'
        {"0", "0."},
        {"tlumení", "tlumení."},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(c.shown, FailureDisplayText(c.message)) << "message '" << c.message << "'";
}

TEST(ApplicationTitle, NameWithoutFolderAndExtensionInitialKept) {
    // A dot in a folder name does not end the title, and ZUVAR.EXE keeps its first letter while
    // the rest goes to lower case.
    const DisplayCase cases[] = {
        {"/usr/local/bin/zuvar", "zuvar"}, {"/opt/ZUVAR.EXE", "Zuvar"}, {"Zuvar.tar.gz", "Zuvar"},
        {"/home/u/my.dir/ZuVaR", "Zuvar"}, {"/x/.hidden", ""},          {"zuvar", "zuvar"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(c.shown, ApplicationTitle(c.message)) << "path '" << c.message << "'";
}

} // namespace
