/*
 * Decides in one left-to-right pass whether a run is one expression token, checking letter words,
 * parentheses and marks but no grammar, so "2^" passes.
 */
#include "text/ExpressionToken.h"

namespace tessarin::detail {

namespace {

bool IsLetter(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

} // namespace

bool IsExpressionRun(std::string_view Run) {
    if (Run.empty() || Run.size() > MaxExpressionChars) return false;
    bool Marked = false;  // a character only an expression has
    bool Operand = false; // a digit or an "i"
    long Depth = 0;
    for (std::size_t At = 0; At < Run.size();) {
        const char C = Run[At];
        if (!IsExpressionChar(C)) return false;
        if (IsLetter(C)) {
            // Letters are judged as a whole word: "si" fails although both are expression
            // characters.
            std::size_t End = At;
            while (End < Run.size() && IsLetter(Run[End]))
                ++End;
            const std::string_view Word = Run.substr(At, End - At);
            if (Word == "i") {
                Marked = Operand = true;
            } else if (Word == "sqrt") {
                // Not an operand, so "sqrt()" fails at the end for want of a digit or "i".
                Marked = true;
            } else if (Word != "E" && Word != "e") {
                return false;
            }
            At = End;
            continue;
        }
        if (C == '(') ++Depth;
        // Stopping below zero rejects ")1(", whose depth would end at 0.
        if (C == ')' && --Depth < 0) return false;
        Marked = Marked || C == '(' || C == ')' || C == '*' || C == '^';
        Operand = Operand || (C >= '0' && C <= '9');
        ++At;
    }
    return Marked && Operand && Depth == 0;
}

} // namespace tessarin::detail
