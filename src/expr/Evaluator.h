// TEvaluator: one walk over an expression's tree for every kind of
// arithmetic, exact or on the engine.
//
// The walk decides what each operation means for the kinds of its operands;
// the arithmetic (TArith) only computes. A value is a number, a matrix or
// the unit matrix I whose size is not known yet. A number is held as a 1 x 1
// matrix, as the calculator holds a scalar, and stands for one wherever a
// matrix is wanted: "A + 2" adds a 1 x 1 matrix, so it holds for a 1 x 1 A
// and is "Matrices must be identical sizes for addition" otherwise.
//   - "x * y": a number on either side scales the other; two matrices
//     multiply.
//   - "x / y": y must be a number or 1 x 1 (the arithmetic's own message
//     otherwise); every element of x is divided by it.
//   - I takes its size from the other operand of + - * (rows for I * A, columns
//     for A * I, A's square size for A + I), and c I stays an unsized c I
//     through scaling, signs, powers and transposes. An I whose size is
//     never settled is an error at its own place.
//   - det, trace and rank give numbers; the others keep a number a number.
// Every error carries the span of the operation that raised it; a number
// beyond a limit the arithmetic keeps raises there too. ECancelled (from
// Poll, called before each operation) passes unchanged.
//
// TArith supplies, for its matrix type TM (a number is a 1 x 1 TM):
//   TM Number(std::string_view Text);     the literal's value
//   TM Unit(int N);  TM Zeros(int Rows, int Cols);
//   int Rows(const TM&);  int Cols(const TM&);
//   std::optional<long long> Integer(const TM& Scalar);   a whole number, else empty
//   TM Add(A, B), Subtract(A, B), Multiply(A, B), Scale(A, S), Divide(A, S),
//      Negate(A), Transpose(A), Power(A, long K), Call(TFunction, Args)
// each raising EError with the user's text.
#pragma once

#include "base/Errors.h"
#include "expr/Expression.h"
#include "matrix/Matrix.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarin {

enum class TValueKind : uint8_t { Number, Matrix };

template <class TM> struct TEvaluated {
    TValueKind Kind = TValueKind::Matrix;
    TM Value; // 1 x 1 for a number
};

