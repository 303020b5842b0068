// The four number text conversions: the documented examples, exactness
// against glibc's correctly rounded conversions, and write-then-read.
#include "text/NumberText.h"

#include "../matrix/TestUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace tessarin {
namespace {

using test::SameBits;

// Restores '.' whatever a test did with the separator.
class NumberText : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalSeparator('.'); }
};

Element Denormal() {
    return LDBL_MIN / 1024;
}

TEST_F(NumberText, FormatExamples) {
    struct Case {
        Element X;
        const char* Cell;
        const char* G;
    };
    const Case Cases[] = {
        {0.0L, "0", "0"},
        {-0.0L, "0", "0"},
        {Denormal(), "0", "0"},
        {1.0L, "1", "1"},
        {-0.5L, "-0.5", "-0.5"},
        {0.1L, "0.1", "0.1"},
        {1.0L / 3, "0.333333333333333", "0.333333333333333"},
        {2.0L / 3, "0.666666666666667", "0.666666666666667"},
        {100.0L, "100", "100"},
        {123456.7L, "123456.7", "123456.7"},
        {1e14L, "100000000000000", "100000000000000"},
        {999999999999999.0L, "999999999999999", "999999999999999"},
        {999999999999999.5L, "1E15", "1E015"},
        {1e15L, "1E15", "1E015"},
        {1e16L, "1E16", "1E016"},
        {123456789012345678.0L, "1.23456789012346E17", "1.23456789012346E017"},
        {0.99999999999999999L, "1", "1"},
        {1e-4L, "0.0001", "0.0001"},
        {0.000123456789012345678L, "0.000123456789012346", "0.000123456789012346"},
        {0.0000999999999999999L, "9.99999999999999E-5", "9.99999999999999E-005"},
        {1e-5L, "1E-5", "1E-005"},
        {1.5e-7L, "1.5E-7", "1.5E-007"},
        {-2.5e20L, "-2.5E20", "-2.5E020"},
        {1e100L, "1E100", "1E100"},
        {1e1000L, "1E1000", "1E1000"},
        {LDBL_MAX, "1.18973149535723E4932", "1.18973149535723E4932"},
        {LDBL_MIN, "3.36210314311209E-4932", "3.36210314311209E-4932"},
        {0.00012L, "0.00012", "0.00012"},
        {123.456L, "123.456", "123.456"},
        {-7e-300L, "-7E-300", "-7E-300"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Cell);
        EXPECT_EQ(FormatElement(C.X, 0), C.Cell) << C.Cell;
        EXPECT_EQ(FormatElement(C.X, 3), C.G) << C.G;
    }
    EXPECT_EQ(FormatElement(12.5L, 6), "12.5");
    EXPECT_EQ(FormatElement(1.5e-7L, 6), "1.5E-000007");
}

TEST_F(NumberText, FormatUsesTheSeparator) {
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatElement(1.5L, 0), "1,5");
    EXPECT_EQ(FormatElement(-1.5e-7L, 3), "-1,5E-007");
    EXPECT_EQ(FormatElement(0.25L, 3), "0,25");
    EXPECT_EQ(FormatElement(100.0L, 0), "100");
}

// The 16th digit alone decides, after exact rounding to 18 digits: ...4999
// at digits 16 to 19 becomes 500 at 18 digits and rounds up, though the
// exact remainder is below one half.
TEST_F(NumberText, FormatRoundsTwiceByTheSixteenthDigit) {
    EXPECT_EQ(FormatElement(1.2345678901234549999L, 0), "1.23456789012346");
    EXPECT_EQ(FormatElement(1.2345678901234544999L, 0), "1.23456789012345");
    EXPECT_EQ(FormatElement(0.00009999999999999994997L, 0), "0.0001");
    // Exact ties at the 18th digit go to even: ...499|5 -> ...500, ...498|5 -> ...498.
    EXPECT_EQ(FormatElement(1234567890123454995.0L, 0), "1.23456789012346E18");
    EXPECT_EQ(FormatElement(1234567890123454985.0L, 0), "1.23456789012345E18");
}

