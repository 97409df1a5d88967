// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The C++ library that comes with Debian's emscripten 3.1.6 lacks
// std::bit_cast, which the tests read doubles' bits with; its compiler has
// the builtin the library's own later versions use. Included first in
// every file of the browser's build.
#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
