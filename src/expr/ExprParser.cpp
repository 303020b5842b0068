/*
 * Turns one expression line into a TStatement tree by recursive descent, and writes such a tree
 * back as bracketed text. ParseExpression checks the length and builds a TParser, whose
 * constructor reads the first token; Statement then takes an optional target and calls down from
 * Sum to Primary, loosest binding first. The methods share the current token, FToken, and the byte
 * position after it, FPos, which Advance moves together. Exponent is the exception: it reads the
 * line directly and sets FPos before it calls Advance. TDepth limits the parser's nesting and
 * Adopt the tree's height.
 */
#include "expr/ExprParser.h"

#include "text/NumberGrammar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace tessarin {

namespace {

enum class TTokenKind : uint8_t {
    End,
    Number,
    Word,
    Plus,
    Minus,
    Times,
    Slash,
    Caret,
    Prime,
    Open,
    Close,
    Comma,
    Equals,
};

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    TSpan Span;
    std::string_view Text;
};

struct TFunctionWord {
    std::string_view Name;
    TFunction Function;
    int Arity;
};

// The parser looks words up here, and FunctionName and FunctionArity search it by value, so one
// row fixes spelling and argument count for reading and writing alike.
constexpr std::array<TFunctionWord, 8> Functions{{
    {"det", TFunction::Det, 1},
    {"inv", TFunction::Inv, 1},
    {"adj", TFunction::Adj, 1},
    {"trans", TFunction::Trans, 1},
    {"rank", TFunction::Rank, 1},
    {"rref", TFunction::Rref, 1},
    {"trace", TFunction::Trace, 1},
    {"solve", TFunction::Solve, 2},
}};

// The characters outside ASCII that stand for one: UTF-8 bytes and meaning.
struct TWideChar {
    std::string_view Bytes;
    TTokenKind Kind;
};

// The minus has to stay first: Exponent compares against WideChars[0] when it reads the sign of an
// exponent.
constexpr std::array<TWideChar, 3> WideChars{{
    {"\xE2\x88\x92", TTokenKind::Minus}, // U+2212 minus
    {"\xC3\x97", TTokenKind::Times},     // U+00D7 multiplication sign
    {"\xC2\xB7", TTokenKind::Times},     // U+00B7 middle dot
}};

bool IsLetter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// Digits and underscores continue a word, so "A2" is one unknown word and not A followed by a
// number.
bool IsWordChar(char C) {
    return IsLetter(C) || detail::IsDigitChar(C) || C == '_';
}

bool IsName(std::string_view Word) {
    return Word == "ans" || (Word.size() == 1 && Word[0] >= 'A' && Word[0] <= 'Z' && Word != "I");
}

// Offset is in bytes, while the message counts characters. The leading space lets callers append
// the result straight to their text.
std::string At(std::string_view Line, std::size_t Offset) {
    return " at character " + std::to_string(CharacterNumber(Line, Offset));
}

// The length of the decimal at Text[At] (digits with at most one point, a
// digit on at least one side, then an exponent with a digit), 0 when none
// starts there. The line's signs are operators, so a decimal starts only at
// a digit or a point.
std::size_t DecimalLength(std::string_view Text, std::size_t At) {
    if (At >= Text.size() || !(detail::IsDigitChar(Text[At]) || Text[At] == '.')) return 0;
    return detail::ScanDecimal(Text.substr(At)).Length;
}

class TParser {
public:
    // Loads the first token, so a bad first character raises here, before Statement is called.
    explicit TParser(std::string_view Line) : FLine(Line) { Advance(); }

