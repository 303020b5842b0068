// PLU, LDL^*, Cholesky and QR over complex and radical entries: each
// factorization multiplied back exactly, its factors' shapes checked, a few
// known factors, and the refusals.
#include "exact/ExactFactorizations.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"

#include "ExactRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tessarin {
namespace {

using exact_rows::M;
using exact_rows::Refusal;
using exact_rows::Shown;

// The entry (r, c) of L that breaks "lower triangular" (with ones on the
// diagonal when Unit), or "" when none does.
std::string NotLower(const TExactMatrix& L, bool Unit) {
    // Scans row by row and returns the first offending entry. With Unit false the diagonal goes
    // unchecked, so a matrix that passes together with its transpose is diagonal.
    for (int r = 0; r < L.Rows(); ++r)
        for (int c = 0; c < L.Cols(); ++c)
            if ((c > r && !L.At(r, c).IsZero()) ||
                (Unit && c == r && !(L.At(r, c) == TExactNumber(1))))
                return "(" + std::to_string(r) + ", " + std::to_string(c) + ") = " + L.Text(r, c);
    return "";
}

// The same of a diagonal that must be real and positive.
std::string NotPositiveDiagonal(const TExactMatrix& L) {
    // IsReal is tested first so that Sign is asked of real entries alone.
    for (int k = 0; k < std::min(L.Rows(), L.Cols()); ++k)
        if (!L.At(k, k).IsReal() || L.At(k, k).Sign() <= 0)
            return "(" + std::to_string(k) + ", " + std::to_string(k) + ") = " + L.Text(k, k);
    return "";
}

TEST(ExactPlu, MultipliesBackWithEchelonUAndUnitLowerL) {
    const char* Cases[] = {
        "0 i / 2 3",
        "1+i 2 / 3 4-i",
        "sqrt(2) 1 1 / 2 sqrt(2) 1 / 1 1 i",
        // A zero column and a zero row: the pivots step past them.
        "0 1 i / 0 2 2i / 0 3 1",
        "1 sqrt(3) / i 0 / 2 1", // more rows than columns
        "0 0 sqrt(2) / 0 1+i 0", // more columns than rows
        "1 2 / 3 4",
        "",
    };
    for (const char* Text : Cases) {
        SCOPED_TRACE(Text);
        const TExactMatrix A = M(Text);
        const TExactPlu F = ExactPlu(A);
        // The permutation stands on A's side: P*A = L*U, not A = P*L*U. Comparing texts makes a
        // failure print both sides in full.
        EXPECT_EQ(Shown(F.P * A), Shown(F.L * F.U));
        EXPECT_EQ(NotLower(F.L, true), "");
        // Row echelon: each row's first nonzero entry right of the one above.
        int Lead = -1;
        for (int r = 0; r < F.U.Rows(); ++r) {
            int c = 0;
            while (c < F.U.Cols() && F.U.At(r, c).IsZero())
                ++c;
            if (c == F.U.Cols()) Lead = F.U.Cols();
            // For "0 1 i / 0 2 2i / 0 3 1", U is "0 1 i / 0 0 1-3i / 0 0 0" and c runs 1, 2, 3. A
            // zero row gives c == Cols and passes, but it leaves Lead there, so a nonzero row
            // below it fails: zero rows must come last.
            EXPECT_TRUE(c > Lead || c == F.U.Cols()) << Shown(F.U);
            Lead = c;
        }
        // Without this a P that drops a row could still satisfy P*A = L*U, for instance P and U
        // both zero.
        EXPECT_EQ(Shown(F.P * F.P.Transposed()), Shown(TExactMatrix::Unit(A.Rows())));
    }
}

TEST(ExactPlu, PivotIsTheFirstNonzeroEntry) {
    // Column 0 holds 0 and then 2, so the rows are swapped to make 2 the pivot. The entry below it
    // is then already 0, which leaves L the identity.
    const TExactPlu F = ExactPlu(M("0 i / 2 3"));
    EXPECT_EQ(Shown(F.P), "0 1 / 1 0");
    EXPECT_EQ(Shown(F.L), "1 0 / 0 1");
    EXPECT_EQ(Shown(F.U), "2 3 / 0 i");
}

TEST(ExactLdlAndCholesky, MultiplyBack) {
    struct TCase {
        const char* A;
        bool Definite;
    };
    const TCase Cases[] = {
        {"2 i / -i 2", true},
        {"4 1+i 0 / 1-i 3 i / 0 -i 2", true},
        {"2 sqrt(2) / sqrt(2) 3", true},
        {"3 1+sqrt(2)*i / 1-sqrt(2)*i 2", true},
        {"4 2 / 2 3", true},
        // Indefinite, and singular with its zero pivot last: LDL^* only.
        {"1 2i / -2i 1", false},
        {"1 i / -i 1", false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.A);
        const TExactMatrix A = M(C.A);
        const TExactLdl F = ExactLdl(A);
        // The conjugate matters: for "2 i / -i 2" the plain transpose would give 2 * (-i/2) = -i
        // at (0, 1) instead of i.
        EXPECT_EQ(Shown(F.L * F.D * ConjugateTransposed(F.L)), Shown(A));
        EXPECT_EQ(NotLower(F.L, true), "");
        EXPECT_EQ(NotLower(F.D, false) + NotLower(F.D.Transposed(), false), "");
        // Real, but of either sign: "1 2i / -2i 1" has pivots 1 and 1 - 4 = -3, and "1 i / -i 1"
        // has 1 and 0. That last zero is harmless because no entry below it has to be divided by
        // it.
        for (int k = 0; k < F.D.Rows(); ++k)
            EXPECT_TRUE(F.D.At(k, k).IsReal()) << Shown(F.D);
        if (!C.Definite) {
            EXPECT_EQ(Refusal([&] { (void)ExactCholesky(A); }), "Matrix is not positive definite");
            continue;
        }
        const TExactMatrix L = ExactCholesky(A);
        EXPECT_EQ(Shown(L * ConjugateTransposed(L)), Shown(A));
        EXPECT_EQ(NotLower(L, false), "");
        // A real positive diagonal makes the factor unique. Without it, a column of L multiplied
        // by -1 or i would still multiply back to A.
        EXPECT_EQ(NotPositiveDiagonal(L), "");
    }
}

TEST(ExactLdlAndCholesky, KnownFactorsInClosedForm) {
    // The multiplier is -i/2, and the second pivot is 2 - 2 * |i/2|^2 = 3/2.
    const TExactLdl F = ExactLdl(M("2 i / -i 2"));
    EXPECT_EQ(Shown(F.L), "1 0 / -1/2i 1");
    EXPECT_EQ(Shown(F.D), "2 0 / 0 3/2");
    EXPECT_EQ(Shown(ExactCholesky(M("4 2 / 2 3"))), "2 0 / 1 sqrt(2)");
    // This is the L above with its columns scaled by the square roots of D: -i/2 * sqrt(2) prints
    // as -sqrt(-2)/2, and sqrt(3/2) as sqrt(6)/2.
    EXPECT_EQ(Shown(ExactCholesky(M("2 i / -i 2"))), "sqrt(2) 0 / -sqrt(-2)/2 sqrt(6)/2");
}

TEST(ExactQr, MultipliesBackWithOrthonormalQ) {
    const char* Cases[] = {
        "1 / i", "1 i / i 2 / 0 1", "sqrt(2) 1 / 1 sqrt(2)", "1+i 2 0 / 0 1 i / 1 0 1", "3 / 4",
    };
    for (const char* Text : Cases) {
        SCOPED_TRACE(Text);
        const TExactMatrix A = M(Text);
        const TExactQr F = ExactQr(A);
        EXPECT_EQ(Shown(F.Q * F.R), Shown(A));
        // Q has as many columns as A, so for a tall A such as "1 / i" the product in this order is
        // the identity, while Q * Q^* is not.
        EXPECT_EQ(Shown(ConjugateTransposed(F.Q) * F.Q), Shown(TExactMatrix::Unit(A.Cols())));
        EXPECT_EQ(NotLower(F.R.Transposed(), false), "");
        EXPECT_EQ(NotPositiveDiagonal(F.R), "");
    }
    // The column's length is sqrt(1 + |i|^2) = sqrt(2). A product without conjugation would give 1
    // + i^2 = 0 and leave nothing to divide by.
    const TExactQr F = ExactQr(M("1 / i"));
    EXPECT_EQ(Shown(F.Q), "sqrt(2)/2 / sqrt(-2)/2");
    EXPECT_EQ(Shown(F.R), "sqrt(2)");
}

TEST(ExactPower, AgreesWithRepeatedProducts) {
    const char* Cases[] = {"1 i / 0 1", "sqrt(2) 1 / 1 i", "0 i / i 0", "1+i 2 / 3 4-i"};
    for (const char* Text : Cases) {
        SCOPED_TRACE(Text);
        const TExactMatrix A = M(Text);
        // Dereferenced unchecked, and the running products start from Unit(2), so a new case must
        // be an invertible 2 by 2 matrix.
        const TExactMatrix Inverse = *A.Inverse();
        TExactMatrix Product = TExactMatrix::Unit(2), InverseProduct = TExactMatrix::Unit(2);
        // At the top of each pass Product is A^k and InverseProduct is A^-k, so the
        // multiplications must follow the comparisons. The pass k = 0 expects the identity from
        // both calls.
        for (int k = 0; k <= 7; ++k) {
            EXPECT_EQ(Shown(*ExactPower(A, k)), Shown(Product)) << k;
            EXPECT_EQ(Shown(*ExactPower(A, -k)), Shown(InverseProduct)) << -k;
            Product = Product * A;
            InverseProduct = InverseProduct * Inverse;
        }
    }
    // The square of this matrix is -I and its fourth power I; 1001 = 4 * 250 + 1, so the matrix
    // itself comes back.
    EXPECT_EQ(Shown(*ExactPower(M("0 i / i 0"), 1001)), "0 i / i 0");
    // The determinant is -1 - i^2 = 0, so a negative power has no value and comes back empty
    // rather than as a refusal.
    EXPECT_FALSE(ExactPower(M("1 i / i -1"), -1).has_value());
    // rfind from position 0 returns 0 just when the message starts with this text, which leaves
    // the size that follows it unpinned.
    EXPECT_EQ(Refusal([] {
                  (void)ExactPower(M("9+9i 9 / 9 9-9i"), 1000000);
              }).rfind("The power is too large for exact answers (about ", 0),
              0U);
}

TEST(ExactFactorizations, Refusals) {
    struct TCase {
        std::function<void()> Work;
        const char* Message;
    };
    // The wording depends on the entries: "1 i / i 1" is symmetric yet not Hermitian, while the
    // real "1 sqrt(2) / 1 1" is told it must be symmetric. "0 i / -i 1" is Hermitian, but its
    // first pivot is 0 with -i below it, and no multiplier of 0 gives -i.
    const TCase Cases[] = {
        {[] { (void)ExactLdl(M("1 i / i 1")); }, "Matrix must be Hermitian"},
        {[] { (void)ExactLdl(M("1 sqrt(2) / 1 1")); }, "Matrix must be symmetric"},
        {[] { (void)ExactCholesky(M("1 i / 1 i")); }, "Matrix must be Hermitian"},
        {[] { (void)ExactLdl(M("0 i / -i 1")); },
         "Matrix has no LDLT factorization without pivoting"},
        {[] { (void)ExactCholesky(M("0 i / -i 1")); }, "Matrix is not positive definite"},
        {[] { (void)ExactCholesky(M("-2 i / -i -2")); }, "Matrix is not positive definite"},
        {[] { (void)ExactLdl(M("1 i 0 / 0 1 1")); },
         "Matrix must be square to calculate LDLT factorization"},
        {[] { (void)ExactCholesky(M("1 i")); },
         "Matrix must be square to calculate Cholesky factorization"},
        {[] { (void)ExactQr(M("1 i / i -1")); }, "Matrix columns are linearly dependent"},
        {[] { (void)ExactQr(M("1 i")); }, "Matrix columns are linearly dependent"},
        {[] { (void)ExactPower(M("1 i"), 2); }, "Matrix must be square to calculate powers"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Refusal(C.Work), C.Message);
    // Past the order the forms keep, refused before Calcium starts.
    const TExactMatrix Large = TExactMatrix::Unit(MaxExactFormOrder + 1) * M("i").At(0, 0);
    // If nothing is raised, Refusal returns "no refusal", which lacks this text, so the check
    // fails then too.
    EXPECT_NE(
        Refusal([&] { (void)ExactPlu(Large); }).find("The PLU factorization is found exactly"),
        std::string::npos);
}

} // namespace
} // namespace tessarin
