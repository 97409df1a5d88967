// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extended arithmetic: each operation rounded once to a 64-bit
// significand, to nearest with ties to even, in the x87 extended format's
// range with its subnormals; the faults it records; the roundings to
// binary64, single precision and 64-bit integers.
#include "bits.h"
#include "extended.h"
#include "extended_arithmetic.h"
#include "failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// 2^n, exact, for any n of the extended range.
Extended Power2(int n) {
    // Goes in steps of 1000 because a double cannot hold 2^n over the whole extended range. For n
    // = -16445, sixteen products with 2^-1000 leave n = -445, which ldexp gives exactly.
    Extended value(1.0);
    const Extended step(n < 0 ? 0x1p-1000 : 0x1p1000);
    for (; n >= 1000 || n <= -1000; n += n < 0 ? 1000 : -1000)
        value = value * step;
    return value * Extended(std::ldexp(1.0, n));
}

TEST(Extended, OperationsRoundOnceToSixtyFourBitsTiesToEven) {
    const Extended one(1.0);
    struct Case {
        const char* what;
        Extended actual;
        Extended expected;
    };
    // At 1 the last place is 2^-63, so 2^-64 is exactly half of it. (1 + 2^-33)^2 is 1 + 2^-32 +
    // 2^-66, and the last term, an eighth of a unit, drops out. Expected values are sums because a
    // double literal carries only 53 bits.
    const Case cases[] = {
        {"a tie rounds to the even neighbour", one + Extended(0x1p-64), one},
        {"above the tie rounds up", one + Extended(0x1.8p-64), one + Extended(0x1p-63)},
        {"a tie to the odd neighbour rounds away", one + Extended(0x1p-63) + Extended(0x1p-64),
         one + Extended(0x1p-62)},
        {"a product keeps 64 bits", Extended(1 + 0x1p-30) * Extended(1 + 0x1p-30),
         one + Extended(0x1p-29) + Extended(0x1p-60)},
        {"a product rounds to 64 bits", Extended(1 + 0x1p-33) * Extended(1 + 0x1p-33),
         one + Extended(0x1p-32)},
        {"a quotient rounds to nearest", one / Extended(3),
         Extended(0x1.5555555555555p-2) + Extended(0x1.558p-56)},
        {"integers of 64 bits are exact",
         Extended(std::numeric_limits<std::int64_t>::max()) -
             Extended(std::numeric_limits<std::int64_t>::max() - 1),
         one},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.actual == c.expected)
            << c.what << ": " << c.actual.ToHex() << ", expected " << c.expected.ToHex();
}

TEST(Extended, SineIsCorrectlyRounded) {
    // At the t of step 126 the C library's sinl is one unit off in the last
    // place; the correctly rounded value is 0x8.9bd4e165973f46bp-9.
    const Extended t(0x1.9333333333323p+2);
    // The first part ends at 2^-58 and the second at 2^-69, the last place of a 64-bit significand
    // for values from 2^-6 up to 2^-5.
    const Extended expected = Extended(0x1.137a9c2cb2e7ep-6) + Extended(0x1.1acp-59);
    EXPECT_TRUE(sin(t) == expected) << sin(t).ToHex();
    EXPECT_TRUE(sin(Extended(0.0)) == Extended(0.0));
}

TEST(Extended, SquareRootIsCorrectlyRounded) {
    // sqrt(2) = 0xb504f333f9de6484|4... × 2^-63 rounds down, sqrt(3) =
    // 0xddb3d742c265539d|b... × 2^-63 up.
    const Extended root2 = Extended(0x1.6a09e667f3bccp+0) + Extended(0x1.21p-53);
    // The dropped hex digit b is above half, so the significand ends in 539e instead of 539d, and
    // its lowest set bit is 2^-62, where the second part ends.
    const Extended root3 = Extended(0x1.bb67ae8584caap+0) + Extended(0x1.cfp-54);
    EXPECT_TRUE(sqrt(Extended(2)) == root2) << sqrt(Extended(2)).ToHex();
    EXPECT_TRUE(sqrt(Extended(3)) == root3) << sqrt(Extended(3)).ToHex();
}

