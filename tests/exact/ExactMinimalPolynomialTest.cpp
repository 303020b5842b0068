// The minimal polynomial over complex and radical entries: known
// coefficients, and m(A) = 0 checked exactly.
#include "exact/ExactMinimalPolynomial.h"

#include "exact/ExactText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

TEST(MinimalCoefficients, KnownPolynomialsThatAnnihilate) {
    struct TCase {
        int N;
        std::vector<std::string> A;
        const char* Coefficients;
    };
    const TCase Cases[] = {
        {2, {"i", "0", "0", "i"}, "1 -i"},
        {2, {"sqrt(2)", "1", "0", "sqrt(2)"}, "1 -2*sqrt(2) 2"},
        {2, {"1", "i", "-i", "1"}, "1 -2 0"},
        // A repeated eigenvalue whose block has size 1: degree 2, not 3.
        {3, {"i", "0", "0", "0", "i", "0", "0", "0", "2"}, "1 -2-i 2i"},
        {3,
         {"sqrt(3)", "1", "0", "0", "sqrt(3)", "1", "0", "0", "sqrt(3)"},
         "1 -3*sqrt(3) 9 -3*sqrt(3)"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Coefficients);
        const TExactMatrix A = ExactMatrixOfTexts(C.N, C.N, C.A);
        const std::vector<TExactNumber> M = MinimalCoefficients(A);
        std::string Text;
        for (const TExactNumber& X : M)
            Text += (Text.empty() ? "" : " ") + X.Text();
        EXPECT_EQ(Text, C.Coefficients);
        // Horner: m(A) = (...(A + c1) A + c2)... = 0.
        TExactMatrix Value = TExactMatrix::Zero(C.N, C.N);
        for (const TExactNumber& X : M)
            Value = Value * A + TExactMatrix::Unit(C.N) * X;
        EXPECT_TRUE(Value == TExactMatrix::Zero(C.N, C.N));
    }
}

TEST(MinimalCoefficients, SquareOnly) {
    EXPECT_THROW((void)MinimalCoefficients(ExactMatrixOfTexts(1, 2, {"1", "i"})), EMatrixError);
}

} // namespace
} // namespace tessarin