// The 18 digits come from the exact binary value: glibc's "%.17Le" is
// correctly rounded, so it gives the same 18 digits.
std::string ReferenceCellText(Element X) {
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.17Le", X);
    // Buf: [-]d.ddddddddddddddddde[+-]x
    std::string S = Buf;
    const bool Negative = S[0] == '-';
    if (Negative) S.erase(0, 1);
    std::string Digits = S.substr(0, 1) + S.substr(2, 17);
    int D = std::atoi(S.c_str() + S.find('e') + 1) + 1;
    // 16th digit, half up.
    std::string Q = Digits.substr(0, 15);
    if (Digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && Q[i] == '9')
            Q[i--] = '0';
        if (i < 0) {
            Q = "1" + Q.substr(0, 14);
            ++D;
        } else {
            ++Q[i];
        }
    }
    while (Q.size() > 1 && Q.back() == '0')
        Q.pop_back();
    std::string R = Negative ? "-" : "";
    if (D > 15 || D < -3) {
        R += Q[0];
        if (Q.size() > 1) R += "." + Q.substr(1);
        R += "E" + std::to_string(D - 1);
    } else if (D <= 0) {
        R += "0." + std::string(size_t(-D), '0') + Q;
    } else {
        std::string Whole = Q.substr(0, std::min<size_t>(Q.size(), size_t(D)));
        Whole.append(size_t(D) - Whole.size(), '0');
        R += Whole;
        if (Q.size() > size_t(D)) R += "." + Q.substr(size_t(D));
    }
    return R;
}

Element RandomElement(std::mt19937_64& Rng) {
    // Any sign, any exponent of the normal range, any significand.
    const uint64_t Significand = Rng() | (uint64_t(1) << 63);
    const int Exponent = int(Rng() % 32766) + 1;
    return std::ldexp(static_cast<Element>(Significand), Exponent - 16383 - 63) *
           ((Rng() & 1) ? -1 : 1);
}

TEST_F(NumberText, FormatMatchesExactDigits) {
    std::mt19937_64 Rng(20261215);
    for (int i = 0; i < 20000; ++i) {
        const Element X = RandomElement(Rng);
        ASSERT_EQ(FormatElement(X, 0), ReferenceCellText(X)) << i;
    }
    // Near powers of ten, where the digit count changes.
    for (int P = -4931; P <= 4932; ++P) {
        const Element X = std::strtold(("1e" + std::to_string(P)).c_str(), nullptr);
        for (Element Y : {X, std::nextafter(X, 0.0L), std::nextafter(X, LDBL_MAX)})
            ASSERT_EQ(FormatElement(Y, 0), ReferenceCellText(Y)) << P;
    }
}

TEST_F(NumberText, TextToElementExamples) {
    struct Case {
        const char* S;
        Element Value;
    };
    const Case Cases[] = {
        {"12", 12},
        {"-12.5", -12.5L},
        {"5.", 5},
        {".5", 0.5L},
        {".", 0},
        {"-.", -0.0L},
        {" 7 ", 7},
        {"1e5", 100000},
        {"1E", 1},
        {"1E+", 1},
        {"+3", 3},
        {"-0", -0.0L},
        {"1E-4999", 0},
        {"1e0000007", 1e7L},
        {"  2.50E-1  ", 0.25L},
        {"0E4999", 0},
        {"0.0001E4935", 1e4931L},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.S);
        Element V = 99;
        ASSERT_NO_THROW(V = TextToElement(C.S)) << C.S;
        EXPECT_TRUE(SameBits(V, C.Value)) << C.S;
    }
    EXPECT_TRUE(SameBits(TextToElement("1E4931"), std::strtold("1e4931", nullptr)));
}