    TStatement Statement() {
        TStatement Result;
        // A word alone may be a target or an operand, so the token after it is looked at without
        // being consumed.
        if (FToken.Kind == TTokenKind::Word && PeekKind() == TTokenKind::Equals) {
            const TToken Target = FToken;
            if (Target.Text == "I")
                throw EExpressionError("I is the unit matrix; it cannot be given a value",
                                       Target.Span);
            // IsName accepts ans, so this test has to stand before it, or ans would become a
            // target.
            if (Target.Text == "ans")
                throw EExpressionError("ans holds the last result; it cannot be given a value",
                                       Target.Span);
            if (!IsName(Target.Text))
                throw EExpressionError("Only the names A to Z can be given a value", Target.Span);
            Result.Target = std::string(Target.Text);
            Result.TargetSpan = Target.Span;
            Advance();
            Advance();
        }
        Result.Root = Sum();
        // Sum stops at the first token it cannot use, so anything left is a fault. The tests
        // differ only in the message: "A)" ends here, "A=B=C" and "2=A" in the next, "A B" in the
        // last.
        if (FToken.Kind == TTokenKind::Close)
            throw EExpressionError("Unexpected )" + At(FLine, FToken.Span.Begin), FToken.Span);
        if (FToken.Kind == TTokenKind::Equals)
            throw EExpressionError("Only one of the names A to Z may stand before =" +
                                       At(FLine, FToken.Span.Begin),
                                   FToken.Span);
        if (FToken.Kind != TTokenKind::End)
            throw EExpressionError("Expected an operator" + At(FLine, FToken.Span.Begin),
                                   FToken.Span);
        return Result;
    }

private:
    using TNodePtr = std::unique_ptr<TNode>;

    // Counts one level of nesting for as long as it lives.
    class TDepth {
    public:
        TDepth(TParser& P, std::size_t Offset) : FP(P) {
            // Throws before counting: a constructor that throws gets no destructor call, so FDepth
            // stays balanced. With the limit at 200, the 200th level is accepted and the 201st
            // raises.
            if (FP.FDepth >= MaxExpressionDepth) throw FP.TooDeep(Offset);
            ++FP.FDepth;
        }
        TDepth(const TDepth&) = delete;
        TDepth& operator=(const TDepth&) = delete;
        ~TDepth() { --FP.FDepth; }

    private:
        TParser& FP;
    };

    static TNodePtr Make(TNodeKind Kind, TSpan Span) {
        auto N = std::make_unique<TNode>();
        N->Kind = Kind;
        N->Span = Span;
        return N;
    }

    TNodePtr Binary(TNodeKind Kind, TNodePtr L, TNodePtr R) const {
        // The spans are read here, before the moves below leave L and R empty.
        TNodePtr N = Make(Kind, {L->Span.Begin, R->Span.End});
        Adopt(*N, std::move(L));
        Adopt(*N, std::move(R));
        return N;
    }

    // Child becomes N's next operand. The tree's height is bounded as the
    // parser's own nesting is, so that every walk over it (the evaluators',
    // and its destruction) stays within a small stack.
    void Adopt(TNode& N, TNodePtr Child) const {
        // A leaf has height 1, so a plain chain of sums grows by one per operator: 200 operands
        // reach height 200 and the 201st raises. TDepth does not see such chains, since Sum and
        // Product loop over them.
        N.Height = std::max(N.Height, Child->Height + 1);
        if (N.Height > MaxExpressionDepth) throw TooDeep(N.Span.Begin);
        N.Args.push_back(std::move(Child));
    }

    EExpressionError TooDeep(std::size_t Offset) const {
        return EExpressionError("The expression is more than " +
                                    std::to_string(MaxExpressionDepth) + " operations deep" +
                                    At(FLine, Offset),
                                TSpan{Offset, Offset + 1});
    }

    // Each turn makes the tree so far the left operand, so "A-B-C" becomes (A-B)-C.
    TNodePtr Sum() {
        TNodePtr L = Product();
        while (FToken.Kind == TTokenKind::Plus || FToken.Kind == TTokenKind::Minus) {
            const TNodeKind Kind =
                FToken.Kind == TTokenKind::Plus ? TNodeKind::Add : TNodeKind::Subtract;
            Advance();
            L = Binary(Kind, std::move(L), Product());
        }
        return L;
    }

    TNodePtr Product() {
        TNodePtr L = Signed();
        while (FToken.Kind == TTokenKind::Times || FToken.Kind == TTokenKind::Slash) {
            const TNodeKind Kind =
                FToken.Kind == TTokenKind::Times ? TNodeKind::Multiply : TNodeKind::Divide;
            Advance();
            L = Binary(Kind, std::move(L), Signed());
        }
        return L;
    }

