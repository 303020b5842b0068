/*
 * Checks how a line is parsed, by the tree it gives and by the errors it raises. Bracketed parses
 * a line and writes its tree back as text, so the tables can state a grouping as a plain string.
 * The error cases expect an EExpressionError with an exact message and the span it marks. The last
 * tests take lines at and just past the limits of length and depth, and the counting of characters
 * that take several bytes.
 */
#include "expr/ExprParser.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

// A line that gives a value to a name has its Target written in front, as in "X=..."; for a plain
// expression Target is empty and only the tree is shown.
std::string Bracketed(const std::string& Line) {
    const TStatement S = ParseExpression(Line);
    return (S.Target.empty() ? "" : S.Target + "=") + BracketedText(*S.Root);
}

struct TShapeCase {
    const char* Line;
    const char* Tree;
};

// How a line groups, written back with every operation in parentheses.
TEST(ExprParser, Precedence) {
    // A sign binds looser than ^ but tighter than *, so -A^2 is -(A^2) while -A*B is (-A)*B.
    // Powers group from the left: A^2^3 is (A^2)^3. Postfix marks apply in the order written.
    const TShapeCase Cases[] = {
        {"A+B*C", "(A+(B*C))"},
        {"A-B-C", "((A-B)-C)"},
        {"A*B/2", "((A*B) / 2)"},
        {"-A^2", "(-(A^2))"},
        {"-A*B", "((-A)*B)"},
        {"A--B", "(A-(-B))"},
        {"+A", "A"},
        {"A^2^3", "((A^2)^3)"},
        {"A'^-1", "((A')^-1)"},
        {"A^T'", "((A')')"},
        {"A^ ( -2 )", "(A^-2)"},
        {"A^2/3", "((A^2) / 3)"},
        {"(A+B)'", "((A+B)')"},
        {"X = A*B^-1-2C", "X=((A*(B^-1))-(2*C))"},
        {"ans+1", "(ans+1)"},
        {"I(3)+zeros(3, 3)", "(I(3)+zeros(3,3))"},
        {"solve(A, B*C)", "solve(A,(B*C))"},
        {"det(A)^2", "(det(A)^2)"},
        {"A − B × C · D", "(A-((B*C)*D))"},
    };
    for (const TShapeCase& C : Cases)
        EXPECT_EQ(Bracketed(C.Line), C.Tree) << C.Line;
}

// A number written before a factor multiplies it, binding tighter than * and
// /; a fraction written without blanks is one number.
TEST(ExprParser, JuxtapositionAndNumbers) {
    // Division is written back with blanks and a fraction without, which tells the two apart:
    // "6/2/3" is the number 6/2 divided by 3. After a number, E is an exponent mark only if digits
    // follow, so 2E+3 is one number but 2E+B is 2 times the matrix E, plus B.
    const TShapeCase Cases[] = {
        {"2C", "(2*C)"},
        {"1/2 A", "(1/2*A)"},
        {"1 / 2 A", "(1 / (2*A))"},
        {"2A^-1", "(2*(A^-1))"},
        {"2A'", "(2*(A'))"},
        {"-2A", "(-(2*A))"},
        {"A*2B", "(A*(2*B))"},
        {"2(A+B)", "(2*(A+B))"},
        {"3 det(A)", "(3*det(A))"},
        {"2I", "(2*I)"},
        {"1.5E-3/4B", "(1.5E-3/4*B)"},
        {".5/2.", ".5/2."},
        {"6/2/3", "(6/2 / 3)"},
        {"2E", "(2*E)"},
        {"2E+B", "((2*E)+B)"},
        {"2E+3", "2E+3"},
    };
    for (const TShapeCase& C : Cases)
        EXPECT_EQ(Bracketed(C.Line), C.Tree) << C.Line;
}

struct TErrorCase {
    const char* Line;
    const char* Message;
    // Byte offsets from 0 with End exclusive, whereas the messages count characters from 1. Equal
    // offsets mark a place where something is missing, such as 10, 10 at the end of "(A+B*(C-D)".
    std::size_t Begin, End; // the span marked
};