TEST_F(NumberText, TextToElementFailures) {
    const char* Cases[] = {"",        "   ",        "-",          "+",    "1,5",  "1.5-2",
                           "-3-4",    "1.2.3",      "14.12.2003", "--5",  "1+",   "1E4933",
                           "1E-5000", "\t1",        "1 2",        "- 1",  "1e5x", "E5",
                           "1.5.",    "1E99999999", "abc",        "1E--1"};
    for (const char* S : Cases) {
        SCOPED_TRACE(S);
        try {
            TextToElement(S);
            ADD_FAILURE() << "accepted '" << S << "'";
        } catch (const EConvertError& E) {
            EXPECT_EQ(std::string(E.what()),
                      "'" + std::string(S) + "' is not a valid floating point value");
        }
    }
    try {
        TextToElement(std::string("1\0"
                                  "2",
                                  3));
        ADD_FAILURE();
    } catch (const EConvertError& E) {
        EXPECT_EQ(std::string(E.what(), std::strlen(E.what())), "'1");
    }
}

TEST_F(NumberText, TextToElementUsesTheSeparator) {
    SetDecimalSeparator(',');
    EXPECT_TRUE(SameBits(TextToElement("1,5"), 1.5L));
    EXPECT_THROW(TextToElement("1.5"), EConvertError);
    EXPECT_TRUE(SameBits(TextToElement("-,"), -0.0L));
}

// With the digits exact (up to 19) the result is the correctly rounded value,
// which glibc's strtold gives, at every scale, denormals included.
TEST_F(NumberText, TextToElementIsCorrectlyRounded) {
    std::mt19937_64 Rng(4242);
    for (int i = 0; i < 20000; ++i) {
        const int Digits = 1 + int(Rng() % 19);
        std::string Mantissa;
        for (int d = 0; d < Digits; ++d)
            Mantissa += char('0' + Rng() % 10);
        const int Point = int(Rng() % (Digits + 1));
        Mantissa.insert(size_t(Point), ".");
        const int Exponent = int(Rng() % 9990) - 4995;
        const std::string S = Mantissa + "E" + std::to_string(Exponent);
        const Element Reference = std::strtold(S.c_str(), nullptr);
        if (std::isinf(Reference)) {
            EXPECT_THROW(TextToElement(S), EConvertError) << S;
            continue;
        }
        Element V = 0;
        ASSERT_NO_THROW(V = TextToElement(S)) << S;
        ASSERT_TRUE(SameBits(V, Reference)) << S;
    }
    // Exact halfway cases round to even.
    for (const char* S : {"1000000000000000001E2", "1000000000000000004E3", "1000000000000000032E4",
                          "-1000000000000000128E5"}) {
        SCOPED_TRACE(S);
        EXPECT_TRUE(SameBits(TextToElement(S), std::strtold(S, nullptr))) << S;
    }
}

// The inputs closest to a rounding decision that 64-bit significands allow
// (found by a lattice search): N * 10^P within about 2^-65 of a half unit of
// the result, and elements whose digits 16 to 18 lie within about 2^-60 of
// 499.5, where the 18-digit rounding decides the 15 digits shown. Quick paths
// that are not exact enough go wrong here first.
TEST_F(NumberText, NearTiesAreDecidedExactly) {
    for (const char* S :
         {"11269076429644125704e-4951", "10398321593099339901e-4943", "14901686602421635081e-4000",
          "9334445677136603443e-1234", "17271416155720683130e-31", "10335268819871173361e28",
          "11632963020834154145e345", "11632696333955695538e4912"})
        EXPECT_TRUE(SameBits(TextToElement(S), std::strtold(S, nullptr))) << S;
    struct Case {
        int Exponent; // biased
        uint64_t Significand;
        const char* Cell;
    };
    const Case Cases[] = {
        {0x116a, 0xcf590cc82fe05af3ULL, "2.67172206123024E-3590"}, // just below
        {0x3487, 0x9518acb77b16ee14ULL, "1.7465856025364E-884"},   // just above
        {0x3f25, 0xc6281ece9ccaf345ULL, "3.67502062458044E-66"},   // below
        {0x3fdf, 0xa54b4f6f12d909daULL, "3.00668363369987E-10"},   // above
        {0x4081, 0x82fedcad9abec079ULL, "1.39298366990867E39"},    // above
        {0x4a0e, 0x8bb520eaf1d36e03ULL, "1.54970377363776E775"},   // above
        {0x7eca, 0xbfb4e4b18e95a209ULL, "1.70847027370112E4839"},  // above
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Cell);
        const Element X = std::ldexp(static_cast<Element>(C.Significand), C.Exponent - 16383 - 63);
        EXPECT_EQ(FormatElement(X, 0), C.Cell) << C.Cell;
    }
}