    TNodePtr Signed() {
        if (FToken.Kind != TTokenKind::Plus && FToken.Kind != TTokenKind::Minus)
            return Juxtaposed();
        // Signs recurse, and a plus leaves no node behind, so the height check in Adopt would not
        // notice a long run of plus signs. This guard bounds the recursion.
        const TDepth Depth(*this, FToken.Span.Begin);
        const bool Minus = FToken.Kind == TTokenKind::Minus;
        const std::size_t Begin = FToken.Span.Begin;
        Advance();
        TNodePtr Operand = Signed();
        // A plus returns the operand unchanged, its span still starting after the plus.
        if (!Minus) return Operand;
        TNodePtr N = Make(TNodeKind::Negate, {Begin, Operand->Span.End});
        Adopt(*N, std::move(Operand));
        return N;
    }

    TNodePtr Juxtaposed() {
        TNodePtr L = Power();
        // Parentheses leave no node, so "(2)A" passes this test as "2A" does, while "2^2 A" gives
        // a Power node and does not.
        if (L->Kind != TNodeKind::Number) return L;
        if (FToken.Kind != TTokenKind::Word && FToken.Kind != TTokenKind::Open) return L;
        // Only one factor is taken, together with its powers: in "2A B" the B is left over, and
        // Statement reports the missing operator.
        TNodePtr N = Binary(TNodeKind::Multiply, std::move(L), Power());
        N->Juxtaposed = true;
        return N;
    }

    TNodePtr Power() {
        TNodePtr L = Primary();
        for (;;) {
            if (FToken.Kind == TTokenKind::Prime) {
                TNodePtr N = Make(TNodeKind::Transpose, {L->Span.Begin, FToken.Span.End});
                Adopt(*N, std::move(L));
                L = std::move(N);
                Advance();
            } else if (FToken.Kind == TTokenKind::Caret) {
                L = Exponent(std::move(L));
            } else {
                return L;
            }
        }
    }

    // After "^": T, or a whole number read straight from the line, so that
    // "A^2/3" is (A^2)/3 and not A to the power of a fraction.
    TNodePtr Exponent(TNodePtr Base) {
        const std::size_t Caret = FToken.Span.Begin;
        std::size_t I = SkipBlanks(FToken.Span.End);
        // T counts only as a whole word: "A^T*B" transposes A, while "A^Tx" falls through and
        // fails for want of digits.
        if (I < FLine.size() && FLine[I] == 'T' &&
            (I + 1 >= FLine.size() || !IsWordChar(FLine[I + 1]))) {
            TNodePtr N = Make(TNodeKind::Transpose, {Base->Span.Begin, I + 1});
            Adopt(*N, std::move(Base));
            // FToken is still the caret, so FPos has to be put behind the T by hand before Advance
            // reads on.
            FPos = I + 1;
            Advance();
            return N;
        }
        const bool Parenthesised = I < FLine.size() && FLine[I] == '(';
        if (Parenthesised) I = SkipBlanks(I + 1);
        const std::size_t NumberBegin = I;
        bool Negative = false;
        if (I < FLine.size() && (FLine[I] == '-' || FLine[I] == '+')) {
            Negative = FLine[I] == '-';
            I = SkipBlanks(I + 1);
        } else if (FLine.substr(I, 3) == WideChars[0].Bytes) {
            Negative = true;
            I = SkipBlanks(I + 3);
        }
        const std::size_t Digits = detail::DigitRun(FLine, I);
        // A decimal such as "1.5" is refused whole; otherwise the 1 would become the exponent and
        // ".5" would be left as a separate token.
        const bool Fraction =
            I + Digits < FLine.size() &&
            (FLine[I + Digits] == '.' || detail::ExponentLength(FLine, I + Digits) > 0);
        if (Digits == 0 || Fraction)
            throw EExpressionError("Expected a whole number exponent or T after ^" + At(FLine, I),
                                   TSpan{Caret, I + Digits});
        const std::string_view Text = FLine.substr(I, Digits);
        uint64_t Value = 0;
        // More digits than uint64_t can hold set Read.ec, so a huge exponent is reported like one
        // just above 1000. The sign is kept apart, so the limit applies to the magnitude.
        const auto Read = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        if (Read.ec != std::errc() || Value > uint64_t(MaxExponent))
            throw EExpressionError("The exponent " + std::string(Negative ? "-" : "") +
                                       std::string(Text) + " is beyond the limit of " +
                                       std::to_string(MaxExponent),
                                   TSpan{NumberBegin, I + Digits});
        I += Digits;
        if (Parenthesised) {
            I = SkipBlanks(I);
            if (I >= FLine.size() || FLine[I] != ')')
                throw EExpressionError("Expected )" + At(FLine, I), TSpan{I, I});
            ++I;
        }
        TNodePtr N = Make(TNodeKind::Power, {Base->Span.Begin, I});
        // Value is at most MaxExponent here, so neither the conversion nor the negation can
        // overflow.
        N->Exponent = Negative ? -int64_t(Value) : int64_t(Value);
        Adopt(*N, std::move(Base));
        FPos = I;
        Advance();
        return N;
    }

