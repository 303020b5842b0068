// The exact analysis's check (FuzzChecks.h), apart from the text layer's so
// that a text target links neither FLINT nor Arb.
#include "FuzzChecks.h"

#include "analysis/Analysis.h"
#include "analysis/CertifiedRounding.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

#include <algorithm>
#include <string_view>

namespace tessarin::fuzz {

namespace {

bool DigitsInRange(const std::optional<int>& Digits) {
    return !Digits || (*Digits >= 0 && *Digits <= CertifiedDigits);
}

} // namespace

std::string CheckAnalysis(const uint8_t* Data, size_t Size) {
    TMatrix Read;
    Read.SetSize(1, 1, true);
    try {
        TMatrixTextReader Reader(Read, true);
        Reader.FeedText(std::string_view(reinterpret_cast<const char*>(Data), Size));
        Reader.Finish();
    } catch (const EError&) {
        return ""; // a number beyond the element range
    }
    // The matrix as the grid shows it: each element through its cell text.
    TMatrix M;
    M.SetSize(std::max(1, Read.FCols), std::max(1, Read.FRows), true);
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r) {
            try {
                M.FData[c][r] = TextToElement(FormatElement(Read.FData[c][r], 0));
            } catch (const EError&) {
                // A cell that does not read back stays 0, as an empty one.
            }
        }
    try {
        TAnalysis A(M, CellTexts(M));
        const int Rank = A.Rank();
        if (Rank < 0 || Rank > std::min(M.FCols, M.FRows)) return "rank out of range";
        A.ReducedRowEchelon();
        if (!A.IsSquare()) return "";
        if (A.IsSingular() != (Rank < M.FCols)) return "singular disagrees with the rank";
        if (A.IsSingular() != !A.Inverse()) return "inverse disagrees with the determinant";
        A.Adjoint();
        if ((A.ConditionNumber() == "infinity") != A.IsSingular()) return "condition number";
        const TTrustedDigits D = A.TrustedDigits();
        if (!DigitsInRange(D.Det)) return "det digits out of range";
        if (!DigitsInRange(D.Inv)) return "inv digits out of range";
        if (static_cast<int>(A.Eigenvalues().size()) != M.FCols) return "eigenvalue count";
    } catch (const EAnalysisLimit&) {
        // Beyond what the analysis takes on: its own message, no answer.
    }
    return "";
}

} // namespace tessarin::fuzz