// Beyond 19 digits the whole number is gathered in the element format digit
// by digit; the scaling is then one rounding of the exact product.
TEST_F(NumberText, LongMantissasGatherDigitByDigit) {
    std::mt19937_64 Rng(77);
    for (int i = 0; i < 3000; ++i) {
        const int Digits = 20 + int(Rng() % 40);
        std::string Mantissa;
        Element N = 0;
        for (int d = 0; d < Digits; ++d) {
            const int Digit = int(Rng() % 10);
            Mantissa += char('0' + Digit);
            N = N * 10;
            N = N + Digit;
        }
        const int Exponent = int(Rng() % 600) - 300;
        char Whole[6000];
        std::snprintf(Whole, sizeof Whole, "%.0Lf", N);
        const Element Reference =
            std::strtold((std::string(Whole) + "e" + std::to_string(Exponent)).c_str(), nullptr);
        const std::string S = Mantissa + "e" + std::to_string(Exponent);
        ASSERT_TRUE(SameBits(TextToElement(S), Reference)) << S;
        ASSERT_TRUE(SameBits(TokenToElement(Mantissa), N)) << Mantissa;
    }
}

TEST_F(NumberText, TokenToElementExamples) {
    struct Case {
        const char* T;
        Element Value;
    };
    const Case Cases[] = {
        {"12", 12},    {"7", 7},        {"+3", 3},       {"-12.5", -12.5L},    {"5.", 5},
        {".5", 0.5L},  {"-.5", -0.5L},  {".", 0},        {"-.", -0.0L},        {"-", 0},
        {"+", 0},      {"1.5-2", 15},   {"-1.25+", 125}, {"14.12.2003", 1412}, {"-3-4", 3},
        {"12-34", 12}, {"1+", 1},       {"--5", 0},      {"+-1", 0},           {"1-2", 1},
        {"12+", 12},   {"1..", 1},      {"1.2.3", 12},   {"-1.5-2", 15},       {"-0", -0.0L},
        {"0.1", 0.1L}, {"-000", -0.0L},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.T);
        EXPECT_TRUE(SameBits(TokenToElement(C.T), C.Value)) << C.T;
    }
    // A dot alone ends in positive zero, a sign alone too.
    EXPECT_FALSE(std::signbit(TokenToElement("-")));
    // A fraction: the element nearest to p/q, not a quotient of two roundings.
    EXPECT_TRUE(SameBits(TokenToElement("1/3"), 1.0L / 3));
    EXPECT_TRUE(SameBits(TokenToElement("-1.5/4"), -0.375L));
    EXPECT_TRUE(SameBits(TokenToElement("1/10"), 0.1L));
    EXPECT_TRUE(SameBits(TokenToElement("3/-6"), -0.5L));
    EXPECT_THROW(TokenToElement("1/0"), EZeroDivide);
    EXPECT_THROW(TokenToElement("1E5000/3"), EOverflow);
}