    TNodePtr Primary() {
        // A copy, because Advance overwrites FToken.
        const TToken T = FToken;
        switch (T.Kind) {
        case TTokenKind::Number: {
            TNodePtr N = Make(TNodeKind::Number, T.Span);
            N->Text = std::string(T.Text);
            Advance();
            return N;
        }
        case TTokenKind::Open: {
            const TDepth Depth(*this, T.Span.Begin);
            Advance();
            TNodePtr Inner = Sum();
            Expect(TTokenKind::Close, ")");
            // No node stands for the parentheses; the inner node's span is widened over them
            // instead, so an error in "(A+B)*C" can be marked from the opening one. Expect has
            // just made FLast the closing parenthesis.
            Inner->Span = {T.Span.Begin, FLast.End};
            return Inner;
        }
        case TTokenKind::Word:
            return Word();
        default:
            throw EExpressionError("Expected an expression" + At(FLine, T.Span.Begin), T.Span);
        }
    }

    TNodePtr Word() {
        const TToken T = FToken;
        if (IsName(T.Text)) {
            TNodePtr N = Make(TNodeKind::Name, T.Span);
            N->Text = std::string(T.Text);
            Advance();
            return N;
        }
        if (T.Text == "I") {
            Advance();
            TNodePtr N = Make(TNodeKind::Unit, T.Span);
            if (FToken.Kind == TTokenKind::Open) Arguments(*N, 1, "I");
            return N;
        }
        if (T.Text == "zeros") {
            Advance();
            TNodePtr N = Make(TNodeKind::Zeros, T.Span);
            ExpectOpen("zeros");
            Arguments(*N, 2, "zeros");
            return N;
        }
        for (const TFunctionWord& F : Functions)
            if (T.Text == F.Name) {
                Advance();
                TNodePtr N = Make(TNodeKind::Call, T.Span);
                N->Function = F.Function;
                ExpectOpen(F.Name);
                Arguments(*N, F.Arity, F.Name);
                return N;
            }
        throw EExpressionError("Unknown name " + std::string(T.Text), T.Span);
    }

    // Checks without consuming, since Arguments steps over the parenthesis itself.
    void ExpectOpen(std::string_view Name) {
        if (FToken.Kind != TTokenKind::Open)
            throw EExpressionError("Expected ( after " + std::string(Name) +
                                       At(FLine, FToken.Span.Begin),
                                   FToken.Span);
    }

