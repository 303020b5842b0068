// Number text to exact values: every digit as written, one fraction p/q.
#include "exact/ExactText.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

// The reading as text: the exact value, or "not a number", or "limit".
std::string Reading(const std::string& Text, const TExactTextForm& Form = {}) {
    // Text that is no number comes back as an empty optional, while a value past the limits comes
    // as EExactLimit. Both become plain strings here, so one table column can hold all three
    // outcomes. Any other exception escapes and fails the test.
    try {
        const std::optional<TExactNumber> X = ExactNumberOfText(Text, Form);
        return X ? X->Text() : "not a number";
    } catch (const EExactLimit&) {
        return "limit";
    }
}

TEST(ExactText, DecimalsAndFractions) {
    // The expected text is in lowest terms with the sign in front. For "-1.5/4" the value is
    // -15/10 over 4, that is -15/40, which reduces to -3/8.
    struct TCase {
        const char* Text;
        const char* Exact;
    } Cases[] = {
        {"12345678901234567890", "12345678901234567890"},
        {"0.1", "1/10"},
        {"-2.5E20", "-250000000000000000000"},
        {"+.5", "1/2"},
        {"7.", "7"},
        {"1e-3", "1/1000"},
        {"1E+3", "1000"},
        {"-1.5/4", "-3/8"},
        {"1E3/7", "1000/7"},
        {"3/-6", "-1/2"},
        {"-3/-6", "1/2"},
        {"+3/4", "3/4"},
        {"0/5", "0"},
        {"0.5/0.25", "2"},
        {"1E5000/1E4999", "10"},
        // Not numbers: the bad input and its neighbours.
        {"1/0", "not a number"},
        {"0/0", "not a number"},
        {"1/-0", "not a number"},
        {"1/0.0E7", "not a number"},
        {"1//2", "not a number"},
        {"/3", "not a number"},
        {"3/", "not a number"},
        {"1/2/3", "not a number"},
        {"1 /2", "not a number"},
        {"1,5", "not a number"},
        {".", "not a number"},
        {"1E", "not a number"},
        {"E5", "not a number"},
        {"--1", "not a number"},
        {"1.2.3", "not a number"},
        {"", "not a number"},
        {"k", "not a number"},
        {"sqrt(2)", "not a number"},
        {"3+4i", "not a number"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const TCase& C : Cases)
        EXPECT_EQ(Reading(C.Text), C.Exact) << C.Text;
}

TEST(ExactText, CellTextForm) {
    // The grid's cell text: blanks around, its separator, "." alone and a
    // bare exponent mark as TextToElement has them.
    struct TCase {
        const char* Text;
        // The decimal separator the row is read with; "1.5" is refused where it is a comma.
        char Point;
        const char* Exact;
    } Cases[] = {
        {" 7 ", '.', "7"},     {"1,5", ',', "3/2"},     {"1.5", ',', "not a number"},
        {"-.", '.', "0"},      {"1E", '.', "1"},        {"2E-", '.', "2"},
        {" 1/3 ", '.', "1/3"}, {"-1,5/4", ',', "-3/8"}, {"1 / 3", '.', "not a number"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Reading(C.Text, CellTextForm(C.Point)), C.Exact) << C.Text;
    // Only the shape counts here: 1/0 has the shape of a fraction though it has no value, while a
    // second slash breaks the shape.
    EXPECT_TRUE(IsFractionShape(" 1/0 ", CellTextForm('.')));
    EXPECT_FALSE(IsFractionShape("1/0/", CellTextForm('.')));
    TExactTextForm NoFractions;
    NoFractions.Fractions = false;
    EXPECT_EQ(Reading("1/3", NoFractions), "not a number");
}

TEST(ExactText, LongNumbersStopAtTheLimitNotBefore) {
    // Exactly as many digits as allowed; one more, alone or as a denominator, must be refused.
    const std::string Long(MaxExactTextDigits, '7');
    EXPECT_EQ(Reading(Long), Long);
    EXPECT_EQ(Reading(Long + "7"), "limit");
    EXPECT_EQ(Reading("1/" + Long + "7"), "limit");
    // 10^-(Max-1) has the denominator 1 followed by Max-1 zeros, which is Max digits; "1/" adds
    // the two characters.
    EXPECT_EQ(Reading("1E-" + std::to_string(MaxExactTextDigits - 1)).size(),
              MaxExactTextDigits + 2); // "1/1000..."
    // One power further the denominator needs Max+1 digits.
    EXPECT_EQ(Reading("1E-" + std::to_string(MaxExactTextDigits)), "limit");
    // This exponent does not fit a 64-bit integer, so it must end as a limit and not wrap round to
    // a small power.
    EXPECT_EQ(Reading("1E99999999999999999999999"), "limit");
    EXPECT_EQ(Reading(std::string(1000000, '9') + "/3"), "limit");
}

TEST(ExactText, TextsOfTheAnalysis) {
    // Normal form with any one-character separator, fractions as above.
    flint::TFmpq X;
    NormalFormToRational(X, "1,5");
    EXPECT_EQ(RationalText(X), "3/2");
    ExactTextToRational(X, "-1.5/4");
    EXPECT_EQ(RationalText(X), "-3/8");
    // These readers report bad text by throwing EError, not by an empty result.
    EXPECT_THROW(ExactTextToRational(X, "1/0"), EError);
    EXPECT_THROW(NormalFormToRational(X, "1.2.3"), EError);
}

} // namespace
} // namespace tessarin
