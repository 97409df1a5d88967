// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixed battery of runs and number input, hashed, so that two processors
// can be compared bit for bit: a few hundred runs from random texts (both
// modes, the mode flipped during runs, failing runs among them) and a
// thousand texts read as numbers. Every value is hashed through its bits, so
// the output is the same on little- and big-endian processors alike.
//
//   model_battery              prints the battery
//   model_battery EXPECTED     compares it with a file; exit status 1 and the
//                              first differing line when they differ
//
// Only integer arithmetic makes the inputs, and the program's own arithmetic
// does the rest: nothing here depends on the processor's floating point.
#include "failure.h"
#include "number_input.h"
#include "oscillator.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// SplitMix64: the same numbers on every processor.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// FNV-1a over 64-bit words, taken byte by byte from the value.
class Hash {
public:
    void Add(std::uint64_t word) {
        for (int byte = 0; byte < 8; ++byte) {
            value_ ^= (word >> (8 * byte)) & 0xFF;
            value_ *= 0x100000001B3u;
        }
    }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(const std::string& text) {
        for (const char c : text) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 0x100000001B3u;
        }
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

private:
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

// Each draw is a statement of its own: the order in which the operands of
// one expression are evaluated differs between processors.
std::string Digits(Random& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random.Below(10));
    return digits;
}

// A number as a user might type it, now and then an extreme one.
std::string NumberText(Random& random, int scale) {
    static const char* const kSpecial[] = {"0",       "-0",     "1",        "0.1",      "15",
                                           "1e-308",  "1e308",  "4.9e-324", "1700",     "1599",
                                           "-1",      "0.05",   "1e-5",     "1e5",      "2.5e-320",
                                           "1.7e308", "-1e300", "3e-310",   "123456789"};
    if (random.Below(6) == 0)
        return kSpecial[random.Below(static_cast<int>(std::size(kSpecial)))];
    std::string text = random.Below(5) == 0 ? "-" : "";
    text += std::to_string(random.Below(scale)) + ".";
    const int decimals = 1 + random.Below(6);
    text += Digits(random, decimals);
    if (random.Below(4) == 0)
        text += "e" + std::to_string(random.Below(9) - 4);
    return text;
}

// One run: the six fields read, then steps until a failure or the end, the
// mode chosen by a pattern of the run's own.
std::string Run(int index, Random& random) {
    const std::string texts[6] = {NumberText(random, 10), NumberText(random, 2000),
                                  NumberText(random, 3),  NumberText(random, 30),
                                  NumberText(random, 10), NumberText(random, 20)};
    const int pattern = random.Below(4); // damped, driven, flipped once, flipped often
    const int flipAt = 1 + random.Below(300);
    const int steps = 50 + random.Below(951);
    Hash hash;
    std::string ending = "ran";
    int step = 0;
    try {
        OscillatorParameters p;
        p.m = ReadFloatField(texts[0], ".");
        p.k = ReadFloatField(texts[1], ".");
        p.B = ReadFloatField(texts[2], ".");
        const double x0 = ReadFloatField(texts[3], ".");
        p.F0 = ReadFloatField(texts[4], ".");
        p.Omega = ReadFloatField(texts[5], ".");
        Oscillator model;
        model.ResetForRun(p, x0);
        for (; step < steps; ++step) {
            const bool driven = pattern == 1 || (pattern == 2 && step >= flipAt) ||
                                (pattern == 3 && (step / 7) % 2 == 1);
            model.AdvanceStep(driven ? ForceLaw::Driven : ForceLaw::Damped);
            const OscillatorState& s = model.state();
            for (const double field : {s.F, s.a, s.v, s.x, s.t})
                hash.Add(field);
        }
    } catch (const Failure& failure) {
        ending = failure.message();
        hash.Add(ending);
    }
    std::ostringstream line;
    line << "run " << index << ": " << step << " steps, " << ending << ", " << hash.Hex();
    return line.str();
}

// A text for number input: long digit runs, far exponents, values near the
// ends of the ranges and near ties, invalid ones now and then.
std::string InputText(Random& random) {
    std::string text;
    switch (random.Below(5)) {
    case 0: {
        const int digits = 1 + random.Below(40);
        text = Digits(random, digits);
        text += "e-" + std::to_string(random.Below(500));
        return text;
    }
    case 1: {
        const int digits = 1 + random.Below(80);
        text = "0." + Digits(random, digits);
        text += "e" + std::to_string(random.Below(500));
        return text;
    }
    case 2: {
        const int digits = random.Below(12);
        return "1.00000000000000011107651257113992926406353944912552833557128" +
               Digits(random, digits);
    }
    case 3: {
        const int whole = random.Below(4);
        text = " -" + Digits(random, whole) + ".";
        const int decimals = random.Below(30);
        text += Digits(random, decimals) + "E+";
        const int exponent = random.Below(4);
        text += Digits(random, exponent) + " ";
        return text;
    }
    default: {
        const int digits = 1 + random.Below(20);
        text = Digits(random, digits);
        if (random.Below(3) == 0)
            text += "x";
        return text;
    }
    }
}

std::vector<std::string> Battery() {
    std::vector<std::string> lines;
    Random random(20261215);
    for (int run = 0; run < 300; ++run)
        lines.push_back(Run(run, random));
    for (int group = 0; group < 10; ++group) {
        Hash hash;
        int accepted = 0;
        for (int i = 0; i < 100; ++i) {
            const std::string text = InputText(random);
            try {
                hash.Add(ReadFloatField(text, "."));
                ++accepted;
            } catch (const Failure& failure) {
                hash.Add(failure.message());
            }
        }
        std::ostringstream line;
        line << "input " << group << ": " << accepted << " of 100 accepted, " << hash.Hex();
        lines.push_back(line.str());
    }
    return lines;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> lines = Battery();
    if (argc < 2) {
        for (const std::string& line : lines)
            std::printf("%s\n", line.c_str());
        return 0;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::printf("FAIL: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string expected;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!std::getline(file, expected) || expected != lines[i]) {
            std::printf("FAIL: line %zu is\n  %s\nexpected\n  %s\n", i + 1, lines[i].c_str(),
                        expected.c_str());
            return 1;
        }
    }
    if (std::getline(file, expected)) {
        std::printf("FAIL: the expected file goes on after %zu lines\n", lines.size());
        return 1;
    }
    std::printf("%zu lines as expected: %zu runs and the number input\n", lines.size(),
                lines.size() - 10);
    return 0;
}
