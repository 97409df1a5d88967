// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bits.h"
#include "failure.h"
#include "number_input.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct Accepted {
    const char* text;
    const char* separator;
    double value;
};

// Values as stored into a field, compared bit for bit (so 0 and −0 differ).
const Accepted kAccepted[] = {
    {"1", ".", 1},
    {"0.1", ".", 0.1},
    {"0,1", ",", 0.1},
    {" 2 ", ".", 2},
    {" 2 ", ",", 2},
    {"   -2.5e1  ", ".", -25},
    {"+3", ".", 3},
    {".", ".", 0},
    {",", ",", 0},
    {"-.", ".", -0.0},
    {"+.e7", ".", 0},
    {".5", ".", 0.5},
    {"5.", ".", 5},
    {"2e", ".", 2},
    {"2E+", ".", 2},
    {"2e-", ".", 2},
    {"1E3", ".", 1000},
    {"1e-3", ".", 0.001},
    {"1e0000000000000000002", ".", 100},
    {"1e-400", ".", 0},
    // The exponent's digits are read while its value is below 500: 499 takes
    // one more digit, and the value is far below the extended range.
    {"1e-4990", ".", 0},
    {"0e4990", ".", 0},
    {"-1e-400", ".", -0.0},
    {"4.9e-324", ".", std::numeric_limits<double>::denorm_min()},
    {"1.7976931348623157e308", ".", std::numeric_limits<double>::max()},
    {"000000000000000000000000000000000000000000001.5", ".", 1.5},
    // Rounded to extended first, then to binary64: 1 + 2^-53 + 2^-64 lies
    // nearer to 1 + 2^-53 in extended, a tie that binary64 rounds to even.
    {"1.0000000000000001110765125711399292640635394491255283355712890625", ".", 1.0},
    {"1.0000000000000001110765125711399292640635394491255283355712890626", ".", 1.0000000000000002},
};

void PrintTo(const Accepted& c, std::ostream* out) {
    *out << "'" << c.text << "' with '" << c.separator << "'";
}

class NumberInputAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(NumberInputAccepts, ReadsTheValue) {
    const Accepted& c = GetParam();
    EXPECT_SAME_BITS(c.value, ReadFloatField(c.text, c.separator)) << "text '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Table, NumberInputAccepts, testing::ValuesIn(kAccepted));

struct Rejected {
    const char* text;
    const char* separator;
};

const Rejected kRejected[] = {
    {"", "."},          {" ", "."},      {"abc", "."},     {"+", "."},        {"-", "."},
    {"e5", "."},        {"-e5", "."},    {".e5", ","},     {"0.1", ","},      {"0,1", "."},
    {".", ","},         {"1e5000", "."}, {"1e4999", "."},  {"\t2", "."},      {"2\n", "."},
    {"2\xC2\xA0", "."}, // no-break space is not a blank
    {"1 2", "."},       {"1..2", "."},   {"1e2.5", "."},   {"1e+-2", "."},    {"0x10", "."},
    {"inf", "."},       {"nan", "."},    {"1,000.5", "."}, {"\xD9\xA3", "."}, // Arabic-Indic digit
                                                                              // three
};

void PrintTo(const Rejected& c, std::ostream* out) {
    *out << "'" << c.text << "' with '" << c.separator << "'";
}

class NumberInputRejects : public testing::TestWithParam<Rejected> {};

TEST_P(NumberInputRejects, WithTheFieldsWholeText) {
    const Rejected& c = GetParam();
    const std::string text = c.text;
    try {
        ReadFloatField(text, c.separator);
        FAIL() << "accepted '" << text << "'";
    } catch (const Failure& failure) {
        EXPECT_EQ("'" + text + "' is not a valid floating point value", failure.what());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberInputRejects, testing::ValuesIn(kRejected));

TEST(NumberInput, NulInsideTheTextIsInvalid) {
    const std::string text("1\0", 2);
    EXPECT_FALSE(ParseExtended(text, "."));
}

TEST(NumberInput, ExtendedRangeIsReadWholeBeforeTheBinary64Overflow) {
    // Inside the extended range, beyond binary64: parsed, then fails on storing.
    const auto value = ParseExtended("1e400", ".");
    ASSERT_TRUE(value);
    EXPECT_EQ("0x1.b4ec7f91973ff3ccp+1328", value->ToHex());
    for (const char* text : {"1e400", "-1e400", "1e499", "1e500", "1e4931", "1.8e308"}) {
        try {
            ReadFloatField(text, ".");
            FAIL() << "accepted '" << text << "'";
        } catch (const Failure& failure) {
            EXPECT_STREQ("Floating point overflow", failure.what()) << text;
        }
    }
}

TEST(NumberInput, ExponentDigitsAreReadWhileBelowFiveHundred) {
    // The values as the x87 extended format's correctly rounded reading has
    // them.
    EXPECT_EQ("0x3.1f0997a8581512bp+1656", ParseExtended("1e499", ".").value().ToHex());
    EXPECT_EQ("0x1.f365fec9370d2baep+1660", ParseExtended("1e500", ".").value().ToHex());
    EXPECT_EQ("0x8.33ada2003db9a8p-1664", ParseExtended("1e-500", ".").value().ToHex());
    EXPECT_FALSE(ParseExtended("1e5000", "."));
    EXPECT_FALSE(ParseExtended("1e-5000", "."));
    // Tiny values below the extended range are no failure: they become zero.
    EXPECT_EQ("0x0p+0", ParseExtended("1e-4960", ".").value().ToHex());
}

TEST(NumberInput, DigitsFarBeyondAnyValuesPrecisionStillDecideTheRounding) {
    // 1 + 2^-53 + 2^-64 exactly: a tie in the extended format, then in
    // binary64. A nonzero digit anywhere after it, however far, rounds up.
    const std::string tie = "1.0000000000000001110765125711399292640635394491255283355712890625";
    const std::string zeros(30000, '0');
    EXPECT_SAME_BITS(1.0, ReadFloatField(tie + zeros, "."));
    EXPECT_SAME_BITS(1.0000000000000002, ReadFloatField(tie + zeros + "1", "."));
    EXPECT_SAME_BITS(1.0000000000000002, ReadFloatField(tie + zeros + "1" + zeros, "."));
    // Leading zeros count for nothing, however many.
    EXPECT_SAME_BITS(1.5, ReadFloatField(zeros + "1.5", "."));
    EXPECT_SAME_BITS(5.0, ReadFloatField("0." + std::string(400, '0') + "5e401", "."));
    EXPECT_SAME_BITS(-0.0, ReadFloatField("-" + zeros + "." + zeros, "."));
}

TEST(NumberInput, TheFirstDigitPastTheCutDecidesATie) {
    // 1 + 2^-64, a tie between 1 and its successor, written with exactly
    // 20,000 significant digits: a 1 right after them rounds up.
    const std::string tie = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const std::string padded = tie + std::string(20000 - (tie.size() - 1), '0');
    const Extended one(1.0);
    const Extended successor = one + Extended(0x1p-63);
    EXPECT_TRUE(ParseExtended(padded, ".").value() == one);
    EXPECT_TRUE(ParseExtended(padded + "1", ".").value() == successor);
    EXPECT_TRUE(ParseExtended(padded + "01", ".").value() == successor);
}

TEST(NumberInput, ATieBetweenSubnormalsWrittenInFullRoundsToEven) {
    // 5 × 2^-16446, halfway between the subnormals 2 × 2^-16445 and
    // 3 × 2^-16445, has 11,496 significant digits: all are read, and the tie
    // goes to the even one.
    mpz_t five;
    mpz_init(five);
    mpz_ui_pow_ui(five, 5, 16447);
    std::string digits(mpz_sizeinbase(five, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, five);
    mpz_clear(five);
    digits.resize(digits.find('\0'));
    ASSERT_EQ(11496u, digits.size());
    Extended smallest = Extended(0x1p-445); // 2^-16445, exactly
    for (int i = 0; i < 16; ++i)
        smallest = smallest * Extended(0x1p-1000);
    // 0.000…0 and the digits: an exponent past 499 is no number input's.
    const std::string tie = "0." + std::string(16446 - digits.size(), '0') + digits;
    EXPECT_TRUE(ParseExtended(tie, ".").value() == smallest * Extended(2.0));
    // Anything past the tie rounds up.
    EXPECT_TRUE(ParseExtended(tie + "1", ".").value() == smallest * Extended(3.0));
}

TEST(NumberInput, MultiByteSeparator) {
    EXPECT_SAME_BITS(1.5, ReadFloatField("1\xD9\xAB"
                                         "5",
                                         "\xD9\xAB"));
    EXPECT_THROW(ReadFloatField("1.5", "\xD9\xAB"), Failure);
}

} // namespace