// A token with an exponent is read as cell text with that exponent is: one
// rounding from the exact product. Beyond the range it overflows; below it
// goes to the denormals or to zero with its sign.
TEST_F(NumberText, TokenExponents) {
    for (const char* T : {"1.5E-007", "1E015", "-2.5e20", "9.99999999999999E-005", "1E4931",
                          "1E-4940", "-1E-4940", "0.000123E+17", "123456789012345678901E-30"})
        EXPECT_TRUE(SameBits(TokenToElement(T), TextToElement(T))) << T;
    const struct {
        const char* T;
        Element Value;
    } Cases[] = {
        {"1E-5000", 0},  {"-1E-5000", -0.0L}, {"0E99999999999999999999", 0},
        {"-0E5", -0.0L}, {"2E", 2},           {"2E-", 2},
        {"2e+", 2},      {"1E5x7", 100000},   {"1E-1-2", 0.1L},
        {"1.5-2E3", 15}, {"-.E5", 0},         {"1E-99999999999999999999999", 0},
    };
    for (const auto& C : Cases)
        EXPECT_TRUE(SameBits(TokenToElement(C.T), C.Value)) << C.T;
    for (const char* T : {"1E4933", "-1E5000", "1E99999999999999999999"})
        EXPECT_THROW(TokenToElement(T), EOverflow) << T;
    // The digits are gathered first: 4933 of them overflow whatever follows.
    EXPECT_THROW(TokenToElement(std::string(4933, '9') + "E-5000"), EOverflow);
    EXPECT_TRUE(SameBits(TokenToElement("0." + std::string(6000, '0') + "1E6001"), 1.0L));
}

TEST_F(NumberText, TokenToElementAgreesWithTextToElement) {
    SetDecimalSeparator(',');
    for (const char* T : {"0.1", "-123.456", "99999999999999999999.5",
                          "0.000000000000000000000000000001", "-.", "7."}) {
        SCOPED_TRACE(T);
        std::string Cell = T;
        for (char& C : Cell)
            if (C == '.') C = ',';
        EXPECT_TRUE(SameBits(TokenToElement(T), TextToElement(Cell))) << T;
    }
}

TEST_F(NumberText, LongDigitRuns) {
    // 4932 nines stay in range; 4933 overflow, leading zeros not counted.
    const std::string Nines4932(4932, '9');
    EXPECT_TRUE(std::isfinite(TokenToElement(Nines4932)));
    EXPECT_THROW(TokenToElement(Nines4932 + "9"), EOverflow);
    EXPECT_THROW(TextToElement(Nines4932 + "9"), EConvertError);
    EXPECT_NO_THROW(TokenToElement(std::string(10000, '0') + "1"));
    // Thousands of fraction digits scale far below the range: no failure.
    const std::string Tiny = "0." + std::string(100000, '0') + "1";
    EXPECT_TRUE(SameBits(TokenToElement(Tiny), 0.0L));
    EXPECT_TRUE(SameBits(TextToElement("-" + Tiny), -0.0L));
    EXPECT_TRUE(SameBits(TextToElement(Tiny + "E4999"), 0.0L));
    // A malformed token stops before its overflowing digits.
    EXPECT_TRUE(SameBits(TokenToElement("1-" + Nines4932 + "99"), 1.0L));
    const Element Big = TextToElement("1" + std::string(4000, '0') + "E-4000");
    EXPECT_TRUE(std::isfinite(Big));
}

// A number of at most 15 significant digits typed into a cell is shown again
// with the same digits, and reading that text gives the same element.
TEST_F(NumberText, FifteenDigitsSurviveWriteThenRead) {
    std::mt19937_64 Rng(15);
    for (int i = 0; i < 50000; ++i) {
        std::string Digits = std::to_string(Rng() % 1000000000000000ULL + 1);
        const int Exponent = int(Rng() % 9800) - 4900;
        std::string S = (Rng() & 1 ? "-" : "") + Digits.substr(0, 1) + "." + Digits.substr(1) +
                        "E" + std::to_string(Exponent);
        const Element X = TextToElement(S);
        if (X == 0 || std::fabs(X) < LDBL_MIN) continue;
        const std::string Text = FormatElement(X, 0);
        const Element Y = TextToElement(Text);
        ASSERT_TRUE(SameBits(X, Y)) << S << " -> " << Text;
        ASSERT_EQ(FormatElement(Y, 0), Text) << S;
        ASSERT_EQ(FormatElement(Y, 3).size() >= Text.size(), true);
    }
}

} // namespace
} // namespace tessarin
