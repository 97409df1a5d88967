// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_display.h"

#include <climits>
#include <cwchar>
#include <cwctype>

std::string FailureDisplayText(const std::string& message) {
    // In UTF-8 every byte of a character above U+007F is itself above '.',
    // so the last byte decides.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

std::string ApplicationTitle(std::string_view programPath) {
    std::string_view name = programPath.substr(programPath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));

    // Characters are those of the user's locale (the program runs under it);
    // a byte that does not decode is kept as it is.
    std::string title;
    std::mbstate_t in{};
    std::mbstate_t out{};
    for (std::size_t i = 0; i < name.size();) {
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, name.data() + i, name.size() - i, &in);
        if (length == 0 || length > name.size() - i) {
            title += name[i++];
            in = std::mbstate_t{};
            continue;
        }
        if (i > 0)
            wide = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wide)));
        char encoded[MB_LEN_MAX];
        const std::size_t written = std::wcrtomb(encoded, wide, &out);
        if (written == static_cast<std::size_t>(-1))
            title.append(name.substr(i, length));
        else
            title.append(encoded, written);
        i += length;
    }
    return title;
}