template <class TArith> class TEvaluator {
public:
    using TM = typename TArith::TMatrixType;
    // The value bound to a name ("A" to "Z", "ans"), or null when there is
    // none. A name keeps its kind: D = det(A) makes D a number.
    using TLookup = std::function<const TEvaluated<TM>*(std::string_view Name)>;

    TEvaluator(TArith& Arith, TLookup Lookup, std::function<void()> Poll = {})
        : FArith(Arith), FLookup(std::move(Lookup)), FPoll(std::move(Poll)) {}

    [[nodiscard]] TEvaluated<TM> Evaluate(const TNode& Root) {
        TValue V = Walk(Root);
        if (V.Kind == TKind::Unit) throw UnsizedUnit(V);
        return {V.Kind == TKind::Number ? TValueKind::Number : TValueKind::Matrix,
                std::move(V.Value)};
    }

private:
    enum class TKind : uint8_t { Number, Matrix, Unit };

    struct TValue {
        TKind Kind = TKind::Matrix;
        TM Value{};          // the number, the matrix, or the unit's scale (1 x 1)
        bool Scaled = false; // a unit with a scale other than 1
        TSpan UnitSpan;      // where the unit was written
    };

    static EExpressionError UnsizedUnit(const TValue& V) {
        return EExpressionError("The size of I is not known here; write I(n)", V.UnitSpan);
    }

    // Runs one operation of Node, its errors placed at Node.
    template <class F> auto At(const TNode& Node, F&& Operation) {
        try {
            return Operation();
        } catch (const EExpressionError&) {
            throw;
        } catch (const EError& E) {
            throw EExpressionError(E.what(), Node.Span);
        }
    }

    TValue Number(TM M) { return {TKind::Number, std::move(M), false, {}}; }
    TValue Matrix(TM M) { return {TKind::Matrix, std::move(M), false, {}}; }

    // The unit V at order N, scaled as it is.
    TM Sized(const TValue& V, int N) {
        TM U = FArith.Unit(N);
        return V.Scaled ? FArith.Scale(U, V.Value) : U;
    }

    // A unit's scale joined with the number S by Op (a unit of scale 1 just takes S).
    template <class F> TValue Rescaled(const TValue& Unit, const TM& S, F&& Op) {
        TValue R = Unit;
        R.Value = Unit.Scaled ? Op(Unit.Value, S) : S;
        R.Scaled = true;
        return R;
    }

    int Size(const TNode& Node, const TValue& V, std::string_view What) {
        const auto N = V.Kind == TKind::Number ? FArith.Integer(V.Value) : std::nullopt;
        if (!N || *N < 1 || *N > MaxSize)
            throw EExpressionError(std::string(What) + " takes a whole number from 1 to " +
                                       std::to_string(MaxSize),
                                   Node.Span);
        return int(*N);
    }

    TValue Walk(const TNode& Node) {
        if (FPoll) FPoll();
        switch (Node.Kind) {
        case TNodeKind::Number:
            return At(Node, [&] { return Number(FArith.Number(Node.Text)); });
        case TNodeKind::Name: {
            const TEvaluated<TM>* Bound = FLookup ? FLookup(Node.Text) : nullptr;
            if (!Bound)
                throw EExpressionError(Node.Text == "ans" ? "ans holds no result yet"
                                                          : "Unknown name " + Node.Text,
                                       Node.Span);
            return Bound->Kind == TValueKind::Number ? Number(Bound->Value) : Matrix(Bound->Value);
        }
        case TNodeKind::Unit: {
            if (Node.Args.empty()) return {TKind::Unit, TM{}, false, Node.Span};
            const int N = Size(*Node.Args[0], Walk(*Node.Args[0]), "I");
            return Matrix(At(Node, [&] { return FArith.Unit(N); }));
        }
        case TNodeKind::Zeros: {
            const int Rows = Size(*Node.Args[0], Walk(*Node.Args[0]), "zeros");
            const int Cols = Size(*Node.Args[1], Walk(*Node.Args[1]), "zeros");
            return Matrix(At(Node, [&] { return FArith.Zeros(Rows, Cols); }));
        }
        case TNodeKind::Negate:
            return Negate(Node, Walk(*Node.Args[0]));
        case TNodeKind::Add:
        case TNodeKind::Subtract:
        case TNodeKind::Multiply:
        case TNodeKind::Divide: {
            // Left before right, as the line reads (and the buttons would run).
            TValue L = Walk(*Node.Args[0]);
            TValue R = Walk(*Node.Args[1]);
            if (Node.Kind == TNodeKind::Multiply) return Product(Node, std::move(L), std::move(R));
            if (Node.Kind == TNodeKind::Divide) return Quotient(Node, std::move(L), std::move(R));
            return Sum(Node, std::move(L), std::move(R));
        }
        case TNodeKind::Power:
            return Power(Node, Walk(*Node.Args[0]));
        case TNodeKind::Transpose: {
            TValue V = Walk(*Node.Args[0]);
            if (V.Kind == TKind::Matrix)
                V.Value = At(Node, [&] { return FArith.Transpose(V.Value); });
            return V;
        }
        case TNodeKind::Call:
            return Call(Node);
        }
        throw EExpressionError("Unknown operation", Node.Span);
    }

    TValue Negate(const TNode& Node, TValue V) {
        if (V.Kind == TKind::Unit && !V.Scaled) {
            V.Value = At(Node, [&] { return FArith.Number("-1"); });
            V.Scaled = true;
            return V;
        }
        V.Value = At(Node, [&] { return FArith.Negate(V.Value); });
        return V;
    }

    TValue Sum(const TNode& Node, TValue L, TValue R) {
        const bool Add = Node.Kind == TNodeKind::Add;
        auto Op = [&](const TM& A, const TM& B) {
            return At(Node, [&] { return Add ? FArith.Add(A, B) : FArith.Subtract(A, B); });
        };
        if (L.Kind == TKind::Unit && R.Kind == TKind::Unit) {
            const TM One = At(Node, [&] { return FArith.Number("1"); });
            TValue U = L;
            U.Value = Op(L.Scaled ? L.Value : One, R.Scaled ? R.Value : One);
            U.Scaled = true;
            return U;
        }
        if (L.Kind == TKind::Unit) L = Matrix(Sized(L, FArith.Rows(R.Value)));
        if (R.Kind == TKind::Unit) R = Matrix(Sized(R, FArith.Rows(L.Value)));
        const TKind Kind =
            L.Kind == TKind::Number && R.Kind == TKind::Number ? TKind::Number : TKind::Matrix;
        return {Kind, Op(L.Value, R.Value), false, {}};
    }

    TValue Product(const TNode& Node, TValue L, TValue R) {
        auto Scale = [&](const TM& A, const TM& S) {
            return At(Node, [&] { return FArith.Scale(A, S); });
        };
        if (L.Kind == TKind::Unit && R.Kind == TKind::Unit) {
            if (!R.Scaled) return L;
            return Rescaled(L, R.Value, Scale);
        }
        if (L.Kind == TKind::Unit && R.Kind == TKind::Number) return Rescaled(L, R.Value, Scale);
        if (R.Kind == TKind::Unit && L.Kind == TKind::Number) return Rescaled(R, L.Value, Scale);
        if (L.Kind == TKind::Unit) L = Matrix(Sized(L, FArith.Rows(R.Value)));
        if (R.Kind == TKind::Unit) R = Matrix(Sized(R, FArith.Cols(L.Value)));
        if (L.Kind == TKind::Number && R.Kind == TKind::Number)
            return Number(Scale(L.Value, R.Value));
        if (R.Kind == TKind::Number) return Matrix(Scale(L.Value, R.Value));
        if (L.Kind == TKind::Number) return Matrix(Scale(R.Value, L.Value));
        return Matrix(At(Node, [&] { return FArith.Multiply(L.Value, R.Value); }));
    }

    TValue Quotient(const TNode& Node, TValue L, TValue R) {
        auto Divide = [&](const TM& A, const TM& S) {
            return At(Node, [&] { return FArith.Divide(A, S); });
        };
        if (R.Kind == TKind::Unit) R = Number(Sized(R, 1)); // "x / I" divides by 1
        if (L.Kind == TKind::Unit) {
            if (FArith.Rows(R.Value) == 1 && FArith.Cols(R.Value) == 1) {
                const TM One = At(Node, [&] { return FArith.Number("1"); });
                TValue U = L;
                U.Value = Divide(L.Scaled ? L.Value : One, R.Value);
                U.Scaled = true;
                return U;
            }
            L = Matrix(Sized(L, FArith.Rows(R.Value))); // the divisor's own message follows
        }
        const TKind Kind =
            L.Kind == TKind::Number && R.Kind == TKind::Number ? TKind::Number : TKind::Matrix;
        return {Kind, Divide(L.Value, R.Value), false, {}};
    }

    TValue Power(const TNode& Node, TValue V) {
        auto Raise = [&](const TM& A) {
            return At(Node, [&] { return FArith.Power(A, long(Node.Exponent)); });
        };
        if (V.Kind == TKind::Unit) {
            if (V.Scaled) V.Value = Raise(V.Value);
            return V;
        }
        V.Value = Raise(V.Value);
        return V;
    }

    TValue Call(const TNode& Node) {
        std::vector<TValue> Args;
        for (const auto& Arg : Node.Args)
            Args.push_back(Walk(*Arg));
        if (Node.Function == TFunction::Solve && Args[0].Kind != TKind::Unit &&
            Args[1].Kind == TKind::Unit)
            Args[1] = Matrix(Sized(Args[1], FArith.Rows(Args[0].Value)));
        bool AllNumbers = true;
        std::vector<TM> Values;
        for (std::size_t K = 0; K < Args.size(); ++K) {
            if (Args[K].Kind == TKind::Unit) {
                if (Node.Function != TFunction::Trans && Node.Function != TFunction::Inv)
                    throw UnsizedUnit(Args[K]);
                // trans(c I) is c I, inv(c I) is (1/c) I.
                if (Node.Function == TFunction::Trans || !Args[K].Scaled) return Args[K];
                TValue U = Args[K];
                U.Value = At(Node, [&] { return FArith.Power(U.Value, -1); });
                return U;
            }
            AllNumbers = AllNumbers && Args[K].Kind == TKind::Number;
            Values.push_back(Args[K].Value);
        }
        TM Result = At(Node, [&] { return FArith.Call(Node.Function, Values); });
        const bool GivesNumber = Node.Function == TFunction::Det ||
                                 Node.Function == TFunction::Trace ||
                                 Node.Function == TFunction::Rank;
        return GivesNumber || AllNumbers ? Number(std::move(Result)) : Matrix(std::move(Result));
    }

    TArith& FArith;
    TLookup FLookup;
    std::function<void()> FPoll;
};

} // namespace tessarin