    // At "(": Count arguments separated by commas, then ")".
    void Arguments(TNode& Call, int Count, std::string_view Name) {
        // Held until the closing parenthesis, so nested calls count towards the same limit as
        // parentheses and signs.
        const TDepth Depth(*this, FToken.Span.Begin);
        Advance();
        for (int K = 0; K < Count; ++K) {
            if (K > 0) {
                // Too few arguments get their own message, as in "solve(A)"; an empty list, as in
                // "det()", already fails in Sum.
                if (FToken.Kind == TTokenKind::Close)
                    throw EExpressionError(std::string(Name) + " takes " + std::to_string(Count) +
                                               " arguments" + At(FLine, FToken.Span.Begin),
                                           FToken.Span);
                Expect(TTokenKind::Comma, ",");
            }
            Adopt(Call, Sum());
        }
        if (FToken.Kind == TTokenKind::Comma)
            throw EExpressionError(std::string(Name) + " takes " +
                                       (Count == 1 ? std::string("one argument")
                                                   : std::to_string(Count) + " arguments") +
                                       At(FLine, FToken.Span.Begin),
                                   FToken.Span);
        Expect(TTokenKind::Close, ")");
        Call.Span.End = FLast.End;
    }

    // The span in the error is empty because something is missing at that place. On success the
    // accepted token's span is in FLast, which callers use for the end of a node.
    void Expect(TTokenKind Kind, std::string_view Text) {
        if (FToken.Kind != Kind)
            throw EExpressionError("Expected " + std::string(Text) + At(FLine, FToken.Span.Begin),
                                   TSpan{FToken.Span.Begin, FToken.Span.Begin});
        Advance();
    }

    std::size_t SkipBlanks(std::size_t I) const {
        while (I < FLine.size() && (FLine[I] == ' ' || FLine[I] == '\t'))
            ++I;
        return I;
    }

    // Reads one token ahead, then puts FPos and FToken back. FLast is left changed; it is read
    // only straight after an Expect, which sets it anew. A bad character in the next token raises
    // from here.
    TTokenKind PeekKind() {
        const std::size_t Pos = FPos;
        const TToken Saved = FToken;
        Advance();
        const TTokenKind Kind = FToken.Kind;
        FPos = Pos;
        FToken = Saved;
        return Kind;
    }

    void Advance() {
        // Has to come before FToken is replaced.
        FLast = FToken.Span;
        const std::size_t I = SkipBlanks(FPos);
        FToken = Lex(I);
        FPos = FToken.Span.End;
    }

    TToken Lex(std::size_t I) const {
        if (I >= FLine.size()) return {TTokenKind::End, {FLine.size(), FLine.size()}, {}};
        const char C = FLine[I];
        // A number may take in a fraction written without blanks: "1/2" is one token, "1 / 2" is
        // three, and "A/1/2" divides A by the number 1/2. When no decimal follows the slash, as in
        // "2/A", the slash is left for the next token.
        if (std::size_t N = DecimalLength(FLine, I); N > 0) {
            if (I + N < FLine.size() && FLine[I + N] == '/')
                if (const std::size_t Q = DecimalLength(FLine, I + N + 1); Q > 0) N += 1 + Q;
            return {TTokenKind::Number, {I, I + N}, FLine.substr(I, N)};
        }
        if (IsLetter(C)) {
            std::size_t N = 1;
            while (I + N < FLine.size() && IsWordChar(FLine[I + N]))
                ++N;
            return {TTokenKind::Word, {I, I + N}, FLine.substr(I, N)};
        }
        // Position K here belongs to position K in SingleKinds, so both lists have to change
        // together.
        static constexpr std::string_view Singles = "+-*/^'(),=";
        static constexpr std::array<TTokenKind, 10> SingleKinds{
            TTokenKind::Plus,  TTokenKind::Minus, TTokenKind::Times, TTokenKind::Slash,
            TTokenKind::Caret, TTokenKind::Prime, TTokenKind::Open,  TTokenKind::Close,
            TTokenKind::Comma, TTokenKind::Equals};
        if (const std::size_t K = Singles.find(C); K != std::string_view::npos)
            return {SingleKinds[K], {I, I + 1}, FLine.substr(I, 1)};
        for (const TWideChar& W : WideChars)
            if (FLine.substr(I, W.Bytes.size()) == W.Bytes)
                return {W.Kind, {I, I + W.Bytes.size()}, FLine.substr(I, W.Bytes.size())};
        std::size_t Width = 1; // the whole UTF-8 sequence is marked
        // Only a lead byte, 0xC0 or above, collects continuation bytes, up to four bytes in all; a
        // stray continuation byte is marked alone.
        while (I + Width < FLine.size() && (uint8_t(FLine[I + Width]) & 0xC0) == 0x80 &&
               uint8_t(C) >= 0xC0 && Width < 4)
            ++Width;
        // A byte above 0x7F fails one of these two tests whether char is signed or not, so no
        // piece of a UTF-8 sequence gets into the message.
        const bool Printable = C > ' ' && C < 0x7F;
        throw EExpressionError("Unexpected character " +
                                   (Printable ? std::string(1, C) + " " : std::string()) +
                                   "at character " + std::to_string(CharacterNumber(FLine, I)),
                               TSpan{I, I + Width});
    }

