/*
 * Works out the value of a number token, either gathered earlier in a TTokenValue or given whole
 * as a fraction p/q. In both cases the digits are taken as one whole number, the point only shifts
 * a power of ten, and the sign is applied last. Out is written only when there is a value to give.
 */
#include "text/TokenValue.h"

#include "base/Assert.h"
#include "text/ExactScale.h"

#include <string>

namespace tessarin::detail {

bool TTokenValue::TryValue(Element& Out) const {
    if (FDigits.Overflowed()) return false;
    const Element M = FDigits.Value();
    if (FShape.Broken()) {
        Out = M;
        return true;
    }
    if (FSigned && !FShape.Digit() && !FShape.Point()) {
        Out = 0; // a sign alone
        return true;
    }
    // For "2.5E-7" M is 25 and Power is -7 - 1 = -8.
    const int64_t Power = FExponent.Value() - FFraction; // 0 without an exponent
    Element R = 0;
    if (!ScaleByPowerOfTen(M, Power, R)) return false;
    // Negating the result, not the digits, lets a zero keep its minus sign.
    Out = FNegative ? -R : R;
    return true;
}

bool IsFractionToken(std::string_view Text, const TDecimalForm& Form) {
    const std::size_t Slash = Text.find('/');
    if (Slash == std::string_view::npos) return false;
    const std::string_view P = Text.substr(0, Slash), Q = Text.substr(Slash + 1);
    return !P.empty() && ScanDecimal(P, Form).Length == P.size() && !Q.empty() &&
           ScanDecimal(Q, Form).Length == Q.size();
}

TQuotient FractionValue(std::string_view Text, Element& Out, const TDecimalForm& Form) {
    TESSARIN_ASSERT(IsFractionToken(Text, Form));
    if (Text.size() > MaxFractionChars) return TQuotient::Undecided;
    const std::size_t Slash = Text.find('/');
    const TDecimalScan P = ScanDecimal(Text.substr(0, Slash), Form);
    const TDecimalScan Q = ScanDecimal(Text.substr(Slash + 1), Form);
    // Joining the digits drops the point, which the exponent makes up for: "1.5" becomes "15" with
    // exponent 0 - 1 = -1.
    const std::string PDigits = std::string(P.Whole) + std::string(P.Fraction);
    const std::string QDigits = std::string(Q.Whole) + std::string(Q.Fraction);
    Element R = 0;
    const TQuotient Verdict =
        NearestQuotient({PDigits, P.Exponent - int64_t(P.Fraction.size())},
                        {QDigits, Q.Exponent - int64_t(Q.Fraction.size())}, R);
    if (Verdict == TQuotient::Value) Out = P.Negative != Q.Negative ? -R : R;
    return Verdict;
}

} // namespace tessarin::detail
