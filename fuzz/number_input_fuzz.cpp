// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number input as typed: the first byte picks the separator, the rest is
// the field's text.
#include "number_input_oracle.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 512)
        return 0;
    CheckAgainstOracle(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                       Separator(data[0]));
    return 0;
}
