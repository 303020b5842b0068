// The Jordan form, the orthogonal diagonalization and Gram-Schmidt: known
// answers, and each answer's defining identity checked exactly.
#include "exact/MatrixForms.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"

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

TEST(JordanForm, KnownFormsAndTheirTransformations) {
    struct TCase {
        const char* A;
        const char* J;
    };
    const TCase Cases[] = {
        {"2 -1 1 / 0 3 -1 / 2 1 3", "2 1 0 / 0 2 0 / 0 0 4"},
        // A 4 x 4 with a block of 2 and two simple eigenvalues.
        {"5 4 2 1 / 0 1 -1 -1 / -1 -1 3 0 / 1 1 -1 2", "1 0 0 0 / 0 2 0 0 / 0 0 4 1 / 0 0 0 4"},
        // One eigenvalue, blocks of 2 and 1: the larger first.
        {"3 1 0 / 0 3 0 / 0 0 3", "3 1 0 / 0 3 0 / 0 0 3"},
        {"3 0 0 / 0 3 1 / 0 0 3", "3 1 0 / 0 3 0 / 0 0 3"},
        {"0 1 0 / 0 0 1 / 0 0 0", "0 1 0 / 0 0 1 / 0 0 0"},
        {"0 -1 / 1 0", "-i 0 / 0 i"},
        {"2 1 / 1 1", "(3-sqrt(5))/2 0 / 0 (3+sqrt(5))/2"},
        {"1 sqrt(2) / 0 1", "1 1 / 0 1"},
        {"i 1 / 0 i", "i 1 / 0 i"},
        {"7", "7"},
    };
    for (const TCase& C : Cases) {
        const TExactMatrix A = M(C.A);
        const TJordanForm F = JordanForm(A);
        EXPECT_EQ(Shown(F.J), C.J) << C.A;
        EXPECT_TRUE(F.P * F.J == A * F.P) << C.A << "\nP = " << Shown(F.P);
        EXPECT_TRUE(F.P.Inverse().has_value()) << C.A << "\nP = " << Shown(F.P);
    }
}

TEST(OrthogonalDiagonalization, SymmetricAndHermitian) {
    struct TCase {
        const char* A;
        const char* D;
        const char* Q; // "" to check the identities only
    };
    const TCase Cases[] = {
        {"2 1 0 / 1 2 1 / 0 1 2", "2-sqrt(2) 0 0 / 0 2 0 / 0 0 2+sqrt(2)",
         "1/2 -sqrt(2)/2 1/2 / -sqrt(2)/2 0 sqrt(2)/2 / 1/2 sqrt(2)/2 1/2"},
        {"2 1 / 1 2", "1 0 / 0 3", "-sqrt(2)/2 sqrt(2)/2 / sqrt(2)/2 sqrt(2)/2"},
        // A repeated eigenvalue: its eigenspace made orthonormal.
        {"1 1 1 / 1 1 1 / 1 1 1", "0 0 0 / 0 0 0 / 0 0 3", ""},
        {"sqrt(2) 1 / 1 0", "", ""},
        {"2 i / -i 2", "1 0 / 0 3", ""},
        {"1 1+i / 1-i 2", "0 0 / 0 3", ""},
        {"5", "5", "1"},
    };
    for (const TCase& C : Cases) {
        const TExactMatrix A = M(C.A);
        const TOrthogonalDiagonalization F = OrthogonalDiagonalization(A);
        if (*C.D) {
            EXPECT_EQ(Shown(F.D), C.D) << C.A;
        }
        if (*C.Q) {
            EXPECT_EQ(Shown(F.Q), C.Q) << C.A;
        }
        const TExactMatrix QStar = ConjugateTransposed(F.Q);
        EXPECT_TRUE(QStar * F.Q == TExactMatrix::Unit(A.Rows())) << C.A << "\nQ = " << Shown(F.Q);
        EXPECT_TRUE(F.Q * F.D * QStar == A) << C.A << "\nQ = " << Shown(F.Q);
    }
    EXPECT_EQ(Refusal([] { (void)OrthogonalDiagonalization(M("1 2 / 3 4")); }),
              "Matrix must be symmetric");
    EXPECT_EQ(Refusal([] { (void)OrthogonalDiagonalization(M("1 2 3 / 2 4 5")); }),
              "Matrix must be symmetric");
    // Symmetric but complex is not Hermitian.
    EXPECT_EQ(Refusal([] { (void)OrthogonalDiagonalization(M("1 i / i 1")); }),
              "Matrix must be Hermitian");
}

