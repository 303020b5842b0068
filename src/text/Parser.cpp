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
    struct TSpan {
        size_t Start, End;
        bool WellFormed; // keeps to the first rule: it may be p or q
    };
    std::vector<TSpan> Tokens;
    const size_t N = Line.size();
    size_t i = 0;
    while (i < N) {
        while (i < N && !IsNumberChar(Line[i]))
            ++i;
        const size_t Start = i;
        while (i < N && IsNumberChar(Line[i]))
            ++i;
        if (i == Start) continue;
        const bool First = KeepsFirstRule(std::string_view(Line).substr(Start, i - Start));
        if (First) i += detail::ExponentLength(Line, i);
        Tokens.push_back({Start, i, First});
    }
    // Tokens joined by single slashes form a run; a run of exactly two
    // well-formed tokens with no slash before or after it is one fraction.
    const auto Slash = [&](size_t At) { return At < N && Line[At] == '/'; };
    for (size_t k = 0; k < Tokens.size();) {
        size_t Last = k;
        while (Last + 1 < Tokens.size() && Slash(Tokens[Last].End) &&
               Tokens[Last + 1].Start == Tokens[Last].End + 1)
            ++Last;
        const TSpan& P = Tokens[k];
        const TSpan& Q = Tokens[Last];
        if (Last == k + 1 && P.WellFormed && Q.WellFormed && !(P.Start > 0 && Slash(P.Start - 1)) &&
            !Slash(Q.End)) {
            List.push_back(Line.substr(P.Start, Q.End - P.Start));
        } else {
            for (size_t j = k; j <= Last; ++j)
                List.push_back(Line.substr(Tokens[j].Start, Tokens[j].End - Tokens[j].Start));
        }
        k = Last + 1;
    }
}

} // namespace tessarin
