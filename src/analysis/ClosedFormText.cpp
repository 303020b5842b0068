/*
 * Rewrites typed number text with the root sign, minus sign and middle dot, in one pass from left
 * to right that calls itself for a longer expression under a root. For a whole line, each word is
 * first tested and brought to the typed spelling, and only words that pass go through that
 * rewriting. No state is kept between calls, and characters that match no rule are copied through.
 */
#include "analysis/ClosedFormText.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace tessarin {

namespace {

constexpr std::string_view Sqrt = "sqrt(";
constexpr std::string_view MiddleDot = "\u00B7";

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

// Word, "·" written "*", when it is a number (UnicodeLineText).
std::optional<std::string> NumberWord(std::string_view Word) {
    std::string Text;
    bool Digit = false;
    for (std::size_t At = 0; At < Word.size();) {
        if (Word.substr(At, 4) == "sqrt") {
            Text += "sqrt";
            At += 4;
        } else if (Word.substr(At, MiddleDot.size()) == MiddleDot) {
            // Back to the typed sign, so that UnicodeNumberText can drop it after a digit:
            // "2·sqrt(3)" becomes "2*sqrt(3)" and then "2√3".
            Text += '*';
            At += MiddleDot.size();
        } else if (std::string_view("0123456789+-/*^.()i").find(Word[At]) !=
                   std::string_view::npos) {
            Digit = Digit || IsDigit(Word[At]);
            Text += Word[At++];
        } else {
            return std::nullopt;
        }
    }
    // A lone "-" or "i" passes the character test but holds no digit, so it stays as written.
    if (!Digit) return std::nullopt;
    return Text;
}

} // namespace

std::string UnicodeNumberText(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size() + 8);
    for (std::size_t At = 0; At < Text.size();) {
        if (Text.substr(At, Sqrt.size()) == Sqrt) {
            const std::size_t Open = At + Sqrt.size() - 1;
            // Nested roots need the matching parenthesis: in "sqrt(5+2*sqrt(6))" Open is 4 and
            // Close 16, which makes Inner "5+2*sqrt(6)".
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
            // When nothing closes the root, Close is Text.size(): Inner took the whole rest, and
            // the loop ends here.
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
            // The sign of an exponent, as in "2.5e-20", fails the test above and is copied as
            // typed.
            Out += "−";
        } else {
            Out += C;
        }
        ++At;
    }
    return Out;
}

std::string UnicodeLineText(std::string_view Line) {
    std::string Out;
    Out.reserve(Line.size() + 8);
    for (std::size_t At = 0; At < Line.size();) {
        const std::size_t End = std::min(Line.find_first_of(" ,\n", At), Line.size());
        const std::string_view Word = Line.substr(At, End - At);
        const std::optional<std::string> Number = NumberWord(Word);
        Out += Number ? UnicodeNumberText(*Number) : std::string(Word);
        if (End < Line.size()) Out += Line[End];
        // Steps over the separator just copied; after the last word this is Line.size() + 1, which
        // also ends the loop.
        At = End + 1;
    }
    return Out;
}

} // namespace tessarin
