// libFuzzer entry point for the exact analysis: any text is read as matrix
// text (Auto Size), taken as the grid shows it and analysed as tessarin-cli
// does. Every answer must come back or raise one of the analysis's own
// errors, and the answers must agree with each other.
#include "analysis/Analysis.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* Problem) {
    std::fprintf(stderr, "%s\n", Problem);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using namespace tessarin;
    TMatrix Read;
    Read.SetSize(1, 1, true);
    try {
        TMatrixTextReader Reader(Read, true);
        Reader.FeedText(std::string_view(reinterpret_cast<const char*>(Data), Size));
        Reader.Finish();
    } catch (const EError&) {
        return 0; // a number beyond the element range
    }
    TMatrix M;
    M.SetSize(std::max(1, Read.FCols), std::max(1, Read.FRows), true);
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r) {
            try {
                M.FData[c][r] = TextToElement(FormatElement(Read.FData[c][r], 0));
            } catch (const EError&) {
            }
        }
    try {
        TAnalysis A(M, CellTexts(M));
        const int Rank = A.Rank();
        if (Rank < 0 || Rank > std::min(M.FCols, M.FRows)) Fail("rank out of range");
        A.ReducedRowEchelon();
        if (!A.IsSquare()) return 0;
        if (A.IsSingular() != (Rank < M.FCols)) Fail("singular disagrees with the rank");
        if (A.IsSingular() != !A.Inverse()) Fail("inverse disagrees with the determinant");
        A.Adjoint();
        if ((A.ConditionNumber() == "infinity") != A.IsSingular()) Fail("condition number");
        const TTrustedDigits D = A.TrustedDigits();
        if (D.Det && (*D.Det < 0 || *D.Det > 15)) Fail("det digits out of range");
        if (D.Inv && (*D.Inv < 0 || *D.Inv > 15)) Fail("inv digits out of range");
        if (int(A.Eigenvalues().size()) != M.FCols) Fail("eigenvalue count");
    } catch (const EAnalysisLimit&) {
    }
    return 0;
}
