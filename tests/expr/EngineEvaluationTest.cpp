// The engine's evaluation of a line has the bits the calculator's buttons
// give for the same steps.
#include "expr/EngineEvaluation.h"
#include "calculator/Fakes.h"
#include "expr/ExprParser.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace tessarin {
namespace {

using test::TCells;
using test::TSession;

// Many of these decimals, such as 4.1 and 0.3, have no exact binary form, so a different order of
// operations can show in the last bits.
const TCells MatrixA = {
    {"0.123456789012345", "2", "-3.5"}, {"4.1", "5E-3", "6"}, {"7", "8.25", "10.000000000001"}};
const TCells MatrixB = {{"1.5", "-2.25", "3"}, {"0.3", "4", "5.5"}, {"6", "7", "-0.7"}};
const TCells MatrixC = {{"1E-7", "2", "3"}, {"4", "0.333333333333333", "6"}, {"7", "8", "9"}};
// The second row is twice the first and all entries are exact in binary, so elimination meets a
// true zero and not a small remainder.
const TCells Singular = {{"1", "2"}, {"2", "4"}};

// The register the calculator read for Cells.
TMatrix Read(const TCells& Cells) {
    // The texts go through the calculator's own reading, so the engine and the buttons start from
    // the same bits.
    TSession S;
    S.Enter(Cells);
    return S.Calc.Current();
}

// Empty when A and B hold the same counts and bits, else the first difference.
std::string BitDifference(const TMatrix& A, const TMatrix& B) {
    // The sizes must agree first, because the loops below index both matrices by the counts of A.
    if (A.FCols != B.FCols || A.FRows != B.FRows)
        return std::to_string(A.FRows) + " x " + std::to_string(A.FCols) + " against " +
               std::to_string(B.FRows) + " x " + std::to_string(B.FCols);
    // FData is indexed by column and then row. Raw bytes are compared because == would accept 0
    // for -0 and reject a NaN against itself.
    for (int c = 0; c < A.FCols; ++c)
        for (int r = 0; r < A.FRows; ++r)
            if (std::memcmp(&A.FData[c][r], &B.FData[c][r], 10) != 0)
                return "element (" + std::to_string(r) + ", " + std::to_string(c) +
                       "): " + FormatElement(A.FData[c][r], 0) + " against " +
                       FormatElement(B.FData[c][r], 0);
    return {};
}

// A line and the same steps on the calculator. The steps keep every
// intermediate result in the registers: a unary command reads the grid,
// whose 15 digits would round a result shown there, so each one here acts
// on a matrix just typed. (Memory reads the grid too; it stores 2C, whose
// 15 digits are C's doubled, exactly.)
struct TButtonsCase {
    // The line given to the engine, and below it the button presses that must lead to the same
    // bits.
    const char* Line;
    std::function<void(TSession&)> Press;
};

TEST(EngineEvaluation, BitsAsTheButtonsGive) {
    const std::map<std::string, TEngineValue> Names = {
        {"A", {TValueKind::Matrix, Read(MatrixA)}},
        {"B", {TValueKind::Matrix, Read(MatrixB)}},
        {"C", {TValueKind::Matrix, Read(MatrixC)}},
    };
    const TButtonsCase Cases[] = {
        {"A*B^-1-2C",
         [](TSession& S) {
             // 2C is worked out first and put in memory: later the product A*B^-1 is the left side
             // of the subtraction, and the right side has to be at hand as one finished matrix.
             S.Enter(MatrixC);
             S.Calc.SMultBtnClick(S.SMultBtn);
             S.Enter({{"2"}});
             S.Calc.TotalBtnClick();
             S.Calc.MemoryBtnClick();
             S.Enter(MatrixA);
             S.Calc.MMultBtnClick(S.MultBtn);
             S.Enter(MatrixB);
             // The inverse is taken of B alone, while A waits as the left side of the pending
             // multiplication.
             S.Calc.InvertBtnClick();
             // Pressing minus with a multiplication pending makes its product the left side of the
             // subtraction.
             S.Calc.MSubBtnClick(S.SubBtn);
             S.Calc.MemRecBtnClick();
             S.Calc.TotalBtnClick();
         }},
        {"det(A)",
         [](TSession& S) {
             S.Enter(MatrixA);
             S.Calc.DeterminantBtnClick();
         }},
        {"adj(A) + inv(B)",
         [](TSession& S) {
             S.Enter(MatrixA);
             S.Calc.AdjBtnClick();
             S.Calc.MAddBtnClick(S.AddBtn);
             S.Enter(MatrixB);
             S.Calc.InvertBtnClick();
             S.Calc.TotalBtnClick();
         }},
        {"A^3",
         [](TSession& S) {
             // The power is pressed as (A*A)*A. Floating point products are not associative, so
             // A*(A*A) could differ in the last bits.
             S.Enter(MatrixA);
             S.Calc.MMultBtnClick(S.MultBtn);
             S.Enter(MatrixA);
             S.Calc.MMultBtnClick(S.MultBtn);
             S.Enter(MatrixA);
             S.Calc.TotalBtnClick();
         }},
        {"A'/3 + B'",
         [](TSession& S) {
             S.Enter(MatrixA);
             S.Calc.TransposeBtnClick();
             // A real division by 3: multiplying by 1/3, which is rounded in binary, could give
             // other bits.
             S.Calc.SDivBtnClick(S.SDivBtn);
             S.Enter({{"3"}});
             S.Calc.MAddBtnClick(S.AddBtn);
             S.Enter(MatrixB);
             S.Calc.TransposeBtnClick();
             S.Calc.TotalBtnClick();
         }},
        {"solve(A, -B)",
         [](TSession& S) {
             // On the buttons solve is the inverse of A times the right side, so the engine has to
             // take the same way and not eliminate directly.
             S.Enter(MatrixA);
             S.Calc.InvertBtnClick();
             S.Calc.MMultBtnClick(S.MultBtn);
             S.Enter(MatrixB);
             S.Calc.NegateBtnClick();
             S.Calc.TotalBtnClick();
         }},
        {"0.1 C + I",
         [](TSession& S) {
             S.Enter(MatrixC);
             S.Calc.SMultBtnClick(S.SMultBtn);
             S.Enter({{"0.1"}});
             S.Calc.MAddBtnClick(S.AddBtn);
             S.Enter({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}});
             S.Calc.UnitBtnClick();
             S.Calc.TotalBtnClick();
         }},
    };
    for (const TButtonsCase& C : Cases) {
        // A new session for each case, so that no memory or pending operation carries over.
        TSession S;
        C.Press(S);
        // A message shown means that a step was refused, and the register would then not hold the
        // case's result. Shown[0] is evaluated only when the assertion fails, so it exists.
        ASSERT_TRUE(S.Forms.Shown.empty()) << C.Line << ": " << S.Forms.Shown[0].Text;
        const TEngineValue V =
            EvaluateOnEngine(*ParseExpression(C.Line).Root, [&](std::string_view Name) {
                const auto It = Names.find(std::string(Name));
                return It == Names.end() ? nullptr : &It->second;
            });
        EXPECT_EQ(BitDifference(V.Value, S.Calc.Current()), "") << C.Line;
    }
}

