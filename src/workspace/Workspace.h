// TWorkspace: the named matrices beside the calculator, and the lines that
// work on them.
//
// Names are the letters A to Z but I (the unit matrix), and "ans", the last
// result. Each holds an exact value and the 80-bit value the calculator's
// engine works on: a matrix stored from the grid keeps its register's bits;
// a result keeps the engine's own result of the same line where the engine
// evaluated it, else the elements nearest its exact values. A name keeps its
// kind: "D = det(A)" makes D a number, which scales a matrix.
//
// Evaluating a line changes nothing; Store then keeps its result. So a
// line may run on another thread on a copy, and its result be dropped.
//   TWorkspace W;  W.Set("A", ...);
//   const TLineResult R = EvaluateLine(W, "B = A^-1", true);
//   W.Store(R);   // B and ans hold A's inverse
#pragma once

#include "exact/ExactMatrix.h"
#include "expr/Evaluator.h"
#include "matrix/Matrix.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

struct TNamedValue {
    TValueKind Kind = TValueKind::Matrix;
    TExactMatrix Exact;
    // Empty when the nearest elements lie beyond the element range.
    std::optional<TMatrix> Engine;

    // A value whose 80-bit form is the nearest elements of Exact.
    [[nodiscard]] static TNamedValue OfExact(TValueKind Kind, const TExactMatrix& Exact);
};

class TWorkspace {
public:
    // A name a value may be stored under: "A" to "Z" but "I".
    [[nodiscard]] static bool IsStorableName(std::string_view Name);

    // The value of Name ("ans" too), or null.
    [[nodiscard]] const TNamedValue* Find(std::string_view Name) const;
    // The names that hold values, in alphabetical order, "ans" last.
    [[nodiscard]] std::vector<std::string> Names() const;
    [[nodiscard]] bool Empty() const { return FValues.empty(); }

    // Precondition for Set and Rename: IsStorableName (or "ans" for Set).
    void Set(const std::string& Name, TNamedValue Value);
    // Raises EError when To holds a value already.
    void Rename(const std::string& From, const std::string& To);
    void Remove(const std::string& Name);
    void Clear();

    // Whether anything changed since the last MarkSaved.
    [[nodiscard]] bool Modified() const { return FModified; }
    void MarkSaved() { FModified = false; }

private:
    std::map<std::string, TNamedValue> FValues;
    bool FModified = false;
};

// What a line gave.
struct TLineResult {
    std::string Line;
    std::string Target; // "" when the line names no target
    TValueKind Kind = TValueKind::Matrix;
    TExactMatrix Exact;
    // With the engine asked for: its result, or its error (placed in the
    // line) when it had none.
    bool EngineAsked = false;
    std::optional<TMatrix> Engine;
    std::string EngineError;
};

// Evaluates Line exactly and, with Engine, on the engine as well, against
// W's names. Raises EExpressionError for a fault of the line or of its exact
// evaluation (the engine's own faults go into EngineError); Poll as for
// EvaluateExactly.
[[nodiscard]] TLineResult EvaluateLine(const TWorkspace& W, std::string_view Line, bool Engine,
                                       const std::function<void()>& Poll = {});

// W keeps R: its target (when it has one) and "ans" take its value.
void StoreResult(TWorkspace& W, const TLineResult& R);

} // namespace tessarin
