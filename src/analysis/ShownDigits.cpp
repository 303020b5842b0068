#include "analysis/ShownDigits.h"

#include "analysis/CertifiedRounding.h"
#include "analysis/ConditionNumber.h"
#include "analysis/DecimalRounding.h"
#include "analysis/ExactValue.h"
#include "base/Assert.h"
#include "exact/ExactDomain.h"
#include "exact/ExactLimits.h"
#include "text/NumberText.h"

namespace tessarin {

namespace {

const char* CommandName(TAnalysis::TCommand Command) {
    switch (Command) {
    case TAnalysis::TCommand::Det:
        return "Det";
    case TAnalysis::TCommand::Adj:
        return "Adj";
    case TAnalysis::TCommand::Inv:
        return "Inv";
    }
    return "";
}

const char SingularWarning[] =
    "The matrix is singular: its exact determinant is 0. The result shown comes from rounding.";

// "1.6E13": the 15-digit condition number rounded again to 2 digits (a
// figure to read, not to compute with).
std::string ShortCondition(const std::string& Condition) {
    flint::TFmpq Value;
    NormalFormToRational(Value, Condition);
    TDecimal D;
    RoundSignificant(D, Value, 2);
    return DecimalText(D, 2);
}

// The warning for Digits correct digits, when fewer than wanted; Condition
// the 15-digit condition number, empty when there is none to give.
std::optional<std::string> DigitsWarning(TAnalysis::TCommand Command, int Digits,
                                         const std::optional<std::string>& Condition) {
    if (Digits >= TrustedDigitsWanted) return std::nullopt;
    std::string Text = std::string(CommandName(Command)) + ": " +
                       (Digits == 0 ? std::string("none") : "only " + std::to_string(Digits)) +
                       " of the " + std::to_string(ShownDigits) + " digits shown " +
                       (Digits == 1 || Digits == 0 ? "is" : "are") + " correct";
    if (Condition) Text += " (condition number " + ShortCondition(*Condition) + ")";
    return Text + ".";
}

} // namespace

std::optional<std::string> ShownDigitsWarning(TAnalysis::TCommand Command, const TMatrix& Read,
                                              const std::vector<std::string>& Texts,
                                              const TMatrix& Shown,
                                              const std::function<void()>& Poll) {
    try {
        TAnalysis A(Read, Texts, Poll);
        if (!A.IsSquare()) return std::nullopt;
        const bool Singular = A.IsSingular();
        const bool GaveNumber = Command == TAnalysis::TCommand::Inv ||
                                (Command == TAnalysis::TCommand::Det && Shown.FData[0][0] != 0);
        if (Singular && Command != TAnalysis::TCommand::Adj) {
            if (!GaveNumber) return std::nullopt;
            return std::string(SingularWarning);
        }
        const std::optional<int> Digits = A.CorrectDigitsOf(Command, Shown);
        if (!Digits || *Digits >= TrustedDigitsWanted) return std::nullopt;
        return DigitsWarning(Command, *Digits,
                             Singular ? std::nullopt
                                      : std::optional<std::string>(A.ConditionNumber()));
    } catch (const EAnalysisLimit&) {
        return std::nullopt;
    }
}

std::optional<std::string> ShownDigitsWarning(TAnalysis::TCommand Command,
                                              const TExactMatrix& Input, const TExactMatrix& Result,
                                              const TMatrix& Shown,
                                              const std::function<void()>& Poll) {
    TESSARIN_ASSERT(Result.Rows() == Shown.FRows && Result.Cols() == Shown.FCols);
    TESSARIN_ASSERT(Input.Rows() == Input.Cols());
    // A non-real entry has no 80-bit value (the calculator read it as 0, and
    // its note says so): Shown is then the answer for another matrix.
    const bool RealInput =
        Input.Domain() == TExactDomain::Rational || Input.Domain() == TExactDomain::RealAlgebraic;
    if (Command == TAnalysis::TCommand::Det && Result.At(0, 0).IsZero()) {
        if (Shown.FData[0][0] == 0 || !RealInput) return std::nullopt;
        return std::string(SingularWarning);
    }
    // The digits are counted against fractions only; a radical or complex
    // answer has no rational entries to hold them against.
    if (Input.Domain() != TExactDomain::Rational || Result.Domain() != TExactDomain::Rational)
        return std::nullopt;
    const int Digits = FewestCorrectDigits(TExactFlint::Rational(Result), Shown, Poll);
    if (Digits >= TrustedDigitsWanted) return std::nullopt;
    std::optional<std::string> Condition;
    try {
        const std::optional<TExactMatrix> Inverse =
            Command == TAnalysis::TCommand::Inv ? Result : Input.Inverse();
        if (Inverse) {
            flint::TFmpq Norm;
            OneNormCondition(Norm, TExactFlint::Rational(Input), TExactFlint::Rational(*Inverse),
                             Poll);
            TDecimal Rounded;
            RoundSignificant(Rounded, Norm, CertifiedDigits);
            Condition = DecimalText(Rounded, CertifiedDigits);
        }
    } catch (const EExactLimit&) {
        // No figure to give: the digits are still worth the warning.
    }
    return DigitsWarning(Command, Digits, Condition);
}

} // namespace tessarin
