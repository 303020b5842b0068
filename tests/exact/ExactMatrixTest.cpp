// TExactMatrix and TExactNumber against FLINT itself and against worked
// examples.
#include "exact/ExactMatrix.h"
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/Rational.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tessarin {
namespace {

// A matrix from rows of exact texts: M({{"1", "1/2"}, {"3", "4"}}).
TExactMatrix M(const std::vector<std::vector<std::string>>& Rows) {
    std::vector<std::string> Texts;
    for (const auto& Row : Rows)
        Texts.insert(Texts.end(), Row.begin(), Row.end());
    return ExactMatrixOfTexts(int(Rows.size()), Rows.empty() ? 0 : int(Rows[0].size()), Texts);
}

// The entries as text, "[a b / c d]", so that a failure shows every entry.
std::string Shown(const TExactMatrix& A) {
    std::string S = "[";
    for (int r = 0; r < A.Rows(); ++r) {
        if (r > 0) S += " /";
        for (int c = 0; c < A.Cols(); ++c)
            S += (r > 0 || c > 0 ? " " : "") + A.Text(r, c);
    }
    return S + "]";
}

// Random 15-digit decimals d.dddddddddddddd x 10^e, e in [-3, 3], with a
// heavier diagonal: the calculator's usual input, nonsingular.
TExactMatrix Decimals(int N, unsigned Seed) {
    std::mt19937_64 R(Seed);
    std::uniform_int_distribution<long long> Digits(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> Exponent(-3, 3);
    std::vector<std::string> Texts;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            const std::string D = std::to_string(Digits(R));
            Texts.push_back((R() % 2 ? "-" : "") + D.substr(0, 1) + "." + D.substr(1) + "E" +
                            std::to_string(Exponent(R) + (r == c ? 4 : 0)));
        }
    return ExactMatrixOfTexts(N, N, Texts);
}

TEST(ExactMatrix, WorkedExamples) {
    const TExactMatrix A = M({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}});
    EXPECT_EQ(A.Determinant().Text(), "-3");
    EXPECT_EQ(Shown(*A.Inverse()), "[-2/3 -4/3 1 / -2/3 11/3 -2 / 1 -2 1]");
    EXPECT_EQ(Shown(A.Adjoint()), "[2 4 -3 / 2 -11 6 / -3 6 -3]");
    EXPECT_EQ(Shown(M({{"1", "2"}, {"3", "4"}}).Transposed()), "[1 3 / 2 4]");
    EXPECT_EQ(Shown(-M({{"1/2", "0"}})), "[-1/2 0]");
    EXPECT_EQ(Shown(M({{"1", "2"}, {"3", "4"}}).Resized(2, 3)), "[1 2 0 / 3 4 0]");
    EXPECT_EQ(Shown(M({{"1", "2"}, {"3", "4"}}).Resized(1, 1)), "[1]");
    EXPECT_EQ(Shown(M({{"1/3", "1"}}) * TExactNumber(3)), "[1 3]");
    EXPECT_EQ(Shown(M({{"1", "2"}}) / TExactNumber::Fraction(-2, 3)), "[-3/2 -3]");
    EXPECT_EQ(Shown(*M({{"1", "1"}, {"0", "1"}}).Power(5)), "[1 5 / 0 1]");
    EXPECT_EQ(Shown(*M({{"1", "1"}, {"0", "1"}}).Power(-2)), "[1 -2 / 0 1]");
    EXPECT_EQ(*M({{"2", "7"}, {"1", "3"}}).Power(0), TExactMatrix::Unit(2));
}

TEST(ExactMatrix, SingularAndDegenerateShapes) {
    const TExactMatrix Singular = M({{"1", "2"}, {"2", "4"}});
    EXPECT_FALSE(Singular.Inverse().has_value());
    EXPECT_FALSE(Singular.Power(-1).has_value());
    EXPECT_TRUE(Singular.Determinant().IsZero());
    // Rank n - 1: the adjoint has rank one; lower rank: every cofactor is 0.
    EXPECT_EQ(Shown(Singular.Adjoint()), "[4 -2 / -2 1]");
    EXPECT_EQ(Shown(M({{"1", "2", "3"}, {"2", "4", "6"}, {"3", "6", "9"}}).Adjoint()),
              "[0 0 0 / 0 0 0 / 0 0 0]");
    EXPECT_EQ(Shown(M({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}).Adjoint()),
              "[-3 6 -3 / 6 -12 6 / -3 6 -3]");
    // Orders 0 and 1 as the calculator has them.
    EXPECT_EQ(Shown(M({{"-7/2"}}).Adjoint()), "[1]");
    EXPECT_TRUE(TExactMatrix().Determinant().IsZero());
    EXPECT_FALSE(TExactMatrix().Inverse().has_value());
    EXPECT_EQ(TExactMatrix().Adjoint(), TExactMatrix());
    EXPECT_EQ(Shown(*M({{"-7/2"}}).Inverse()), "[-2/7]");
}

TEST(ExactMatrix, ShapeErrorsCarryTheCalculatorsMessages) {
    const TExactMatrix Row = M({{"1", "2"}});
    const TExactMatrix Square = M({{"1", "2"}, {"3", "4"}});
    const auto Message = [](auto Operation) {
        try {
            Operation();
        } catch (const EMatrixError& E) {
            return std::string(E.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(Message([&] { (void)(Row + Square); }),
              "Matrices must be identical sizes for addition");
    EXPECT_EQ(Message([&] { (void)(Row - Square); }),
              "Matrices must be identical sizes for subtraction");
    EXPECT_EQ(Message([&] { (void)(Square * Row); }),
              "Matrices must be conformable for multiplication");
    EXPECT_EQ(Message([&] { (void)Row.Determinant(); }),
              "Matrix must be square to calculate determinant");
    EXPECT_EQ(Message([&] { (void)Row.Adjoint(); }), "Matrix must be square to calculate adjoint");
    EXPECT_EQ(Message([&] { (void)Row.Inverse(); }), "Matrix must be square to calculate inverse");
    EXPECT_EQ(Message([&] { (void)Row.Power(2); }), "Matrix must be square to calculate a power");
    EXPECT_THROW((void)(Row / TExactNumber()), EZeroDivide);
    EXPECT_THROW((void)(TExactNumber(1) / TExactNumber()), EZeroDivide);
}

// Order 20, 15-digit decimals: every operation agrees with FLINT run directly
// on the same entries, and the identities hold exactly.
TEST(ExactMatrix, AgreesWithFlintAtOrderTwenty) {
    const TExactMatrix A = Decimals(20, 1), B = Decimals(20, 2);
    const fmpq_mat_struct* QA = TExactFlint::Rational(A);
    const fmpq_mat_struct* QB = TExactFlint::Rational(B);
    flint::TFmpqMat Expected(20, 20);
    fmpq_mat_mul(Expected, QA, QB);
    EXPECT_EQ(A * B, TExactFlint::Matrix(Expected));
    fmpq_mat_add(Expected, QA, QB);
    EXPECT_EQ(A + B, TExactFlint::Matrix(Expected));
    fmpq_mat_sub(Expected, QA, QB);
    EXPECT_EQ(A - B, TExactFlint::Matrix(Expected));
    flint::TFmpq Det;
    fmpq_mat_det(Det, QA);
    EXPECT_EQ(A.Determinant(), TExactFlint::Number(Det));
    // The inverse of this matrix passes the size limit; that of a smaller one
    // does not, and is checked against FLINT and the identities.
    EXPECT_THROW((void)A.Inverse(), EExactLimit);
    const TExactMatrix C = Decimals(8, 3);
    ASSERT_TRUE(C.Inverse().has_value());
    flint::TFmpqMat Inverse(8, 8);
    ASSERT_NE(fmpq_mat_inv(Inverse, TExactFlint::Rational(C)), 0);
    EXPECT_EQ(*C.Inverse(), TExactFlint::Matrix(Inverse));
    EXPECT_EQ(*C.Inverse() * C, TExactMatrix::Unit(8));
    EXPECT_EQ(C.Adjoint(), *C.Inverse() * C.Determinant());
    EXPECT_EQ(C * C.Adjoint(), TExactMatrix::Unit(8) * C.Determinant());
    EXPECT_EQ(*C.Power(3), C * C * C);
    EXPECT_EQ(A.Transposed().Transposed(), A);
    EXPECT_EQ(A - A, TExactMatrix::Zero(20, 20));
}

TEST(ExactMatrix, ResultsPastTheLimitAreRefused) {
    // 2^k doubles its bits with each squaring: the power that passes the
    // limit raises, and the matrix it was asked of is unchanged.
    const TExactMatrix Two = M({{"2", "0"}, {"0", "3"}});
    EXPECT_NO_THROW((void)Two.Power(1000));
    EXPECT_THROW((void)Two.Power(100000), EExactLimit);
    EXPECT_EQ(Shown(Two), "[2 0 / 0 3]");
    EXPECT_LE(Two.CostBits(), MaxExactCostBits);
    // A product whose entries' bound is far past the limit is not formed.
    TExactMatrix Big = TExactMatrix::Zero(20, 20);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            Big.Set(r, c, *ExactNumberOfText("1E3000/" + std::to_string(r + c + 7)));
    EXPECT_THROW((void)(Big * Big), EExactLimit);
    EXPECT_THROW((void)Big.Determinant(), EExactLimit);
}

TEST(ExactMatrix, CopiesAreIndependent) {
    TExactMatrix A = M({{"1", "2"}});
    const TExactMatrix B = A;
    A.Set(0, 0, TExactNumber::Fraction(1, 3));
    EXPECT_EQ(Shown(A), "[1/3 2]");
    EXPECT_EQ(Shown(B), "[1 2]");
    EXPECT_NE(A, B);
    EXPECT_NE(M({{"0"}}), M({{"0", "0"}}));
}

TEST(ExactMatrix, ElementsCrossBothWays) {
    TMatrix T;
    T.SetSize(2, 1, true); // 2 columns, 1 row
    T.FData[0][0] = 0.1L;
    T.FData[1][0] = -0.0L;
    const TExactMatrix A = TExactMatrix::OfMatrix(T);
    ASSERT_EQ(A.Rows(), 1);
    ASSERT_EQ(A.Cols(), 2);
    EXPECT_EQ(A.Text(0, 0), "14757395258967641293/147573952589676412928");
    EXPECT_EQ(A.Text(0, 1), "0");
    const TMatrix Back = A.NearestMatrix();
    EXPECT_EQ(Back.FCols, 2);
    EXPECT_EQ(Back.FRows, 1);
    EXPECT_EQ(Back.FData[0][0], 0.1L);
    struct TCase {
        const char* Text;
        Element Nearest;
    } Cases[] = {
        {"1/3", 1.0L / 3},
        {"-5/2", -2.5L},
        {"12345678901234567890", 12345678901234567890.0L},
        {"4E-4951", std::numeric_limits<Element>::denorm_min()}, // nearer to it than to 0
        {"1E-5000", 0},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ExactNumberOfText(C.Text)->Nearest(), C.Nearest) << C.Text;
    EXPECT_THROW((void)ExactNumberOfText("1E5000")->Nearest(), EOverflow);
    EXPECT_EQ(TExactNumber::OfElement(-2.5L), TExactNumber::Fraction(-5, 2));
}

} // namespace
} // namespace tessarin