    std::string_view FLine;
    std::size_t FPos = 0;
    TToken FToken;
    // The span of the token before FToken.
    TSpan FLast;
    // The number of TDepth guards alive, from 0 to MaxExpressionDepth.
    int FDepth = 0;
};

} // namespace

std::string_view FunctionName(TFunction F) {
    for (const TFunctionWord& W : Functions)
        if (W.Function == F) return W.Name;
    return {};
}

int FunctionArity(TFunction F) {
    for (const TFunctionWord& W : Functions)
        if (W.Function == F) return W.Arity;
    return 0;
}

std::size_t CharacterNumber(std::string_view Line, std::size_t Offset) {
    std::size_t N = 1;
    for (std::size_t I = 0; I < Offset && I < Line.size(); ++I)
        N += (static_cast<std::uint8_t>(Line[I]) & 0xC0) != 0x80 ? 1U : 0U;
    // Each byte past the end counts as one character: ("A", 3) gives 2 + 2 = 4.
    return N + (Offset > Line.size() ? Offset - Line.size() : 0);
}

TStatement ParseExpression(std::string_view Line) {
    // The limit is on bytes and is tested before any token is read. The marked span is the part
    // beyond it.
    if (Line.size() > MaxExpressionChars)
        throw EExpressionError("The line is longer than " + std::to_string(MaxExpressionChars) +
                                   " characters",
                               TSpan{MaxExpressionChars, Line.size()});
    // The parser only views Line, but the tree it returns holds its own copies of names and
    // numbers, so it does not depend on Line afterwards.
    return TParser(Line).Statement();
}

std::string BracketedText(const TNode& Node) {
    // Recursion is bounded for a parsed tree by the height limit in Adopt. Args is indexed without
    // a check, so a node built by hand needs the operands its kind calls for.
    auto Arg = [&Node](std::size_t K) { return BracketedText(*Node.Args[K]); };
    switch (Node.Kind) {
    case TNodeKind::Number:
    case TNodeKind::Name:
        return Node.Text;
    case TNodeKind::Unit:
        return Node.Args.empty() ? "I" : "I(" + Arg(0) + ")";
    case TNodeKind::Zeros:
        return "zeros(" + Arg(0) + "," + Arg(1) + ")";
    case TNodeKind::Negate:
        return "(-" + Arg(0) + ")";
    case TNodeKind::Add:
        return "(" + Arg(0) + "+" + Arg(1) + ")";
    case TNodeKind::Subtract:
        return "(" + Arg(0) + "-" + Arg(1) + ")";
    case TNodeKind::Multiply:
        return "(" + Arg(0) + "*" + Arg(1) + ")";
    case TNodeKind::Divide:
        return "(" + Arg(0) + " / " + Arg(1) + ")"; // "1/2" would be one number
    case TNodeKind::Power:
        // A negative exponent comes out as in "(A^-1)", which Exponent reads without parentheses
        // around the number.
        return "(" + Arg(0) + "^" + std::to_string(Node.Exponent) + ")";
    case TNodeKind::Transpose:
        return "(" + Arg(0) + "')";
    case TNodeKind::Call: {
        std::string Text = std::string(FunctionName(Node.Function)) + "(";
        for (std::size_t K = 0; K < Node.Args.size(); ++K)
            Text += (K > 0 ? "," : "") + Arg(K);
        return Text + ")";
    }
    }
    // Every TNodeKind value returns above, so only a value outside the enum gets here.
    return {};
}

} // namespace tessarin
