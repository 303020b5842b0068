#include "analysis/ShownDigits.h"

#include "analysis/DecimalRounding.h"
#include "analysis/ExactValue.h"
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

// "1.6E13": the 15-digit condition number rounded again to 2 digits (a
// figure to read, not to compute with).
std::string ShortCondition(const std::string& Condition) {
    flint::TFmpq Value;
    NormalFormToRational(Value, Condition);
    TDecimal D;
    RoundSignificant(D, Value, 2);
    return DecimalText(D, 2);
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
            return std::string("The matrix is singular: its exact determinant is 0. The result "
                               "shown comes from rounding.");
        }
        const std::optional<int> Digits = A.CorrectDigitsOf(Command, Shown);
        if (!Digits || *Digits >= TrustedDigitsWanted) return std::nullopt;
        std::string Text =
            std::string(CommandName(Command)) + ": " +
            (*Digits == 0 ? std::string("none") : "only " + std::to_string(*Digits)) + " of the " +
            std::to_string(ShownDigits) + " digits shown " +
            (*Digits == 1 || *Digits == 0 ? "is" : "are") + " correct";
        if (!Singular) Text += " (condition number " + ShortCondition(A.ConditionNumber()) + ")";
        return Text + ".";
    } catch (const EAnalysisLimit&) {
        return std::nullopt;
    }
}

} // namespace tessarin
