// The expression line's syntax tree: what the parser makes of a line such as
// "X = A*B^-1 - 2C" before any value is looked at.
//
// A node knows where it was written (its span, in bytes of the line), so an
// evaluator's error can mark the part of the line it is about. Names are kept
// as written; whether a name is bound is the evaluator's question.
#pragma once

#include "base/Errors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The longest line the parser reads, in bytes.
constexpr std::size_t MaxExpressionChars = 100000;
// How deeply parentheses, signs and function calls may nest.
constexpr int MaxExpressionDepth = 200;
// The largest magnitude of an integer exponent ("A^1000" is the most).
constexpr int64_t MaxExponent = 1000;

// Bytes [Begin, End) of the line.
struct TSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    bool operator==(const TSpan&) const = default;
};

// A fault in a line, or in evaluating a part of it. what() is the whole
// message the user reads ("Expected ) at character 9"); Span is the part of
// the line to mark (empty at the place for something missing).
class EExpressionError : public EError {
public:
    EExpressionError(std::string Message, TSpan Span) : EError(std::move(Message)), FSpan(Span) {}
    [[nodiscard]] TSpan Span() const { return FSpan; }

private:
    TSpan FSpan;
};

// The functions of the language, each written name(argument, ...).
enum class TFunction : uint8_t { Det, Inv, Adj, Trans, Rank, Rref, Trace, Solve };

// The function's name as written, and how many arguments it takes.
[[nodiscard]] std::string_view FunctionName(TFunction F);
[[nodiscard]] int FunctionArity(TFunction F);

enum class TNodeKind : uint8_t {
    Number,    // Text: an exact number, "2", "0.5", "1/3", "1E-3"
    Name,      // Text: "A" to "Z" or "ans"
    Unit,      // I (no arguments: its size from context) or I(n)
    Zeros,     // zeros(m, n)
    Negate,    // -x
    Add,       // x + y
    Subtract,  // x - y
    Multiply,  // x * y, and a number written before a factor: "2C"
    Divide,    // x / y
    Power,     // x ^ Exponent
    Transpose, // x' and x^T
    Call,      // Function(arguments)
};

struct TNode {
    TNodeKind Kind = TNodeKind::Number;
    TSpan Span;
    std::string Text;     // Number and Name
    int64_t Exponent = 0; // Power
    TFunction Function = TFunction::Det;
    // True for a Multiply written as juxtaposition ("2C").
    bool Juxtaposed = false;
    int Height = 1;                           // 1 + the largest height of an operand
    std::vector<std::unique_ptr<TNode>> Args; // operands in order
};

// One line: an expression and, for "X = ...", the name that receives it.
struct TStatement {
    std::string Target; // "" when the line only evaluates
    TSpan TargetSpan;
    std::unique_ptr<TNode> Root;
};

// The 1-based character number of byte Offset in Line (UTF-8, so that a
// "−" counts once), for messages.
//   ("A+B", 2) -> 3;  ("A−B", 4) -> 3
[[nodiscard]] std::size_t CharacterNumber(std::string_view Line, std::size_t Offset);

// The tree written back with every operation in parentheses and every
// multiplication as "*": "2C+A'^-1" -> "((2*C)+((A')^-1))". Reading the
// text back gives the same tree (the fuzz target checks it).
[[nodiscard]] std::string BracketedText(const TNode& Node);

} // namespace tessarin
