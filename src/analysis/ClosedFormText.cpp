#include "analysis/ClosedFormText.h"

#include <cstddef>

namespace tessarin {

namespace {

constexpr std::string_view Sqrt = "sqrt(";

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Where the parenthesis opened at Open closes (Text.size() when it does not).
std::size_t Closing(std::string_view Text, std::size_t Open) {
    int Depth = 0;
    for (std::size_t At = Open; At < Text.size(); ++At) {
        Depth += Text[At] == '(' ? 1 : Text[At] == ')' ? -1 : 0;
        if (Depth == 0) return At;
    }
    return Text.size();
}

} // namespace

std::string UnicodeNumberText(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size() + 8);
    for (std::size_t At = 0; At < Text.size();) {
        if (Text.substr(At, Sqrt.size()) == Sqrt) {
            const std::size_t Open = At + Sqrt.size() - 1;
            const std::size_t Close = Closing(Text, Open);
            const std::string_view Inner = Text.substr(Open + 1, Close - Open - 1);
            const bool Plain =
                !Inner.empty() && Inner.find_first_not_of("0123456789") == std::string_view::npos;
            Out += "√";
            if (Plain) {
                Out += Inner;
            } else {
                Out += '(';
                Out += UnicodeNumberText(Inner);
                Out += ')';
            }
            At = Close < Text.size() ? Close + 1 : Close;
            continue;
        }
        const char C = Text[At];
        if (C == '*') {
            // A number before a root or a parenthesis multiplies it unwritten.
            const bool Joined = At > 0 && IsDigit(Text[At - 1]) &&
                                (Text.substr(At + 1, Sqrt.size()) == Sqrt ||
                                 (At + 1 < Text.size() && Text[At + 1] == '('));
            if (!Joined) Out += "·";
        } else if (C == '-' && !(At > 0 && (Text[At - 1] == 'e' || Text[At - 1] == 'E'))) {
            Out += "−";
        } else {
            Out += C;
        }
        ++At;
    }
    return Out;
}

} // namespace tessarin
