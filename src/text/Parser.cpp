#include "text/Parser.h"

#include "text/ExpressionToken.h"
#include "text/NumberChars.h"
#include "text/NumberGrammar.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

struct TSpan {
    size_t Start, End;
    bool WellFormed; // keeps to the first rule: it may be p or q
};

// The plain tokens of Line (the number characters and exponents, fractions
// joined), each with where it starts.
void PlainTokens(const std::string& Line, std::vector<std::pair<size_t, std::string>>& Out);

} // namespace

bool IsNumberChar(char C) {
    return detail::ClassOf(detail::LineClasses, C) == detail::ccNumber;
}

bool IsExpressionTokenAt(std::string_view Line, size_t Start, size_t End) {
    return (Start == 0 || !detail::IsWordByte(Line[Start - 1])) &&
           (End == Line.size() || !detail::IsWordByte(Line[End])) &&
           detail::IsExpressionRun(Line.substr(Start, End - Start));
}

void ExtractNumbers(const std::string& Line, std::vector<std::string>& List) {
    // Expression tokens first; the rest of the line, with them blanked out,
    // by the plain rules. Nothing joins across a blank, so the two meet only
    // in their order.
    std::vector<std::pair<size_t, std::string>> Found;
    std::string Rest = Line;
    for (size_t i = 0; i < Line.size();) {
        if (!detail::IsExpressionChar(Line[i])) {
            ++i;
            continue;
        }
        size_t End = i;
        while (End < Line.size() && detail::IsExpressionChar(Line[End]))
            ++End;
        if (IsExpressionTokenAt(Line, i, End)) {
            Found.emplace_back(i, Line.substr(i, End - i));
            Rest.replace(i, End - i, End - i, ' ');
        }
        i = End;
    }
    const size_t Expressions = Found.size();
    PlainTokens(Rest, Found);
    std::inplace_merge(Found.begin(), Found.begin() + std::ptrdiff_t(Expressions), Found.end(),
                       [](const auto& A, const auto& B) { return A.first < B.first; });
    for (auto& Token : Found)
        List.push_back(std::move(Token.second));
}

namespace {

void PlainTokens(const std::string& Line, std::vector<std::pair<size_t, std::string>>& Out) {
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
            Out.emplace_back(P.Start, Line.substr(P.Start, Q.End - P.Start));
        } else {
            for (size_t j = k; j <= Last; ++j)
                Out.emplace_back(Tokens[j].Start,
                                 Line.substr(Tokens[j].Start, Tokens[j].End - Tokens[j].Start));
        }
        k = Last + 1;
    }
}

} // namespace

} // namespace tessarin