TEST(GramSchmidt, OrthogonalAndOrthonormalColumns) {
    const TExactMatrix A = M("1 1 0 / 1 0 1 / 0 1 1");
    EXPECT_EQ(Shown(GramSchmidt(A, TGramForm::Orthogonal)), "1 1/2 -2/3 / 1 -1/2 2/3 / 0 1 2/3");
    EXPECT_EQ(Shown(GramSchmidt(A, TGramForm::Orthonormal)),
              "sqrt(2)/2 sqrt(6)/6 -sqrt(3)/3 / sqrt(2)/2 -sqrt(6)/6 sqrt(3)/3 / 0 sqrt(6)/3 "
              "sqrt(3)/3");
    // Radical and complex columns: orthonormal under u . v = sum conj(u) v,
    // and each column within the span of the columns up to it.
    for (const char* Text : {"1 sqrt(2) 0 / sqrt(2) 1 1 / 0 1 sqrt(2)", "1 i / i 2 / 0 1+i"}) {
        const TExactMatrix B = M(Text);
        const TExactMatrix Q = GramSchmidt(B, TGramForm::Orthonormal);
        EXPECT_TRUE(ConjugateTransposed(Q) * Q == TExactMatrix::Unit(B.Cols()))
            << Text << "\nQ = " << Shown(Q);
        const TExactMatrix R = ConjugateTransposed(Q) * B; // upper triangular, B = Q R
        EXPECT_TRUE(Q * R == B) << Text << "\nQ = " << Shown(Q);
        EXPECT_TRUE(R.At(R.Rows() - 1, 0).IsZero()) << Text;
    }
    // A dependent column: 0 among the orthogonal ones, no orthonormal ones.
    const TExactMatrix D = M("1 2 0 / 1 2 1 / 1 2 2");
    EXPECT_EQ(Shown(GramSchmidt(D, TGramForm::Orthogonal)), "1 0 -1 / 1 0 0 / 1 0 1");
    EXPECT_EQ(Refusal([&D] { (void)GramSchmidt(D, TGramForm::Orthonormal); }),
              "Column 2 depends on the columns before it");
}

TEST(MatrixForms, CharacteristicCoefficients) {
    struct TCase {
        const char* A;
        const char* Coefficients;
    };
    const TCase Cases[] = {
        {"1 i / -i 1", "1 -2 0"},
        {"sqrt(2) 1 / 1 0", "1 -sqrt(2) -1"},
        {"1 2 / 3 4", "1 -5 -2"},
        {"i 0 0 / 0 i 0 / 0 0 2", "1 -2-2i -1+4i 2"},
    };
    for (const TCase& C : Cases) {
        std::string Text;
        for (const TExactNumber& X : CharacteristicCoefficients(M(C.A)))
            Text += (Text.empty() ? "" : " ") + X.Text();
        EXPECT_EQ(Text, C.Coefficients) << C.A;
    }
}

TEST(MatrixForms, RefusedBeforeTheWork) {
    const int N = MaxExactFormOrder + 1;
    const TExactMatrix Large = TExactMatrix::Unit(N);
    const std::string Size = std::to_string(N) + " x " + std::to_string(N);
    EXPECT_EQ(Refusal([&] { (void)JordanForm(Large); }),
              "The Jordan form is found exactly for up to 10 rows and columns; this matrix is " +
                  Size);
    EXPECT_EQ(Refusal([&] { (void)OrthogonalDiagonalization(Large); }),
              "The orthogonal diagonalization is found exactly for up to 10 rows and columns; "
              "this matrix is " +
                  Size);
    EXPECT_EQ(Refusal([&] { (void)GramSchmidt(Large, TGramForm::Orthogonal); }),
              "Gram-Schmidt is found exactly for up to 10 rows and columns; this matrix is " +
                  Size);
    // Three kinds of square root: a field of degree 8, times the order 3.
    EXPECT_EQ(Refusal([] {
                  (void)GramSchmidt(M("sqrt(2) 1 0 / 1 sqrt(3) 1 / 0 1 sqrt(5)"),
                                    TGramForm::Orthogonal);
              }),
              "Gram-Schmidt is found exactly while the order times the degree of the entries' "
              "field is at most 20; here the order is 3 and the degree may be 8 (each square "
              "root of another kind doubles it)");
    // One kind of square root in several forms, and i: degree 4, within.
    EXPECT_NO_THROW(
        (void)GramSchmidt(M("1+sqrt(2) 3-sqrt(8) 0 / i 1 2i / 0 0 2"), TGramForm::Orthonormal));
    EXPECT_EQ(Refusal([] { (void)JordanForm(M("1 2 3 / 4 5 6")); }),
              "Matrix must be square to calculate the Jordan form");
    // Integer entries whose eigenvalues have the degree 8 of the order (an
    // 8 x 8 with entries from -9 to 9 ran for minutes): refused once they
    // are known. The same order with rational eigenvalues is within.
    EXPECT_EQ(Refusal([] {
                  (void)JordanForm(M("-9 4 -4 6 1 -8 9 -5 / 2 -2 6 -3 7 0 -7 -1 / "
                                     "3 1 -2 -4 0 5 -3 8 / 6 -7 9 1 -6 2 4 -2 / "
                                     "-1 8 -5 0 3 -9 2 6 / 7 -3 1 -8 5 4 -6 0 / "
                                     "-4 0 7 2 -2 6 1 -9 / 5 6 -1 9 -7 -3 0 2"));
              }),
              "The Jordan form is found exactly while the order times the largest degree of "
              "an eigenvalue is at most 36; here the order is 8 and an eigenvalue has degree 8");
    EXPECT_NO_THROW((void)JordanForm(M("1 1 0 0 0 0 0 0 / 0 1 0 0 0 0 0 0 / 0 0 2 1 0 0 0 0 / "
                                       "0 0 0 2 1 0 0 0 / 0 0 0 0 2 0 0 0 / 0 0 0 0 0 3 0 0 / "
                                       "0 0 0 0 0 0 3 5 / 1 0 0 0 0 0 0 4")));
}

} // namespace
} // namespace tessarin
