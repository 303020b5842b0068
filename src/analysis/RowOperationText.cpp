/*
 * Turns a typed row operation such as R2 <- R2 - 3*R1 into a TRowOperation, and a TRowOperation
 * into words. ParseRowOperation limits the length, then the parser's constructor runs the lexer
 * over the entire text, so a bad character is reported before any error of grammar. Parse picks
 * one of three forms from the first two tokens and hands the rows and factors to SwapRows,
 * ScaleRow or AddRowMultiple; RequireRows checks the built operation last. Positions are kept as
 * byte offsets and become character numbers only in messages.
 */
#include "analysis/RowOperationText.h"

#include "analysis/ExactRows.h"
#include "analysis/ExactValue.h"

#include <optional>
#include <vector>

namespace tessarin {

namespace {

// ---- Reading --------------------------------------------------------------

enum class TTokenKind { Row, Number, Plus, Minus, Times, Open, Close, Assign, Swap, End };

// A sign is a token of its own, so the text of a number is never negative. Digits stays empty for
// symbols and for End.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    size_t At = 0;      // byte offset in the text
    std::string Digits; // a row's number, or a number's text ("1/2", "0.5")
};

// The spellings of the symbols, ASCII and Unicode. Longer ones first where
// one begins another ("<->" before "<-").
struct TSymbol {
    std::string_view Text;
    TTokenKind Kind;
};
// Every spelling of a symbol maps to one kind, so the parser sees no difference between a hyphen,
// a minus sign and an en dash.
constexpr TSymbol Symbols[] = {
    {"<->", TTokenKind::Swap},      {"\u2194", TTokenKind::Swap},  {"<-", TTokenKind::Assign},
    {"\u2190", TTokenKind::Assign}, {"+", TTokenKind::Plus},       {"-", TTokenKind::Minus},
    {"\u2212", TTokenKind::Minus},  {"\u2013", TTokenKind::Minus}, {"*", TTokenKind::Times},
    {"\u00B7", TTokenKind::Times},  {"\u22C5", TTokenKind::Times}, {"(", TTokenKind::Open},
    {")", TTokenKind::Close},
};

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// The digit of a subscript digit (U+2080 to U+2089, E2 82 80 to 89) at At.
std::optional<char> SubscriptDigit(std::string_view Text, size_t At) {
    // The length is tested first, so that a sequence cut off by the end of the text is not read
    // past it. The third byte is compared as unsigned because char may be signed, which would make
    // it negative. E2 82 83 gives '3'.
    if (At + 2 < Text.size() && Text[At] == '\xE2' && Text[At + 1] == '\x82' &&
        static_cast<unsigned char>(Text[At + 2]) >= 0x80 &&
        static_cast<unsigned char>(Text[At + 2]) <= 0x89)
        return char('0' + (static_cast<unsigned char>(Text[At + 2]) - 0x80));
    return std::nullopt;
}

// Characters (not bytes) before At, plus 1: the position a message names.
size_t CharacterAt(std::string_view Text, size_t At) {
    size_t N = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. In R1 and R2 joined by
    // a spaced three-byte arrow, the second R is at byte offset 7 but is character 6.
    for (size_t i = 0; i < At && i < Text.size(); ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) ++N;
    return N;
}

// Splits the text in one pass, with FAt at the next unread byte. It checks how each token is
// spelled and leaves their order to the parser.
class TLexer {
public:
    explicit TLexer(std::string_view Text) : FText(Text) {}

    std::vector<TToken> Tokens() {
        std::vector<TToken> Result;
        for (;;) {
            // Blanks may separate tokens but not split one: "1 / 2" fails at the slash, which is
            // not a symbol by itself.
            while (FAt < FText.size() && (FText[FAt] == ' ' || FText[FAt] == '\t'))
                ++FAt;
            if (FAt == FText.size()) {
                // The closing End token gives the parser something to look at in every case, and
                // its offset lets a message name the position just after the last character.
                Result.push_back({TTokenKind::End, FAt, {}});
                return Result;
            }
            Result.push_back(Next());
        }
    }

private:
    // Needs FAt on a character that is not blank. Each return has moved FAt forward by at least
    // one byte, so the loop in Tokens ends.
    TToken Next() {
        const size_t Start = FAt;
        const char C = FText[FAt];
        if (C == 'R' || C == 'r') {
            ++FAt;
            std::string Digits;
            for (;;) {
                if (FAt < FText.size() && IsDigit(FText[FAt])) {
                    Digits += FText[FAt++];
                } else if (const auto D = SubscriptDigit(FText, FAt)) {
                    Digits += *D;
                    // A subscript digit takes three bytes in UTF-8. Plain and subscript digits may
                    // be mixed in one row number.
                    FAt += 3;
                } else {
                    break;
                }
            }
            if (Digits.empty())
                throw ERowOperationError("Expected the number of a row after \"R\" at character " +
                                         std::to_string(CharacterAt(FText, FAt)));
            return {TTokenKind::Row, Start, Digits};
        }
        if (IsDigit(C) || C == '.') return NumberToken();
        for (const TSymbol& S : Symbols)
            if (FText.substr(FAt, S.Text.size()) == S.Text) {
                FAt += S.Text.size();
                return {S.Kind, Start, {}};
            }
        // The continuation bytes are taken along, so that the message quotes a whole character and
        // not a broken piece of one.
        size_t Length = 1;
        while (FAt + Length < FText.size() &&
               (static_cast<unsigned char>(FText[FAt + Length]) & 0xC0) == 0x80)
            ++Length;
        throw ERowOperationError("Unexpected \"" + std::string(FText.substr(FAt, Length)) +
                                 "\" at character " + std::to_string(CharacterAt(FText, FAt)));
    }

