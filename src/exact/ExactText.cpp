/*
 * Turns scanned decimals and fractions into exact rationals without passing through floating
 * point. ExactNumberOfText trims the text, splits it at a slash if fractions are allowed, and
 * hands each scan to DecimalValue, which checks the size before building any integer. Text of the
 * wrong shape gives an empty result, while a number too large to take raises EExactLimit.
 * ExactMatrixOfTexts turns the empty result into an error naming the text.
 */
#include "exact/ExactText.h"

#include "base/Errors.h"
#include "exact/ExactLimits.h"
#include "exact/Flint.h"
#include "exact/Rational.h"

#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

// The exact value of a decimal the text layer scanned.
TExactNumber DecimalValue(const detail::TDecimalScan& S) {
    const uint64_t Digits = S.Whole.size() + S.Fraction.size();
    // The power of ten: the exponent less the digits after the point. The
    // exponent reader saturates long before an int64 could overflow.
    const int64_t Scale = S.Exponent - int64_t(S.Fraction.size());
    const uint64_t Magnitude = Scale < 0 ? uint64_t(-Scale) : uint64_t(Scale);
    // Checked before the digits are copied or a power of ten is built, so a short text with a huge
    // exponent costs nothing. "0.1" counts 2 digits plus a power of 1, making 3.
    if (Digits + Magnitude > MaxExactTextDigits || S.ExponentDigits > 20)
        throw EExactLimit("The number has more than " + std::to_string(MaxExactTextDigits) +
                          " digits");
    // Whole and fraction digits join into one integer and Scale puts the point back: "-1.5"
    // becomes 15, then -15, times 10^-1, which is -3/2.
    std::string All;
    All.reserve(Digits + 1);
    All.append(S.Whole);
    All.append(S.Fraction);
    flint::TFmpz N;
    if (!All.empty()) fmpz_set_str(N, All.c_str(), 10); // "." alone is 0
    if (S.Negative) fmpz_neg(N, N);
    flint::TFmpq Q;
    ScaledByPowerOfTen(Q, N, long(Scale));
    return TExactFlint::Number(Q);
}

// The text without the blanks Form allows around it.
std::string_view Trimmed(std::string_view Text, const TExactTextForm& Form) {
    if (!Form.Blanks) return Text;
    const std::size_t First = Text.find_first_not_of(' ');
    // Text of blanks alone must stop here, as substr would throw for a start of npos.
    if (First == std::string_view::npos) return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

// Where p ends and q begins, when Text is p/q: the slash after a whole
// decimal, and a whole decimal after it.
struct TFractionParts {
    detail::TDecimalScan P;
    detail::TDecimalScan Q;
};

std::optional<TFractionParts> FractionParts(std::string_view Text, const TExactTextForm& Form) {
    const detail::TDecimalScan P = detail::ScanDecimal(Text, Form.Decimal);
    // The length test comes before Text[P.Length], which would otherwise read past the end when
    // the decimal fills the text.
    if (P.Length == 0 || P.Length >= Text.size() || Text[P.Length] != '/') return std::nullopt;
    const std::string_view Rest = Text.substr(P.Length + 1);
    const detail::TDecimalScan Q = detail::ScanDecimal(Rest, Form.Decimal);
    // The second decimal must use up the rest: in "1/2/3" it covers 1 of the 3 characters of
    // "2/3", so the text is refused.
    if (Q.Length == 0 || Q.Length != Rest.size()) return std::nullopt;
    return TFractionParts{P, Q};
}

} // namespace

TExactTextForm CellTextForm(char Point) {
    TExactTextForm Form;
    Form.Decimal.Point = Point;
    Form.Decimal.PointAlone = true;
    Form.Decimal.BareMark = true;
    Form.Blanks = true;
    return Form;
}

bool IsFractionShape(std::string_view Text, const TExactTextForm& Form) {
    // No value is computed, so neither a zero divisor nor the digit limit matters here.
    return Form.Fractions && FractionParts(Trimmed(Text, Form), Form).has_value();
}

std::optional<TExactNumber> ExactNumberOfText(std::string_view Text, const TExactTextForm& Form) {
    Text = Trimmed(Text, Form);
    // A slash commits the text to being a fraction; there is no falling back to a plain decimal.
    if (Form.Fractions && Text.find('/') != std::string_view::npos) {
        const std::optional<TFractionParts> Parts = FractionParts(Text, Form);
        if (!Parts) return std::nullopt;
        // The divisor is valued first, so a zero one, "-0" included, ends the reading before p is
        // computed or divided.
        const TExactNumber Q = DecimalValue(Parts->Q);
        if (Q.IsZero()) return std::nullopt;
        return DecimalValue(Parts->P) / Q;
    }
    const detail::TDecimalScan S = detail::ScanDecimal(Text, Form.Decimal);
    // A scan that stops early means trailing text, as when "1,5" is read with "." as the point.
    if (S.Length == 0 || S.Length != Text.size()) return std::nullopt;
    return DecimalValue(S);
}

TExactMatrix ExactMatrixOfTexts(int Rows, int Cols, const std::vector<std::string>& Texts) {
    // Widened before multiplying, so the product cannot overflow int.
    if (Texts.size() != size_t(Rows) * size_t(Cols))
        throw EError("A " + std::to_string(Rows) + " x " + std::to_string(Cols) + " matrix needs " +
                     std::to_string(size_t(Rows) * size_t(Cols)) + " numbers");
    TExactMatrix M = TExactMatrix::Zero(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const std::string& Text = Texts[size_t(r) * size_t(Cols) + size_t(c)];
            const std::optional<TExactNumber> X = ExactNumberOfText(Text);
            if (!X) throw EError("'" + Text + "' is not a number");
            M.Set(r, c, *X);
        }
    return M;
}

} // namespace tessarin
