// An expression evaluated on the calculator's engine: the 80-bit TMatrix
// operations the buttons run, in the order the buttons would run them, so
// that every result has the bits the calculator gives for the same steps.
//
//   A + B      A.Add(B)                      (A, Add, B, Total)
//   2A, A/2    A.ScalarMultiply([2]), A.ScalarDivide([2])   (Scalar Mult / Div)
//   A * B      A.Multiply(B)
//   A^3        (A * A) * A                   (A, Mult, A, Mult, A, Total)
//   A^-2       B := A inverted, then B * B; A^0 the unit matrix (Unity)
//   det inv adj trans   Determinant, Invert, Adjoint, Transpose
//   solve(A, B) A inverted, times B
//   trace(A)   the diagonal summed from the top, as 1 x 1 additions
// A number is read as the grid reads it ("0.1" is the element nearest 1/10);
// a fraction p/q is p divided by q, as Scalar Div does. rank and rref have no
// button and are refused. Errors are the engine's own: an inverse of a
// singular matrix is "Floating point division by zero".
#pragma once

#include "expr/Evaluator.h"
#include "matrix/Matrix.h"
#include "matrix/Stop.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tessarin {

class TEngineArithmetic {
public:
    using TMatrixType = TMatrix;

    // Det, Adj and Inv ask Stop as the calculator's long work does.
    explicit TEngineArithmetic(TStop Stop = {}) : FStop(Stop) {}

    [[nodiscard]] static TMatrix Number(std::string_view Text);
    [[nodiscard]] static TMatrix Unit(int N);
    [[nodiscard]] static TMatrix Zeros(int Rows, int Cols);
    [[nodiscard]] static int Rows(const TMatrix& M) { return M.FRows; }
    [[nodiscard]] static int Cols(const TMatrix& M) { return M.FCols; }
    [[nodiscard]] static std::optional<long long> Integer(const TMatrix& Scalar);

    [[nodiscard]] static TMatrix Add(const TMatrix& A, const TMatrix& B);
    [[nodiscard]] static TMatrix Subtract(const TMatrix& A, const TMatrix& B);
    [[nodiscard]] static TMatrix Multiply(const TMatrix& A, const TMatrix& B);
    [[nodiscard]] static TMatrix Scale(const TMatrix& A, const TMatrix& S);
    [[nodiscard]] static TMatrix Divide(const TMatrix& A, const TMatrix& S);
    [[nodiscard]] static TMatrix Negate(const TMatrix& A);
    [[nodiscard]] static TMatrix Transpose(const TMatrix& A);
    // "Matrix must be square to calculate a power"
    [[nodiscard]] TMatrix Power(const TMatrix& A, long K) const;
    [[nodiscard]] TMatrix Call(TFunction F, const std::vector<TMatrix>& Args) const;

private:
    TStop FStop;
};

} // namespace tessarin

namespace tessarin {

using TEngineValue = TEvaluated<TMatrix>;

// Root evaluated on the engine with the names Lookup binds.
[[nodiscard]] TEngineValue EvaluateOnEngine(const TNode& Root,
                                            const TEvaluator<TEngineArithmetic>::TLookup& Lookup,
                                            const TStop& Stop = {});

} // namespace tessarin