    // digits [. digits] | . digits, then optionally / digits.
    TToken NumberToken() {
        const size_t Start = FAt;
        std::string Number;
        // Appends a run of digits to Number and returns its length, which tells a missing part
        // from one that is 0.
        const auto Digits = [&] {
            size_t N = 0;
            while (FAt < FText.size() && IsDigit(FText[FAt])) {
                Number += FText[FAt++];
                ++N;
            }
            return N;
        };
        const size_t Whole = Digits();
        if (FAt < FText.size() && FText[FAt] == '.') {
            ++FAt;
            const std::string Before = Number;
            Number += '.';
            if (Digits() == 0) {
                if (Whole == 0)
                    throw ERowOperationError("Expected a digit at character " +
                                             std::to_string(CharacterAt(FText, FAt)));
                Number = Before; // "5." is 5
            } else if (Whole == 0) {
                Number = "0" + Number; // ".5" is 0.5
            }
        }
        if (FAt < FText.size() && FText[FAt] == '/') {
            // "5." has lost its point by now, so "5./2" is read as 5/2, while "1.5/2" is refused.
            if (Number.find('.') != std::string::npos)
                throw ERowOperationError("A fraction is written with integers, as 1/2: \"/\" at "
                                         "character " +
                                         std::to_string(CharacterAt(FText, FAt)));
            ++FAt;
            Number += '/';
            if (Digits() == 0)
                throw ERowOperationError("Expected the denominator of a fraction at character " +
                                         std::to_string(CharacterAt(FText, FAt)));
        }
        // The value is not worked out here, so "1/0" is still a token; FactorOf turns the text
        // into a number.
        return {TTokenKind::Number, Start, Number};
    }

    std::string_view FText;
    size_t FAt = 0;
};

// One term of the right side: Factor times row Row.
struct TTerm {
    // Tells a written factor from the implied 1: "1 R3" is a scaling, while "R3" alone is not an
    // operation.
    bool HasFactor = false;
    std::string Factor = "1"; // lowest terms, signed
    int Row = 0;              // from 0
    size_t At = 0;
};

constexpr int RowNumberLimit = 1'000'000;

// A recursive descent over the tokens that looks at most one token beyond the current one. FText
// is kept for the positions in messages and is only a view, so the text must outlive the parser.
class TParser {
public:
    TParser(std::string_view Text, int Rows) : FText(Text), FRows(Rows) {
        FTokens = TLexer(Text).Tokens();
    }

    TRowOperation Parse() {
        // A row followed by a swap or an assignment symbol settles the form. Anything else must be
        // an expression that leaves the changed row to be inferred.
        if (Peek().Kind == TTokenKind::Row && Peek(1).Kind == TTokenKind::Swap) {
            const int Row = RowOf(Take());
            Take();
            const int Other = RowOf(Expect(TTokenKind::Row, "a row such as R2"));
            ExpectEnd();
            return Checked(SwapRows(Row, Other));
        }
        if (Peek().Kind == TTokenKind::Row && Peek(1).Kind == TTokenKind::Assign) {
            const int Target = RowOf(Take());
            Take();
            // Expression reads up to the end of the text, so an error of grammar is reported
            // before Assigned judges whether the operation is allowed.
            const std::vector<TTerm> Terms = Expression();
            return Checked(Assigned(Target, Terms));
        }
        const std::vector<TTerm> Terms = Expression();
        // "R3" alone names a row, not an operation.
        if (Terms.size() == 1 && !Terms[0].HasFactor)
            Expected(R"("<-", "<->", "+" or "-")", Peek());
        return Checked(Unassigned(Terms));
    }

private:
    const TToken& Peek(size_t Ahead = 0) const {
        // Looking past the end gives the End token again, so callers need no bounds test.
        return FTokens[std::min(FAt + Ahead, FTokens.size() - 1)];
    }
    const TToken& Take() {
        const TToken& T = Peek();
        // The End token is never passed. The returned reference stays valid because FTokens does
        // not change after construction.
        if (FAt + 1 < FTokens.size()) ++FAt;
        return T;
    }
    [[noreturn]] void Expected(const std::string& What, const TToken& At) const {
        throw ERowOperationError("Expected " + What + " at character " +
                                 std::to_string(CharacterAt(FText, At.At)));
    }
    const TToken& Expect(TTokenKind Kind, const std::string& What) {
        if (Peek().Kind != Kind) Expected(What, Peek());
        return Take();
    }
    void ExpectEnd() {
        if (Peek().Kind != TTokenKind::End) Expected("the end of the operation", Peek());
    }

