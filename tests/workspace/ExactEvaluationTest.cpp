/*
 * Checks that typed lines evaluate to exact fractions, that faults carry the right message and
 * place, and that results can be stored and used by later lines. The tests build a small workspace
 * from number text, pass lines to EvaluateLine and compare the rows as text, so 0.1 + 0.2 must be
 * 3/10 with no tolerance. The last test also asks for the engine's floating-point answer and
 * measures how far it agrees with the exact one.
 */
#include "exact/ExactText.h"
#include "expr/Expression.h"
#include "workspace/ResultText.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

using TRows = std::vector<std::string>;

// A matrix from rows of exact number text: {"1 2", "3 4"}.
TExactMatrix Exact(const TRows& Rows) {
    std::vector<std::string> Texts;
    int Cols = 0;
    for (const std::string& Row : Rows) {
        // Restarts at each row, so the last row sets the width; the rows passed in must be equally
        // long.
        Cols = 0;
        for (std::size_t At = 0; At < Row.size();) {
            // Without a further space find gives npos, and min turns that into the row's end. For
            // "1 2" the ends are 1 and 3, giving "1" and "2"; At then becomes 4 and the loop
            // stops. Two spaces in a row would add an empty text.
            const std::size_t End = std::min(Row.find(' ', At), Row.size());
            Texts.push_back(Row.substr(At, End - At));
            ++Cols;
            At = End + 1;
        }
    }
    return ExactMatrixOfTexts(int(Rows.size()), Cols, Texts);
}

// The values are picked for easy checking: B is twice the identity, C is singular with rank 1, V
// is A times the column 1, 2, and D equals det(A) but is stored as a number.
TWorkspace Names() {
    TWorkspace W;
    W.Set("A", TNamedValue::OfExact(TValueKind::Matrix, Exact({"1 2", "3 4"})));
    W.Set("B", TNamedValue::OfExact(TValueKind::Matrix, Exact({"2 0", "0 2"})));
    W.Set("C", TNamedValue::OfExact(TValueKind::Matrix, Exact({"1 1", "1 1"})));
    W.Set("V", TNamedValue::OfExact(TValueKind::Matrix, Exact({"5", "11"})));
    W.Set("D", TNamedValue::OfExact(TValueKind::Number, Exact({"-2"})));
    return W;
}

struct TValueCase {
    const char* Line;
    TRows Rows;
    // Cases that leave it out expect a matrix; a number is still compared as one row with one
    // element.
    TValueKind Kind = TValueKind::Matrix;
};

TEST(ExactEvaluation, KnownAnswers) {
    const TWorkspace W = Names();
    const TValueKind Number = TValueKind::Number;
    // In the first case B^-1 halves A to 1/2 1, 3/2 2, and taking 2 from each element leaves -3/2
    // -1, -1/2 0. -A^2 is the negated square, and 1/2 A is half of A, not 1 over 2A.
    const TValueCase Cases[] = {
        {"A*B^-1-2C", {"-3/2 -1", "-1/2 0"}},
        {"det(A)", {"-2"}, Number},
        {"inv(A)", {"-2 1", "3/2 -1/2"}},
        {"A^-1*A", {"1 0", "0 1"}},
        {"A^3", {"37 54", "81 118"}},
        {"A^0", {"1 0", "0 1"}},
        {"-A^2", {"-7 -10", "-15 -22"}},
        {"1/2 A", {"1/2 1", "3/2 2"}},
        {"A/4", {"1/4 1/2", "3/4 1"}},
        {"A' - A^T", {"0 0", "0 0"}},
        {"adj(A)", {"4 -2", "-3 1"}},
        {"trace(A) + rank(C)", {"6"}, Number},
        {"rref(C)", {"1 1", "0 0"}},
        {"solve(A, V)", {"1", "2"}},
        {"0.1 + 0.2", {"3/10"}, Number},
        {"1E-3/4", {"1/4000"}, Number},
        {"2^-2", {"1/4"}, Number},
        {"D*A", {"-2 -4", "-6 -8"}},
        {"A*D + 2A", {"0 0", "0 0"}},
        {"zeros(2, 3)'", {"0 0", "0 0", "0 0"}},
        // I takes its size from the other operand, and keeps a scale.
        {"I + A", {"2 2", "3 5"}},
        {"A*I - I*A", {"0 0", "0 0"}},
        {"(2I)^-1 * A - 3I/2", {"-1 1", "3/2 1/2"}},
        {"inv(-I) + A", {"0 2", "3 3"}},
    };
    for (const TValueCase& C : Cases) {
        const TLineResult R = EvaluateLine(W, C.Line, false);
        EXPECT_EQ(ExactRows(R.Exact), C.Rows) << C.Line;
        EXPECT_EQ(R.Kind, C.Kind) << C.Line;
    }
}

struct TErrorCase {
    const char* Line;
    const char* Message;
    // Offsets into Line from 0, End one past the last character: in "A*V + V*A" the failing V*A is
    // 6 to 9.
    std::size_t Begin, End;
};

