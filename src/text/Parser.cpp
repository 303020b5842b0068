#include "text/Parser.h"

#include "text/NumberChars.h"

namespace tessarin {

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// An optional sign, then digits with at most one point, at least one digit.
//   "-1.5", "5.", ".5" -> true;  "-", ".", "1-2", "1.2.3" -> false
bool KeepsFirstRule(const std::string& Line, size_t Start, size_t End) {
    if (Line[Start] == '+' || Line[Start] == '-') ++Start;
    bool Digit = false, Point = false;
    for (size_t i = Start; i < End; ++i) {
        if (IsDigit(Line[i]))
            Digit = true;
        else if (Line[i] == '.' && !Point)
            Point = true;
        else
            return false;
    }
    return Digit;
}

// Where an exponent that starts at I ("E", optional sign, digits) ends, or I
// when there is none there.
size_t ExponentEnd(const std::string& Line, size_t I) {
    const size_t N = Line.size();
    if (I >= N || (Line[I] != 'E' && Line[I] != 'e')) return I;
    size_t j = I + 1;
    if (j < N && (Line[j] == '+' || Line[j] == '-')) ++j;
    if (j >= N || !IsDigit(Line[j])) return I;
    while (j < N && IsDigit(Line[j]))
        ++j;
    return j;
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
        if (KeepsFirstRule(Line, Start, i)) i = ExponentEnd(Line, i);
        List.push_back(Line.substr(Start, i - Start));
    }
}

} // namespace tessarin