    int RowOf(const TToken& T) const {
        // Leading zeros are dropped so that they do not count towards the length: R007 is R7. R0
        // keeps one zero and becomes row -1, which RequireRows refuses as R0.
        size_t First = T.Digits.find_first_not_of('0');
        const std::string Digits = First == std::string::npos ? "0" : T.Digits.substr(First);
        // At most 7 digits reach std::stoi, so it cannot overflow and throw an exception of its
        // own. R2000000 has 7 digits and is stopped by the limit; smaller numbers beyond the
        // matrix are left to RequireRows.
        if (Digits.size() > 7 || std::stoi(Digits) > RowNumberLimit)
            throw ERowOperationError("There is no row R" + Digits + ": the matrix has " +
                                     std::to_string(FRows) + (FRows == 1 ? " row" : " rows"));
        return std::stoi(Digits) - 1;
    }

    // The builders have already accepted the operation at this point, so "0 R9" is refused for its
    // factor even when the matrix has no ninth row.
    TRowOperation Checked(const TRowOperation& Operation) const {
        RequireRows(Operation, FRows);
        return Operation;
    }

    // [sign] [factor ["*"]] row, the factor perhaps in parentheses.
    TTerm Term() {
        TTerm T;
        T.At = Peek().At;
        bool Negative = false;
        if (Peek().Kind == TTokenKind::Plus || Peek().Kind == TTokenKind::Minus)
            Negative = Take().Kind == TTokenKind::Minus;
        std::string Magnitude = "1";
        if (Peek().Kind == TTokenKind::Number) {
            Magnitude = FactorOf(Take());
            T.HasFactor = true;
        } else if (Peek().Kind == TTokenKind::Open) {
            Take();
            bool Inner = false;
            if (Peek().Kind == TTokenKind::Plus || Peek().Kind == TTokenKind::Minus)
                Inner = Take().Kind == TTokenKind::Minus;
            Magnitude = FactorOf(Expect(TTokenKind::Number, "a number"));
            Expect(TTokenKind::Close, "\")\"");
            // Two minus signs cancel: -(-3) R1 has the factor 3, and -(3) R1 has -3.
            Negative = Negative != Inner;
            T.HasFactor = true;
        }
        // The multiplication sign is optional and allowed only after a factor; "*R2" fails at the
        // star.
        if (T.HasFactor && Peek().Kind == TTokenKind::Times) Take();
        T.Row = RowOf(Expect(TTokenKind::Row, "a row such as R2"));
        // Zero takes no sign here, so its text stays "0".
        T.Factor = Negative && Magnitude != "0" ? "-" + Magnitude : Magnitude;
        return T;
    }

    // The lexer passes only digits with at most one point or one slash, which leaves a zero
    // denominator as the failure to report, now with its position. The result is in lowest terms,
    // so "2/2" becomes "1" and counts as a factor of 1 in the tests below.
    std::string FactorOf(const TToken& T) const {
        flint::TFmpq Q;
        try {
            exact_rows::ReadNumber(Q, T.Digits);
        } catch (const EError&) {
            throw ERowOperationError("The factor at character " +
                                     std::to_string(CharacterAt(FText, T.At)) + " divides by 0");
        }
        return RationalText(Q);
    }

    // One or two terms, then the end.
    std::vector<TTerm> Expression() {
        std::vector<TTerm> Terms{Term()};
        if (Peek().Kind == TTokenKind::Plus || Peek().Kind == TTokenKind::Minus) {
            const bool Minus = Take().Kind == TTokenKind::Minus;
            TTerm Second = Term();
            // The sign between the terms is separate from one that Term has read itself: in "R2 -
            // -3 R1" Term gives "-3", and the minus before it turns that into "3".
            if (Minus)
                Second.Factor =
                    Second.Factor[0] == '-' ? Second.Factor.substr(1) : "-" + Second.Factor;
            Terms.push_back(Second);
        }
        // After one term a second may still follow, so the message asks for a sign; after two
        // terms only the end is accepted.
        if (Terms.size() == 1 && Peek().Kind == TTokenKind::End) return Terms;
        if (Terms.size() == 1) Expected(R"("+" or "-")", Peek());
        ExpectEnd();
        return Terms;
    }

