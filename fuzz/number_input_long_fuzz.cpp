// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number input on long texts: tens of thousands of digits, blanks or
// exponent digits, where the reading cuts the digits, looks for a sticky
// digit past the cut and stops reading the exponent. Such texts are out of
// reach of byte-by-byte mutation, so an input is a short recipe for one:
// the first byte picks the separator as in the other target; after it,
// 0xFF hi lo repeats the character before it (hi * 256 + lo) more times,
// and any other byte stands for itself. Counts of the texts tried, and of
// those longer than 128 bytes, are printed at the end.
#include "number_input_oracle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLongestText = 60000;
constexpr std::uint8_t kRepeat = 0xFF;

std::string Expanded(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != kRepeat) {
            text.push_back(static_cast<char>(data[i]));
        } else if (i + 2 < size && !text.empty()) {
            const std::size_t count = std::size_t{data[i + 1]} << 8 | data[i + 2];
            text.append(std::min(count, kLongestText - text.size()), text.back());
            i += 2;
        } else {
            break; // an unfinished repeat ends the text
        }
        if (text.size() >= kLongestText)
            break;
    }
    return text;
}

struct Counts {
    unsigned long long texts = 0;
    unsigned long long longTexts = 0;
    ~Counts() {
        std::fprintf(stderr, "texts tried: %llu, longer than 128 bytes: %llu\n", texts, longTexts);
    }
} counts;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 512)
        return 0;
    const std::string text = Expanded(data + 1, size - 1);
    ++counts.texts;
    counts.longTexts += text.size() > 128;
    CheckAgainstOracle(text, Separator(data[0]));
    return 0;
}