// Begin and End count from 0, with End one past the last character marked: in "A + Q" the name Q
// is 4 to 5.
struct TErrorCase {
    const char* Line;
    const char* Message;
    std::size_t Begin, End;
};

// The engine's own messages, placed at the operation that raised them.
TEST(EngineEvaluation, ErrorsAreTheCalculatorsAtTheirPlace) {
    const std::map<std::string, TEngineValue> Names = {
        {"A", {TValueKind::Matrix, Read(MatrixA)}},
        {"S", {TValueKind::Matrix, Read(Singular)}},
        {"R", {TValueKind::Matrix, Read({{"1", "2", "3"}})}},
    };
    // The span is that of the failing operation and not of the whole line. In "2 + R*A*R" the
    // product R*A is 1 x 3 and fits; multiplying it by R, again 1 x 3, fails, so 4 to 9 is marked.
    // In "A*S^-1" only the inverse is.
    const TErrorCase Cases[] = {
        {"A + S", "Matrices must be identical sizes for addition", 0, 5},
        {"A - R", "Matrices must be identical sizes for subtraction", 0, 5},
        {"2 + R*A*R", "Matrices must be conformable for multiplication", 4, 9},
        {"inv(S)", "Floating point division by zero", 0, 6},
        {"A*S^-1", "Floating point division by zero", 2, 6},
        {"det(R)", "Matrix must be square to calculate determinant", 0, 6},
        {"R^2", "Matrix must be square to calculate a power", 0, 3},
        {"A / R", "You must provide a scalar (1 element) value for scalar division", 0, 5},
        {"A + Q", "Unknown name Q", 4, 5},
        {"ans", "ans holds no result yet", 0, 3},
        {"I", "The size of I is not known here; write I(n)", 0, 1},
        {"det(2I)", "The size of I is not known here; write I(n)", 5, 6},
        {"zeros(2, 21)", "zeros takes a whole number from 1 to 20", 9, 11},
        {"I(1/2)", "I takes a whole number from 1 to 20", 2, 5},
        {"rank(A)", "rank has no button on the calculator: it is exact only", 0, 7},
        {"A/0", "Floating point division by zero", 0, 3},
    };
    for (const TErrorCase& C : Cases) {
        try {
            (void)EvaluateOnEngine(*ParseExpression(C.Line).Root, [&](std::string_view Name) {
                // The lookup hands out a pointer into Names, which outlives the call; null stands
                // for an unknown name and leads to the error expected for Q.
                const auto It = Names.find(std::string(Name));
                return It == Names.end() ? nullptr : &It->second;
            });
            // Records the failure and goes on with the next case.
            ADD_FAILURE() << C.Line << " gave a value";
        } catch (const EExpressionError& E) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(E.what(), C.Message) << C.Line;
            EXPECT_EQ(E.Span(), (TSpan{C.Begin, C.End})) << C.Line;
        }
    }
}

} // namespace
} // namespace tessarin
