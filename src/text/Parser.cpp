#include "text/Parser.h"

#include "text/NumberChars.h"
#include "text/NumberGrammar.h"

#include <string_view>

namespace tessarin {

namespace {

// An optional sign, then digits with at most one point, at least one digit:
// the tokens an exponent may follow.
//   "-1.5", "5.", ".5" -> true;  "-", ".", "1-2", "1.2.3" -> false
bool KeepsFirstRule(std::string_view Token) {
    detail::TTokenShape Shape;
    for (const char C : Token)
        Shape.Add(C);
    return Shape.TakesExponent();
}

} // namespace

bool IsNumberChar(char C) {
    return detail::ClassOf(detail::LineClasses, C) == detail::ccNumber;
}

void ExtractNumbers(const std::string& Line, std::vector<std::string>& List) {
    const size_t N = Line.size();
    size_t i = 0;
    while (i < N) {
        while (i < N && !IsNumberChar(Line[i]))
            ++i;
        const size_t Start = i;
        while (i < N && IsNumberChar(Line[i]))
            ++i;
        if (i == Start) continue;
        if (KeepsFirstRule(std::string_view(Line).substr(Start, i - Start)))
            i += detail::ExponentLength(Line, i);
        List.push_back(Line.substr(Start, i - Start));
    }
}

} // namespace tessarin