TEST(ExprParser, ErrorsNameThePlace) {
    // In the last case the two minus signs take 3 bytes each, so ) is at byte 7 but is character
    // 4. Its literal is split because the A would otherwise be read as a further hex digit of
    // \x92.
    const TErrorCase Cases[] = {
        {"(A+B*(C-D)", "Expected ) at character 11", 10, 10},
        {"det(A+B", "Expected ) at character 8", 7, 7},
        {"A+", "Expected an expression at character 3", 2, 2},
        {"", "Expected an expression at character 1", 0, 0},
        {"A B", "Expected an operator at character 3", 2, 3},
        {"2 3", "Expected an operator at character 3", 2, 3},
        {"1.2.3", "Expected an operator at character 4", 3, 5},
        {"A)", "Unexpected ) at character 2", 1, 2},
        {"det A", "Expected ( after det at character 5", 4, 5},
        {"foo(A)", "Unknown name foo", 0, 3},
        {"AB", "Unknown name AB", 0, 2},
        {"solve(A)", "solve takes 2 arguments at character 8", 7, 8},
        {"det(A, B)", "det takes one argument at character 6", 5, 6},
        {"A^1.5", "Expected a whole number exponent or T after ^ at character 3", 1, 3},
        {"A^x", "Expected a whole number exponent or T after ^ at character 3", 1, 2},
        {"A^1000000", "The exponent 1000000 is beyond the limit of 1000", 2, 9},
        {"A^-99999999999999999999",
         "The exponent -99999999999999999999 is beyond the limit of 1000", 2, 23},
        {"A^(2", "Expected ) at character 5", 4, 4},
        {"I = A", "I is the unit matrix; it cannot be given a value", 0, 1},
        {"ans = A", "ans holds the last result; it cannot be given a value", 0, 3},
        {"det = A", "Only the names A to Z can be given a value", 0, 3},
        {"A = B = C", "Only one of the names A to Z may stand before = at character 7", 6, 7},
        {"A % B", "Unexpected character % at character 3", 2, 3},
        {"A\xC3\xA9", "Unexpected character at character 2", 1, 3},
        {"\xE2\x88\x92\xE2\x88\x92"
         "A)",
         "Unexpected ) at character 4", 7, 8},
    };
    for (const TErrorCase& C : Cases) {
        try {
            (void)ParseExpression(C.Line);
            ADD_FAILURE() << C.Line << " was read";
        } catch (const EExpressionError& E) {
            EXPECT_STREQ(E.what(), C.Message) << C.Line;
            EXPECT_EQ(E.Span(), (TSpan{C.Begin, C.End})) << C.Line;
        }
    }
}

TEST(ExprParser, LimitsOfLengthAndDepth) {
    // Blanks alone would give "Expected an expression", so the message checked below shows that
    // the length is tested before the content.
    const std::string Long(MaxExpressionChars + 1, ' ');
    EXPECT_THROW(
        {
            try {
                (void)ParseExpression(Long);
            } catch (const EExpressionError& E) {
                EXPECT_STREQ(E.what(), "The line is longer than 100000 characters");
                // Thrown again for the EXPECT_THROW around it, which would otherwise report that
                // nothing was thrown.
                throw;
            }
        },
        EExpressionError);

    // Brackets right at the limit are still read, and they leave no trace in the tree.
    const std::string Deep =
        std::string(MaxExpressionDepth, '(') + "A" + std::string(MaxExpressionDepth, ')');
    EXPECT_EQ(Bracketed(Deep), "A");
    // Each line goes too deep in its own way: brackets, signs, transposes, and a sum without any
    // nesting in its text.
    for (const std::string& Line :
         {"(" + Deep + ")", std::string(MaxExpressionDepth + 1, '-') + "A",
          "A" + std::string(MaxExpressionDepth, '\''), [] {
              std::string Sum = "A";
              // Sums group from the left, so each + puts the whole sum so far one level further
              // down.
              for (int K = 0; K < MaxExpressionDepth; ++K)
                  Sum += "+A";
              return Sum;
          }()}) {
        try {
            (void)ParseExpression(Line);
            ADD_FAILURE() << Line.size() << " characters were read";
        } catch (const EExpressionError& E) {
            // Only a part of the message is compared, as the four lines are refused for the same
            // reason but at different places.
            EXPECT_NE(std::string(E.what()).find("more than 200 operations deep"),
                      std::string::npos)
                << E.what();
        }
    }
}

TEST(ExprParser, CharacterNumbersCountUtf8Once) {
    EXPECT_EQ(CharacterNumber("A+B", 2), 3U);
    // The minus sign fills bytes 1 to 3, so B at byte 4 is still the third character, as in the
    // plain line above.
    EXPECT_EQ(CharacterNumber("A\xE2\x88\x92"
                              "B",
                              4),
              3U);
}

} // namespace
} // namespace tessarin
