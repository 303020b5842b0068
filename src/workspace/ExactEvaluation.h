// An expression evaluated exactly: the walk of expr/Evaluator.h over
// TExactMatrix, nothing rounded.
//
// Numbers are read with every digit ("0.1" is 1/10, "1/3" one third). The
// shapes' messages are the calculator's own ("Matrices must be identical
// sizes for addition", ...); an inverse, a negative power or a solve with a
// singular matrix is "Matrix is singular"; a result beyond the exact limits
// (exact/ExactLimits.h) is refused with the limit named, never rounded.
//   rank(A)       the rank, a number
//   rref(A)       the reduced row echelon form
//   trace(A)      the sum of the diagonal ("Matrix must be square to
//                 calculate trace")
//   solve(A, B)   the X with A X = B, for a square nonsingular A
#pragma once

#include "exact/ExactMatrix.h"
#include "expr/Evaluator.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tessarin {

class TExactArithmetic {
public:
    using TMatrixType = TExactMatrix;

    [[nodiscard]] static TExactMatrix Number(std::string_view Text);
    [[nodiscard]] static TExactMatrix Unit(int N) { return TExactMatrix::Unit(N); }
    [[nodiscard]] static TExactMatrix Zeros(int Rows, int Cols) {
        return TExactMatrix::Zero(Rows, Cols);
    }
    [[nodiscard]] static int Rows(const TExactMatrix& M) { return M.Rows(); }
    [[nodiscard]] static int Cols(const TExactMatrix& M) { return M.Cols(); }
    [[nodiscard]] static std::optional<long long> Integer(const TExactMatrix& Scalar);

    [[nodiscard]] static TExactMatrix Add(const TExactMatrix& A, const TExactMatrix& B);
    [[nodiscard]] static TExactMatrix Subtract(const TExactMatrix& A, const TExactMatrix& B);
    [[nodiscard]] static TExactMatrix Multiply(const TExactMatrix& A, const TExactMatrix& B);
    [[nodiscard]] static TExactMatrix Scale(const TExactMatrix& A, const TExactMatrix& S);
    [[nodiscard]] static TExactMatrix Divide(const TExactMatrix& A, const TExactMatrix& S);
    [[nodiscard]] static TExactMatrix Negate(const TExactMatrix& A) { return -A; }
    [[nodiscard]] static TExactMatrix Transpose(const TExactMatrix& A) { return A.Transposed(); }
    [[nodiscard]] static TExactMatrix Power(const TExactMatrix& A, long K);
    [[nodiscard]] static TExactMatrix Call(TFunction F, const std::vector<TExactMatrix>& Args);
};

using TExactValue = TEvaluated<TExactMatrix>;

// Root evaluated exactly with the names Lookup binds; Poll is called before
// each operation and may raise to stop.
[[nodiscard]] TExactValue EvaluateExactly(const TNode& Root,
                                          const TEvaluator<TExactArithmetic>::TLookup& Lookup,
                                          const std::function<void()>& Poll = {});

} // namespace tessarin