TEST(ExactEvaluation, ErrorsAreTheCalculatorsAtTheirPlace) {
    const TWorkspace W = Names();
    const TErrorCase Cases[] = {
        {"A + 2", "Matrices must be identical sizes for addition", 0, 5},
        {"A*V + V*A", "Matrices must be conformable for multiplication", 6, 9},
        {"C^-1", "Matrix is singular", 0, 4},
        {"inv(C)", "Matrix is singular", 0, 6},
        {"solve(C, V)", "Matrix is singular", 0, 11},
        {"det(V)", "Matrix must be square to calculate determinant", 0, 6},
        {"trace(V)", "Matrix must be square to calculate trace", 0, 8},
        {"V^2", "Matrix must be square to calculate a power", 0, 3},
        {"A / C", "You must provide a scalar (1 element) value for scalar division", 0, 5},
        {"A / (1 - 1)", "Floating point division by zero", 0, 11},
        {"3/0 + A", "Floating point division by zero", 0, 3},
        {"A + Q", "Unknown name Q", 4, 5},
        {"det(I)", "The size of I is not known here; write I(n)", 4, 5},
        {"(1E10 A)^1000", "The exact value is too large (about", 0, 13},
        {"1E999999", "The number has more than 10000 digits", 0, 8},
    };
    for (const TErrorCase& C : Cases) {
        try {
            (void)EvaluateLine(W, C.Line, false);
            ADD_FAILURE() << C.Line << " gave a value";
        } catch (const EExpressionError& E) {
            // Compares just the start of the message, so the case for a too large value can leave
            // out the figure after "about".
            EXPECT_EQ(std::string(E.what()).substr(0, std::string(C.Message).size()), C.Message)
                << C.Line << ": " << E.what();
            EXPECT_EQ(E.Span(), (TSpan{C.Begin, C.End})) << C.Line;
        }
    }
}

// A stored result is a name like any other, and ans follows the last line.
TEST(ExactEvaluation, StoredResultsAndAns) {
    TWorkspace W = Names();
    // Clears the mark left by the Set calls, so that Modified below can come only from
    // StoreResult.
    W.MarkSaved();
    StoreResult(W, EvaluateLine(W, "X = A^-1", false));
    EXPECT_TRUE(W.Modified());
    // ans is still A^-1 here, so the line is the identity plus A^-1: -1 1, 3/2 1/2. It names no
    // target and changes ans alone.
    StoreResult(W, EvaluateLine(W, "X*A + ans", false));
    EXPECT_EQ(ExactRows(W.Find("ans")->Exact), (TRows{"-1 1", "3/2 1/2"}));
    StoreResult(W, EvaluateLine(W, "E = det(A)", false));
    EXPECT_EQ(W.Find("E")->Kind, TValueKind::Number);
    EXPECT_EQ(W.Names(), (std::vector<std::string>{"A", "B", "C", "D", "E", "V", "X", "ans"}));
    W.Rename("X", "Y");
    // A name in use is not overwritten; the refused rename leaves Y as it was, which the last
    // check confirms.
    EXPECT_THROW(W.Rename("Y", "A"), EError);
    EXPECT_EQ(W.Find("X"), nullptr);
    EXPECT_EQ(ExactRows(W.Find("Y")->Exact), (TRows{"-2 1", "3/2 -1/2"}));
}

// The engine's answer beside the exact one, and how many of its digits hold.
TEST(ExactEvaluation, EngineBesideExact) {
    TWorkspace W;
    W.Set("H",
          TNamedValue::OfExact(TValueKind::Matrix, Exact({"1 1/2 1/3 1/4", "1/2 1/3 1/4 1/5",
                                                          "1/3 1/4 1/5 1/6", "1/4 1/5 1/6 1/7"})));
    const TLineResult R = EvaluateLine(W, "inv(H)", true);
    // Stops the test here if there is no engine result, as it is dereferenced below.
    ASSERT_TRUE(R.Engine.has_value()) << R.EngineError;
    EXPECT_EQ(ExactRows(R.Exact)[0], "16 -120 240 -140");
    const int Digits = CorrectDigits(R.Exact, *R.Engine);
    // The accepted range is 10 to 14 correct digits: close to the exact inverse, but not equal to
    // it.
    EXPECT_GE(Digits, 10);
    EXPECT_LT(Digits, 15);
    EXPECT_EQ(DecimalRows(Exact({"1/3 -2", "1/8 1E-20"})),
              (TRows{"0.333333333333333 -2", "0.125 1E-20"}));

    // The second row is twice the first, so the rank is 1 and there is no inverse. The exact fault
    // throws even when the engine is asked for too.
    W.Set("S", TNamedValue::OfExact(TValueKind::Matrix, Exact({"1 2", "2 4"})));
    EXPECT_THROW((void)EvaluateLine(W, "inv(S)", true), EExpressionError);
    const TLineResult Rank = EvaluateLine(W, "rank(S)", true);
    EXPECT_EQ(ExactRows(Rank.Exact), TRows{"1"});
    // An operation the engine lacks is no fault of the line: the exact value stands and
    // EngineError says why there is no second one.
    EXPECT_EQ(Rank.EngineError, "rank has no button on the calculator: it is exact only");
}

} // namespace
} // namespace tessarin
