// Exact numbers beyond the rationals: the expression grammar, the algebraic
// domains, their text read back, nearest elements, and every matrix
// operation over them against known answers.
#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"
#include "matrix/Matrix.h"

#include "ExactRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessarin {
namespace {

// The reading as text: the exact value, "not a number", or the refusal.
std::string Reading(const std::string& Text, const TExactTextForm& Form = {}) {
    try {
        // Two kinds of failure are kept apart: an empty optional means the text is no number, and
        // EExactLimit means it may be one but goes beyond what is worked out exactly.
        const std::optional<TExactNumber> X = ExactNumberOfText(Text, Form);
        return X ? X->Text() : "not a number";
    } catch (const EExactLimit& E) {
        return std::string("limit: ") + E.what();
    }
}

// For texts that must be numbers. A failure is recorded and a default value returned, because the
// fatal ASSERT macros cannot be used in a function that returns a value.
TExactNumber Number(const std::string& Text) {
    const std::optional<TExactNumber> X = ExactNumberOfText(Text);
    EXPECT_TRUE(X.has_value()) << Text;
    return X ? *X : TExactNumber();
}

// The texts are given row by row, Rows * Cols of them.
TExactMatrix Matrix(int Rows, int Cols, const std::vector<std::string>& Texts) {
    return ExactMatrixOfTexts(Rows, Cols, Texts);
}

using exact_rows::Shown;

// The domain follows from the value and not from how it was written, so sqrt(4) must come out
// Rational. Reading the printed text again must give an equal number, which ties the writer to the
// grammar of the reader.
TEST(ExactExpression, ReadsAndWritesBack) {
    // Powers bind tighter than a leading minus and group from the right: -2^2 is -4 and 2^3^2 is
    // 2^9 = 512. Nested roots come from squaring: (sqrt(2)*i + sqrt(3))^2 = 3 - 2 + 2*sqrt(-6),
    // which gives sqrt(1+2*sqrt(-6)).
    struct TCase {
        const char* Text;
        const char* Exact; // the value's own text
        TExactDomain Domain;
    } Cases[] = {
        {"3+4i", "3+4i", TExactDomain::Gaussian},
        {"-2i", "-2i", TExactDomain::Gaussian},
        {"i", "i", TExactDomain::Gaussian},
        {"-i", "-i", TExactDomain::Gaussian},
        {"1/2-3/4i", "1/2-3/4i", TExactDomain::Gaussian},
        {"1-i", "1-i", TExactDomain::Gaussian},
        {"sqrt(-1)", "i", TExactDomain::Gaussian},
        {"(1+2i)(3-i)", "5+5i", TExactDomain::Gaussian},
        {"1/i", "-i", TExactDomain::Gaussian},
        {"0.5i", "1/2i", TExactDomain::Gaussian},
        {"(1+sqrt(5))/2", "(1+sqrt(5))/2", TExactDomain::RealAlgebraic},
        {"2*sqrt(3)", "2*sqrt(3)", TExactDomain::RealAlgebraic},
        {"2sqrt(3)", "2*sqrt(3)", TExactDomain::RealAlgebraic},
        {"3^(1/2)", "sqrt(3)", TExactDomain::RealAlgebraic},
        {"sqrt(1/2)", "sqrt(2)/2", TExactDomain::RealAlgebraic},
        {"sqrt(2)i", "sqrt(-2)", TExactDomain::Algebraic},
        {"sqrt(2)*i+sqrt(3)", "sqrt(1+2*sqrt(-6))", TExactDomain::Algebraic},
        {"1+sqrt(-3)", "1+sqrt(-3)", TExactDomain::Algebraic},
        // Whatever is rational stays Rational and is written as before.
        {"sqrt(4)", "2", TExactDomain::Rational},
        {"(3+4i)(3-4i)", "25", TExactDomain::Rational},
        {"i^2", "-1", TExactDomain::Rational},
        {"2^-1", "1/2", TExactDomain::Rational},
        {"-2^2", "-4", TExactDomain::Rational},
        {"2^3^2", "512", TExactDomain::Rational},
        {"2/3^2", "2/9", TExactDomain::Rational},
        {"1+2*3", "7", TExactDomain::Rational},
        {"1.5E1+0.5", "31/2", TExactDomain::Rational},
        {"(1+sqrt(2))(1-sqrt(2))", "-1", TExactDomain::Rational},
        // Calcium finds no formula for this whole, but for X less a rational.
        {"1+sqrt(2)+sqrt(3)", "1+sqrt(5+2*sqrt(6))", TExactDomain::RealAlgebraic},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        const TExactNumber X = Number(C.Text);
        EXPECT_EQ(X.Text(), C.Exact);
        EXPECT_EQ(X.Domain(), C.Domain);
        // The text reads back as the same number.
        EXPECT_TRUE(Number(X.Text()) == X) << X.Text();
    }
}

// Malformed text and division by zero are not numbers, while well-formed text beyond a bound names
// that bound. The 200 nested parentheses make 401 characters, short enough to pass the length
// limit and meet the depth limit instead.
TEST(ExactExpression, RefusesClearly) {
    struct TCase {
        std::string Text;
        const char* Reading;
    } Cases[] = {
        {"sqrt(2", "not a number"},
        {"1/(1-1)", "not a number"},
        {"2 + i", "not a number"},
        {"3+", "not a number"},
        {"i2", "not a number"},
        {"sqrt()", "not a number"},
        {"0^-1", "not a number"},
        {"2^(1/3)", "limit: '^(1/3)': only whole powers and ^(1/2) are taken exactly"},
        {"i^i", "limit: '^i': only whole powers and ^(1/2) are taken exactly"},
        {"2^100000", "limit: The power ^100000 is too large"},
        {"1e99999i", "limit: The number has more than 10000 digits"},
        {std::string(100000, '(') + "1" + std::string(100000, ')'),
         "limit: The number is longer than 40100 characters"},
        {std::string(200, '(') + "1" + std::string(200, ')'),
         "limit: The number nests more than 100 deep"},
        {"sqrt(2)+sqrt(3)+sqrt(5)+sqrt(7)+sqrt(11)+sqrt(13)",
         "limit: The exact value would be too large (algebraic numbers of degree 8 and 2; the "
         "limit is degree 8)"},
    };
    // The label is cut to 40 characters because one of the texts is 200001 characters long.
    for (const TCase& C : Cases)
        EXPECT_EQ(Reading(C.Text), C.Reading) << C.Text.substr(0, 40);
    EXPECT_EQ(Reading("sqrt(10^1000)").size(), 501u); // 10^500, every digit
}

TEST(ExactExpression, PlainNumbersReadAsBefore) {
    // Decimals and fractions never reach the expression reader, so the
    // fractions it would take apart stay no number.
    for (const char* Text : {"1/2/3", "1/2/-3", "1//2", "1E", "--1"})
        EXPECT_EQ(Reading(Text), "not a number") << Text;
    // The cell's separator holds inside expressions; expressions can be off.
    EXPECT_EQ(Reading(" 1,5+2i ", CellTextForm(',')), "3/2+2i");
    TExactTextForm Plain;
    Plain.Expressions = false;
    EXPECT_EQ(Reading("3+4i", Plain), "not a number");
}

// Phi solves x^2 - x = 1, so the irrational parts must cancel exactly, while Phi^2 = Phi + 1 alone
// stays irrational. Nearest gives a long double and throws ENotReal for a number with an imaginary
// part. The quotient is (3+4i)(1-2i)/5 = (11-2i)/5.
TEST(ExactNumber, AlgebraicArithmeticAndNearest) {
    const TExactNumber Phi = Number("(1+sqrt(5))/2");
    EXPECT_TRUE(Phi * Phi - Phi == TExactNumber(1));
    EXPECT_EQ((Phi * Phi).Domain(), TExactDomain::RealAlgebraic);
    EXPECT_EQ(Phi.Nearest(), 1.61803398874989484821L);
    EXPECT_EQ(Number("-sqrt(2)").Nearest(), -1.41421356237309504880L);
    EXPECT_EQ(Number("sqrt(2)").Nearest(), std::sqrt(2.0L)); // sqrtl is correctly rounded
    EXPECT_THROW((void)Number("1+i").Nearest(), ENotReal);
    EXPECT_TRUE(Number("3+4i") / Number("1+2i") == Number("11/5-2/5i"));
    EXPECT_EQ(Number("-1+i").Sign(), -1);
    EXPECT_FALSE(Number("i").IsZero());
    // Both numbers are roots of x^2 + 1, so equality has to tell the roots of one polynomial
    // apart.
    EXPECT_FALSE(Number("i") == Number("-i"));
    // No closed form in square roots found: the certified decimal.
    EXPECT_EQ(Reading("sqrt(sqrt(2)+1)+sqrt(3)"), "3.28582478159891");
    EXPECT_EQ(Reading("1+sqrt(sqrt(2)+1)*i"), "1+sqrt(1+sqrt(2))*i");
    // A closed form whose reading would pass the limits of number text is
    // none: the parts of this one have degree 4, their sum degree 8 or 32.
    EXPECT_EQ(Reading("(6+i+sqrt(55-24i))/2"), "6.79157508093124-0.291227902907088i");
}

TEST(ExactMatrix, GaussianKnownAnswers) {
    const TExactMatrix A = Matrix(2, 2, {"1+2i", "3", "4", "5-i"});
    EXPECT_EQ(A.Domain(), TExactDomain::Gaussian);
    // (1+2i)(5-i) - 3*4 = 7+9i - 12 = -5+9i. Its squared modulus is 25 + 81 = 106, the source of
    // the denominators 106 and 53 in the inverse.
    EXPECT_EQ(A.Determinant().Text(), "-5+9i");
    const std::optional<TExactMatrix> Inverse = A.Inverse();
    // A fatal check, since the lines below dereference the optional and an empty one must not be
    // read.
    ASSERT_TRUE(Inverse.has_value());
    EXPECT_EQ(Shown(*Inverse), "-17/53-20/53i 15/106+27/106i / 10/53+18/53i 13/106-19/106i");
    EXPECT_TRUE(*Inverse * A == TExactMatrix::Unit(2)) << Shown(*Inverse * A);
    // Adjoint is the classical one, built from cofactors, and not the conjugate transpose: a 2 x 2
    // matrix swaps its diagonal and negates the other two entries. Transposed likewise leaves the
    // signs of the imaginary parts alone.
    EXPECT_EQ(Shown(A.Adjoint()), "5-i -3 / -4 1+2i");
    EXPECT_EQ(Shown(A.Transposed()), "1+2i 4 / 3 5-i");
    EXPECT_EQ(Shown(-A), "-1-2i -3 / -4 -5+i");
    EXPECT_EQ(Shown(*A.Power(2)), "9+4i 18+3i / 24+4i 36-10i");
    EXPECT_TRUE(*A.Power(-1) == *Inverse);
    EXPECT_EQ(Shown(A * Number("i")), "-2+i 3i / 4i 1+5i");
    EXPECT_EQ(Shown(A / Number("2")), "1/2+i 3/2 / 2 5/2-1/2i");
    // A result whose entries are rational is Rational, and equals one read so.
    const TExactMatrix B = Matrix(1, 2, {"i", "1"});
    // Without conjugation the product is i*i + 1*1 = 0; a conjugating transpose would give 2.
    EXPECT_TRUE(B * B.Transposed() == Matrix(1, 1, {"0"}));
    EXPECT_TRUE(A - A == TExactMatrix::Zero(2, 2));
    // The added -2i and i cancel the imaginary parts on the diagonal, so the domain of the sum has
    // to shrink back to Rational.
    EXPECT_EQ((A + Matrix(2, 2, {"-2i", "0", "0", "i"})).Domain(), TExactDomain::Rational);
    // Singular over the Gaussians.
    const TExactMatrix S = Matrix(2, 2, {"1", "i", "i", "-1"});
    EXPECT_FALSE(S.Inverse().has_value());
    EXPECT_EQ(S.Rank(), 1);
    EXPECT_EQ(Shown(S.ReducedRowEchelon()), "1 i / 0 0");
    EXPECT_EQ(Shown(S.Adjoint()), "-1 -i / -i 1");
}

// The domain is worked out anew from the entries after each Set, so it can shrink as well as grow.
// Replacing sqrt(2) by 2 leaves i as the one entry that is not rational, hence Gaussian, and
// replacing i as well makes the matrix equal to one read from plain integers.
TEST(ExactMatrix, SetKeepsTheSmallestDomain) {
    TExactMatrix M = Matrix(2, 2, {"1", "2", "3", "4"});
    M.Set(0, 1, Number("sqrt(2)"));
    EXPECT_EQ(M.Domain(), TExactDomain::RealAlgebraic);
    M.Set(1, 0, Number("i"));
    EXPECT_EQ(M.Domain(), TExactDomain::Algebraic);
    EXPECT_EQ(M.Text(0, 1), "sqrt(2)");
    M.Set(0, 1, TExactNumber(2));
    EXPECT_EQ(M.Domain(), TExactDomain::Gaussian);
    M.Set(1, 0, TExactNumber(3));
    EXPECT_TRUE(M == Matrix(2, 2, {"1", "2", "3", "4"}));
    // Resizing from 2 x 2 to 1 x 3 drops the second row and fills the new column with 0.
    EXPECT_EQ(Shown(M.Resized(1, 3)), "1 2 0");
    EXPECT_THROW((void)Matrix(1, 1, {"i"}).NearestMatrix(), ENotReal);
    EXPECT_EQ(Matrix(1, 2, {"sqrt(2)", "1/3"}).NearestMatrix().FData[0][0], std::sqrt(2.0L));
}

TEST(ExactMatrix, ClosedFormEigenvalues) {
    // Joins the values and multiplicities in the order returned, so the cases below also fix that
    // order: smaller real part first, and for a conjugate pair the negative imaginary part first.
    const auto Eigenvalues = [](const TExactMatrix& M) {
        std::string Text;
        for (const TExactMatrix::TEigenvalue& E : M.Eigenvalues())
            Text += E.Value.Text() + " " + std::to_string(E.Multiplicity) + "; ";
        return Text;
    };
    // The characteristic polynomial is x^2 - 3x + 1, whose discriminant 9 - 4 = 5 gives (3 -+
    // sqrt(5))/2.
    EXPECT_EQ(Eigenvalues(Matrix(2, 2, {"2", "1", "1", "1"})),
              "(3-sqrt(5))/2 1; (3+sqrt(5))/2 1; ");
    // A rotation with rational cosine and sine: cos t -+ i sin t.
    EXPECT_EQ(Eigenvalues(Matrix(2, 2, {"3/5", "-4/5", "4/5", "3/5"})), "3/5-4/5i 1; 3/5+4/5i 1; ");
    EXPECT_EQ(Eigenvalues(Matrix(3, 3, {"2", "-1", "0", "-1", "2", "-1", "0", "-1", "2"})),
              "2-sqrt(2) 1; 2 1; 2+sqrt(2) 1; ");
    // The multiplicity is that of the root: 2 counts twice although this block has a single
    // eigenvector for it.
    EXPECT_EQ(Eigenvalues(Matrix(3, 3, {"2", "1", "0", "0", "2", "0", "0", "0", "3"})),
              "2 2; 3 1; ");
    // A triangular matrix shows its eigenvalues on the diagonal, which makes the answer plain even
    // with a complex and a radical entry together.
    EXPECT_EQ(Eigenvalues(Matrix(2, 2, {"i", "1", "0", "sqrt(2)"})), "i 1; sqrt(2) 1; ");
    EXPECT_THROW((void)Matrix(1, 2, {"1", "2"}).Eigenvalues(), EMatrixError);
}

// The products of roots must collapse to rationals: sqrt(2)*sqrt(2) - 1 = 1 in the first matrix
// and 2 - 3 = -1 in the second. Were the determinant to keep the wider domain, the check for
// Rational would fail.
TEST(ExactMatrix, RadicalDeterminantAndInverse) {
    const TExactMatrix A = Matrix(2, 2, {"sqrt(2)", "1", "1", "sqrt(2)"});
    EXPECT_EQ(A.Determinant().Text(), "1");
    EXPECT_EQ(A.Determinant().Domain(), TExactDomain::Rational);
    EXPECT_EQ(Shown(*A.Inverse()), "sqrt(2) -1 / -1 sqrt(2)");
    const TExactMatrix B = Matrix(2, 2, {"sqrt(2)", "sqrt(3)", "sqrt(3)", "sqrt(2)"});
    EXPECT_EQ(B.Determinant().Text(), "-1");
    EXPECT_EQ(Shown(*B.Inverse()), "-sqrt(2) sqrt(3) / sqrt(3) -sqrt(2)");
    // The determinant is sqrt(2)*sqrt(2) - 2*1, exactly 0. Rounded arithmetic could leave a tiny
    // remainder there and produce a meaningless inverse.
    EXPECT_FALSE(Matrix(2, 2, {"sqrt(2)", "2", "1", "sqrt(2)"}).Inverse().has_value());
}

} // namespace
} // namespace tessarin