TEST(Extended, RangeIsTheX87FormatsWithItsSubnormals) {
    const Extended two(2.0);
    // The fault flags are static and shared by all tests, so whatever was raised earlier has to go
    // before the first check.
    Extended::ClearFaults();
    // 1.5 × 2^16383 is still below the format's end at 2^16384, while doubling gives 2^16384
    // itself and overflows. The flag is checked between the two, since the second product sets it.
    EXPECT_FALSE((Power2(16383) * Extended(1.5)).isinf());
    EXPECT_FALSE(Extended::OverflowRaised());
    EXPECT_TRUE((Power2(16383) * two).isinf());
    EXPECT_TRUE(Extended::OverflowRaised());

    // One unit in the last place of the subnormals. Half of it lies midway between 0 and 1 units
    // and goes to 0, the even count; 0.75 of it is nearer to one unit.
    const Extended smallest = Power2(-16445);
    EXPECT_FALSE(smallest == Extended(0.0));
    EXPECT_TRUE(smallest / two == Extended(0.0)) << "half the smallest is a tie, to even";
    EXPECT_TRUE(smallest * Extended(0.75) == smallest);
    // Between 2^-16390 and 2^-16389 the subnormals keep 56 bits: half their
    // last place is a tie, which goes to even.
    const Extended one(1.0);
    // The added part is 2^-16446, half a unit of 2^-16445, and 2^-16390 is 2^55 units, an even
    // count, so the tie falls back to it. The next line adds a whole unit, which stays.
    EXPECT_TRUE(Power2(-16390) * (one + Extended(0x1p-56)) == Power2(-16390));
    EXPECT_TRUE(Power2(-16390) * (one + Extended(0x1p-55)) > Power2(-16390));
    // A normal number keeps all 64.
    EXPECT_TRUE(Power2(-16382) * (one + Extended(0x1p-63)) > Power2(-16382));
}

TEST(Extended, RangeHoldsWhicheverOfMpfrsLimitsWasSet) {
    // One limit widened from outside, the other left as the extended
    // format has it: the whole range is in force again at the next operation.
    const Extended smallest = Power2(-16445);
    const Extended largest = Power2(16383);
    // With this minimum left in force, half the smallest would come out as 2^-16446 instead of
    // zero.
    mpfr_set_emin(mpfr_get_emin_min());
    EXPECT_TRUE(smallest / Extended(2.0) == Extended(0.0));
    EXPECT_TRUE((largest * Extended(2.0)).isinf());
    // The limit just widened is checked first, before another operation could have put the range
    // back.
    mpfr_set_emax(mpfr_get_emax_max());
    EXPECT_TRUE((largest * Extended(2.0)).isinf());
    EXPECT_TRUE(smallest / Extended(2.0) == Extended(0.0));
}

TEST(Extended, RangeHoldsWhateverMpfrWasSetTo) {
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_set_emin(mpfr_get_emin_min());
    EXPECT_TRUE((Power2(16383) * Extended(2.0)).isinf());
    EXPECT_TRUE(Power2(-16445) / Extended(2.0) == Extended(0.0));
}

TEST(Extended, FaultsAreRecordedWhereTheyHappen) {
    const Extended zero(0.0);
    const Extended one(1.0);
    Extended::ClearFaults();
    const Extended sum = one + one * one - one / Extended(3);
    EXPECT_FALSE(Extended::InvalidRaised() || Extended::DivisionByZeroRaised() ||
                 Extended::OverflowRaised())
        << sum.ToHex();
    EXPECT_TRUE((one / zero).isinf());
    EXPECT_TRUE(Extended::DivisionByZeroRaised());
    EXPECT_FALSE(Extended::InvalidRaised());
    // Without this the division by zero above would still be on record and fail the last check.
    Extended::ClearFaults();
    EXPECT_TRUE((zero / zero).isnan());
    EXPECT_TRUE(Extended::InvalidRaised());
    EXPECT_FALSE(Extended::DivisionByZeroRaised());
}

