#include "text/Parser.h"

#include <gtest/gtest.h>

namespace tessarin {
namespace {

TEST(Parser, NumberCharsAreExactlyThirteen) {
    int Count = 0;
    // An int counter can reach 256 and end the loop; the cast covers bytes above 127 too.
    for (int C = 0; C < 256; ++C)
        Count += IsNumberChar(static_cast<char>(C)) ? 1 : 0;
    EXPECT_EQ(Count, 13);
    for (char C : std::string("0123456789+-."))
        EXPECT_TRUE(IsNumberChar(C)) << C;
    // The explicit length keeps the embedded NUL from ending the string early.
    for (char C : std::string("eE ,;\t\r\n\0\xB7\xFF", 12))
        EXPECT_FALSE(IsNumberChar(C)) << int(C);
}

TEST(Parser, ExtractNumbersExamples) {
    using List = std::vector<std::string>;
    const std::pair<std::string, List> Cases[] = {
        {"1 2.5 -3", {"1", "2.5", "-3"}},
        {"x=1.5; y=-2", {"1.5", "-2"}},
        {"1,5", {"1", "5"}},
        {"2.5E-7", {"2.5E-7"}},
        // Exponents join a token that keeps to the first rule, and only then.
        {"1e+5x -.5E3", {"1e+5", "-.5E3"}},
        {"5.E2 1E5.5 1E5-3 1E5E3", {"5.E2", "1E5", ".5", "1E5", "-3", "1E5", "3"}},
        {"2E", {"2"}},
        {"2E-", {"2", "-"}},
        {"2E-.5 2E+x", {"2", "-.5", "2", "+"}},
        {"1-2E3", {"1-2", "3"}},
        {"E5 .E5 -E5", {"5", ".", "5", "-", "5"}},
        {"1E 5", {"1", "5"}},
        {"1.2.3E4", {"1.2.3", "4"}},
        {"1 - 2", {"1", "-", "2"}},
        {"1-2", {"1-2"}},
        {"[1 2]", {"1", "2"}},
        {"abc", {}},
        {"", {}},
        {std::string("7\0008\xC3\xA9-9", 7), {"7", "8", "-9"}},
        // One "/" between two well-formed tokens, and no other, makes one.
        {"x=1/3; -1.5E3/-4", {"1/3", "-1.5E3/-4"}},
        {"1/2/3 1//2 /1/2 1/2/", {"1", "2", "3", "1", "2", "1", "2", "1", "2"}},
        {"1-2/3 1/2-3 3/ 4 1/2E", {"1-2", "3", "1", "2-3", "3", "4", "1/2"}},
    };
    for (const auto& [Line, Tokens] : Cases) {
        SCOPED_TRACE(Line);
        List Out;
        ExtractNumbers(Line, Out);
        EXPECT_EQ(Out, Tokens) << Line;
    }
}

// A number written as an expression is one token; what only looks like one
// (a word, an open parenthesis, signs and digits alone) keeps the plain rules.
TEST(Parser, ExpressionsAreOneToken) {
    using List = std::vector<std::string>;
    const std::pair<std::string, List> Cases[] = {
        {"3+4i 1", {"3+4i", "1"}},
        {"1/2-3/4i,sqrt(2);(1+sqrt(5))/2 2sqrt(3)",
         {"1/2-3/4i", "sqrt(2)", "(1+sqrt(5))/2", "2sqrt(3)"}},
        {"i -2i 2^3 (1)(2) 1e5i 2*3", {"i", "-2i", "2^3", "(1)(2)", "1e5i", "2*3"}},
        {"x=(1+sqrt(5))/2; 1-2 3+4", {"(1+sqrt(5))/2", "1-2", "3+4"}},
        // Words and what is not balanced: the plain rules.
        {"first in f(1) si2 x_i", {"1", "2"}},
        {"(1 2) sqrt(2 ()", {"1", "2", "2"}},
        {"is3i \xC3\xA9i 4i\xC3\xA9", {"3", "4"}},
    };
    for (const auto& [Line, Tokens] : Cases) {
        List Out;
        ExtractNumbers(Line, Out);
        EXPECT_EQ(Out, Tokens) << Line;
    }
}

TEST(Parser, ExtractNumbersAppends) {
    std::vector<std::string> Out{"old"};
    ExtractNumbers("1 2", Out);
    ExtractNumbers("3", Out);
    EXPECT_EQ(Out, (std::vector<std::string>{"old", "1", "2", "3"}));
}

} // namespace
} // namespace tessarin
