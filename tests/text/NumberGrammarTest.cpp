// The shared pieces of number text, with the forms the readers give them.
#include "text/NumberGrammar.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin::detail {
namespace {

TEST(NumberGrammar, ExponentLengthByForm) {
    const TExponentForm Any;
    const TExponentForm NormalForm{.LowerMark = false, .PlusSign = false};
    struct Case {
        std::string Text;
        std::size_t At;
        TExponentForm Form;
        std::size_t Length;
    };
    const Case Cases[] = {
        {"2.5E-7x", 3, Any, 3},    {"1e+50", 1, Any, 4},       {"1E5.5", 1, Any, 2},
        {"2E", 1, Any, 0},         {"2E-", 1, Any, 0},         {"2E--5", 1, Any, 0},
        {"1e5", 1, NormalForm, 0}, {"1E+5", 1, NormalForm, 0}, {"1E-5", 1, NormalForm, 3},
        {"15", 1, Any, 0},         {"1", 1, Any, 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ExponentLength(C.Text, C.At, C.Form), C.Length) << C.Text << " at " << C.At;
}

// The value saturates at the limit, or with Refuse stops taking digits there
// (the grid's cell text: the digit that reaches 500 is the last one).
TEST(NumberGrammar, ExponentValueAtTheLimit) {
    const auto Read = [](const std::string& Text, const TExponentForm& Form) {
        TExponentReader Reader(Form);
        std::size_t Taken = 0;
        while (Taken < Text.size() && Reader.Take(Text[Taken]))
            ++Taken;
        return std::make_pair(Taken, Reader.Value());
    };
    EXPECT_EQ(Read("-4999", {.Limit = 500, .Refuse = true}),
              std::make_pair(std::size_t(5), int64_t(-4999)));
    EXPECT_EQ(Read("5000", {.Limit = 500, .Refuse = true}),
              std::make_pair(std::size_t(3), int64_t(500)));
    EXPECT_EQ(Read("+" + std::string(30, '9'), {}),
              std::make_pair(std::size_t(31), int64_t(999999999999999)));
}

TEST(NumberGrammar, Fractions) {
    for (const char* Text : {"-3/6", "7/1", "0/5", "12/003"}) {
        EXPECT_TRUE(IsFractionText(Text, false)) << Text;
        EXPECT_TRUE(IsFractionText(Text, true)) << Text;
    }
    for (const char* Text : {"1/0", "1/00", "1/", "/2", "1.5/2", "1/2/3", "-/2", "1/-2", ""})
        EXPECT_FALSE(IsFractionText(Text, true)) << Text;
    EXPECT_TRUE(IsFractionText("+3/4", true));
    EXPECT_FALSE(IsFractionText("+3/4", false));
}

} // namespace
} // namespace tessarin::detail