TEST(Extended, EvaluateRoundedFailsWithTheFirstFault) {
    struct Case {
        const char* what;
        // The formula is passed unevaluated, so that its operations, and the faults they raise,
        // happen inside EvaluateRounded.
        Extended (*formula)();
        const char* failure;
    };
    // A fault in mid-formula counts even where the true result would fit: 2^16384 / 2^16000 is
    // 2^384, but the product has already overflowed. The largest binary64 plus 2^970 is a tie with
    // 2^1024 and goes there, the even side.
    const Case cases[] = {
        {"zero by zero", [] { return Extended(0.0) / Extended(0.0); },
         "Invalid floating point operation"},
        {"one by zero", [] { return Extended(1.0) / Extended(0.0); },
         "Floating point division by zero"},
        {"both, invalid first",
         [] {
             // This division records its fault before the subtraction records the invalid one, yet
             // the invalid one is reported: rank decides, not time.
             const Extended infinity = Extended(1.0) / Extended(0.0);
             return infinity - infinity;
         },
         "Invalid floating point operation"},
        {"beyond binary64", [] { return Extended(0x1p1023) * Extended(2.0); },
         "Floating point overflow"},
        {"half a unit above the largest binary64",
         [] { return Extended(std::numeric_limits<double>::max()) + Extended(0x1p970); },
         "Floating point overflow"},
        {"beyond the extended range", [] { return Power2(16383) * Extended(2.0) / Power2(16000); },
         "Floating point overflow"},
    };
    for (const Case& c : cases) {
        try {
            const double value = EvaluateRounded(c.formula);
            ADD_FAILURE() << c.what << ": gave " << Bits(value);
        } catch (const Failure& failure) {
            EXPECT_STREQ(c.failure, failure.what()) << c.what;
        }
    }
}

TEST(Extended, RoundsToBinary64AndSinglePrecisionAsTheyHaveSubnormals) {
    const double smallest = std::numeric_limits<double>::denorm_min();
    struct Case {
        Extended value;
        double expected;
    };
    // Near the largest value a unit is 2^971, so 2^969 is a quarter of one and drops out. 1 +
    // 2^-53 + 2^-64 first becomes 1 + 2^-53 in extended, then 1 in binary64; a single rounding
    // would give 1 + 2^-52.
    const Case cases[] = {
        {Extended(std::numeric_limits<double>::max()), std::numeric_limits<double>::max()},
        {Extended(std::numeric_limits<double>::max()) + Extended(0x1p969),
         std::numeric_limits<double>::max()},
        {Extended(smallest), smallest},
        {Extended(smallest) / Extended(2.0), 0.0},                             // a tie, to even
        {Extended(smallest) * Extended(0.75), smallest},                       // above the tie
        {Extended(smallest) * Extended(1.5), 2 * smallest},                    // a tie, to even
        {Extended(0x1p-1060) + Extended(smallest) / Extended(2.0), 0x1p-1060}, // a tie
        {Extended(1.0) + Extended(0x1p-53) + Extended(0x1p-64), 1.0},          // rounded twice
        {-Extended(0.0), -0.0},
    };
    for (const Case& c : cases)
        EXPECT_SAME_BITS(c.expected, EvaluateRounded([&] { return c.value; })) << c.value.ToHex();
    EXPECT_EQ(0x1.555556p-2f, (Extended(1.0) / Extended(3)).ToFloat());
    EXPECT_EQ(std::numeric_limits<float>::denorm_min(),
              (Extended(0x1p-149) * Extended(0.75)).ToFloat());
}

TEST(Extended, TruncatesToSixtyFourBitIntegersWhereTheyFit) {
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(min, Extended(min).TruncatedToInt64());
    EXPECT_EQ(max, (Extended(0x1p63) - Extended(0.5)).TruncatedToInt64());
    // From 2^63 up the last place is 1, so this subtraction is a tie that already rounds to -2^63.
    // Taking away a whole 1, two lines below, leaves the range.
    EXPECT_EQ(min, (Extended(-0x1p63) - Extended(0.5)).TruncatedToInt64());
    EXPECT_EQ(std::nullopt, Extended(0x1p63).TruncatedToInt64());
    EXPECT_EQ(std::nullopt, (Extended(-0x1p63) - Extended(1.0)).TruncatedToInt64());
    EXPECT_EQ(0, Extended(-0.9).TruncatedToInt64());
    // The double 0.1 is slightly above a tenth, so the extended difference is 299 - 2^-54 and
    // truncates to 298; rounded to binary64 first it would be 299.
    EXPECT_EQ(298, (Extended(300) - Extended(10) * Extended(0.1)).TruncatedToInt64());
    EXPECT_EQ(std::nullopt, (Extended(0.0) / Extended(0.0)).TruncatedToInt64());
}

} // namespace
