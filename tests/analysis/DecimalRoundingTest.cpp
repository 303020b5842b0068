// Correct rounding to significant digits and the text it is written as.
#include "analysis/DecimalRounding.h"
#include "analysis/ExactValue.h"

#include <gtest/gtest.h>

using namespace tessarin;

namespace {

// Checks two directions of conversion: exact fractions rounded to a number of significant digits
// and written as text, and normal-form text read back as an exact fraction. Rounded parses a base
// 10 fraction, rounds it and writes it with the same digit count, so each row of the first table
// fixes the rounding and the format together.
std::string Rounded(const char* Fraction, int Digits) {
    flint::TFmpq X;
    fmpq_set_str(X, Fraction, 10);
    TDecimal D;
    RoundSignificant(D, X, Digits);
    return DecimalText(D, Digits);
}

TEST(DecimalRounding, RoundsToNearestWithTiesToEvenAndWritesTheGridsFormat) {
    struct TCase {
        const char* Fraction;
        int Digits;
        const char* Text;
    } const Cases[] = {
        {"2/3", 15, "0.666666666666667"},
        {"1/8", 2, "0.12"}, // tie, even 2
        {"3/8", 2, "0.38"}, // tie, even 8
        {"-1/8", 2, "-0.12"},
        {"19999999999999995/10", 15, "2E15"}, // tie carries to a new digit
        {"0", 15, "0"},
        {"1/10000", 15, "0.0001"},
        {"1/100000", 15, "1E-5"},
        {"123456789012345", 15, "123456789012345"},
        {"1234567890123456", 15, "1.23456789012346E15"},
        {"1/3", 30, "0.333333333333333333333333333333"},
    };
    // Rows stand on both sides of each change of format: 1/10000 stays 0.0001 while 1/100000
    // becomes 1E-5, and at 15 digits a 15-digit integer is written in full while a 16-digit one
    // takes an exponent.
    for (const TCase& C : Cases)
        EXPECT_EQ(Rounded(C.Fraction, C.Digits), C.Text) << C.Fraction;
}

TEST(DecimalRounding, NormalFormTextReadsExactlyWithAnySeparator) {
    struct TCase {
        const char* Text;
        const char* Fraction;
    } const Cases[] = {
        {"0.1", "1/10"},          {"1,5", "3/2"}, {"-2.5E20", "-250000000000000000000"},
        {"1.5E-7", "3/20000000"}, {"0", "0"},     {"123456.7", "1234567/10"},
    };
    for (const TCase& C : Cases) {
        flint::TFmpq X;
        NormalFormToRational(X, C.Text);
        EXPECT_EQ(RationalText(X), C.Fraction) << C.Text;
    }
    flint::TFmpq X;
    EXPECT_THROW(NormalFormToRational(X, "abc"), EError);
    // One separator of either kind is accepted, a second one is not.
    EXPECT_THROW(NormalFormToRational(X, "1.2.3"), EError);
}

} // namespace
