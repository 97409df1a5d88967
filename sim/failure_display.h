// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The text of the message box that shows a failure: the message, followed by
// "." unless it is empty or already ends in a character whose code is not
// above that of "." (a period, a blank, ")", ",", "-", "!" and the like).
std::string FailureDisplayText(const std::string& message);

// The application's title, the caption of that box: the program file's name
// without its folder and without everything from its first period on, all
// characters after the first in lower case.
std::string ApplicationTitle(std::string_view programPath);