    static std::string Row(int R) { return "R" + std::to_string(R + 1); }

    // Target <- Terms.
    static TRowOperation Assigned(int Target, const std::vector<TTerm>& Terms) {
        // A single term must be the target row itself. R3 <- R3 is taken as a scaling by 1.
        if (Terms.size() == 1) {
            if (Terms[0].Row != Target)
                throw ERowOperationError(
                    "Replacing " + Row(Target) + " by a multiple of " + Row(Terms[0].Row) +
                    " is not a row operation: the right side must keep " + Row(Target));
            return ScaleRow(Target, Terms[0].Factor);
        }
        // The terms may come in either order: in R2 <- -3R1 + R2 the second term is the row kept
        // and the first is the multiple added.
        const bool FirstKeeps = Terms[0].Row == Target, SecondKeeps = Terms[1].Row == Target;
        if (!FirstKeeps && !SecondKeeps)
            throw ERowOperationError("Not a row operation: the right side must keep " +
                                     Row(Target));
        const TTerm& Kept = FirstKeeps ? Terms[0] : Terms[1];
        const TTerm& Added = FirstKeeps ? Terms[1] : Terms[0];
        // Both terms name the target, as in R2 <- R2 + 3R2. AddRowMultiple refuses equal rows, so
        // this call always ends in its error.
        if (Added.Row == Target) return AddRowMultiple(Target, Added.Factor, Target);
        // Scaling the target and adding to it, as in R2 <- 2R2 + R1, would take two operations.
        if (Kept.Factor != "1")
            throw ERowOperationError("Two row operations in one: scale " + Row(Target) +
                                     " first, then add a multiple of " + Row(Added.Row));
        return AddRowMultiple(Target, Added.Factor, Added.Row);
    }

    // Terms alone: "1/2 R3" scales R3; in "R2 - 3R1" and "-3R1 + R2" the row
    // with the factor 1 changes.
    static TRowOperation Unassigned(const std::vector<TTerm>& Terms) {
        if (Terms.size() == 1) return ScaleRow(Terms[0].Row, Terms[0].Factor);
        // The first term with the factor 1 names the row that changes, so "R1 + R2" changes R1 and
        // "-3R1 + R2" changes R2. In "2R1 + 3R2" neither row qualifies.
        for (const TTerm& T : Terms)
            if (T.Factor == "1") return Assigned(T.Row, Terms);
        throw ERowOperationError("Not a single row operation: write it as " + Row(Terms[0].Row) +
                                 " <- " + Row(Terms[0].Row) + " + c*" + Row(Terms[1].Row));
    }

    std::string_view FText;
    int FRows;
    std::vector<TToken> FTokens;
    size_t FAt = 0;
};

// ---- Words ----------------------------------------------------------------

bool IsNegative(const std::string& Number) {
    // The empty factor of a swap counts as not negative.
    return !Number.empty() && Number[0] == '-';
}

std::string Magnitude(const std::string& Number) {
    return IsNegative(Number) ? Number.substr(1) : Number;
}

} // namespace

TRowOperation ParseRowOperation(std::string_view Text, int Rows) {
    // The length is counted in characters, so a Unicode arrow or subscript costs one and not
    // three. Testing it before the lexer runs bounds the work on a long text.
    if (CharacterAt(Text, Text.size()) - 1 > MaxOperationChars)
        throw ERowOperationError("The operation is longer than " +
                                 std::to_string(MaxOperationChars) + " characters");
    return TParser(Text, Rows).Parse();
}

// Puts the sign into the wording: with the factor "-3" the result is "subtract 3 times row 1 from
// row 2".
std::string CourseWords(const TRowOperation& Op) {
    const std::string Row = "row " + std::to_string(Op.Row + 1);
    const std::string Other = "row " + std::to_string(Op.Other + 1);
    const std::string M = Magnitude(Op.Factor);
    // A magnitude of 1 is left out when adding, as in "add row 1 to row 2", but a scaling always
    // writes it: "multiply row 2 by minus 1".
    const std::string Times = M == "1" ? "" : M + " times ";
    switch (Op.Kind) {
    case TOperationKind::Swap:
        return "swap rows " + std::to_string(Op.Row + 1) + " and " + std::to_string(Op.Other + 1);
    case TOperationKind::Scale:
        return "multiply " + Row + " by " + (IsNegative(Op.Factor) ? "minus " : "") + M;
    case TOperationKind::AddMultiple:
        return IsNegative(Op.Factor) ? "subtract " + Times + Other + " from " + Row
                                     : "add " + Times + Other + " to " + Row;
    }
    // Reached only by a Kind outside the three cases.
    return {};
}

} // namespace tessarin
