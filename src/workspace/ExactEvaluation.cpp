#include "workspace/ExactEvaluation.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/Rational.h"

#include <string>

namespace tessarin {

namespace {

TExactMatrix Scalar(const TExactNumber& X) {
    TExactMatrix S = TExactMatrix::Zero(1, 1);
    S.Set(0, 0, X);
    return S;
}

bool IsScalar(const TExactMatrix& M) {
    return M.Rows() == 1 && M.Cols() == 1;
}

// The operations that do not check the exact limits themselves (sums,
// products through FLINT) are held to them here, in the exact layer's words,
// so that no value past them is kept.
TExactMatrix Within(TExactMatrix M) {
    if (const long Bits = M.CostBits(); Bits > MaxExactCostBits)
        throw EExactLimit("The exact value is too large (about " + std::to_string(Bits) +
                          " bits; the limit is " + std::to_string(MaxExactCostBits) + ")");
    return M;
}

void RequireSquare(const TExactMatrix& A, const char* What) {
    if (A.Rows() != A.Cols())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

TExactMatrix Invertible(const std::optional<TExactMatrix>& M) {
    if (!M) throw EMatrixError("Matrix is singular");
    return *M;
}

// A x B through FLINT, held to the limits by the result's own measure. The
// exact layer's product also refuses beforehand what a bound on its entries
// says could be long; that bound is far above what an inverse of order 20 of
// 15-digit decimals gives (such a product measures about 45000 bits, its
// bound about 900000), and operands within the limits multiply in well under
// a second.
TExactMatrix Product(const TExactMatrix& A, const TExactMatrix& B) {
    if (A.Cols() != B.Rows()) throw EMatrixError("Matrices must be conformable for multiplication");
    flint::TFmpqMat R(A.Rows(), B.Cols());
    fmpq_mat_mul(R, TExactFlint::Rational(A), TExactFlint::Rational(B));
    return Within(TExactFlint::Matrix(R));
}

} // namespace

TExactMatrix TExactArithmetic::Number(std::string_view Text) {
    const std::optional<TExactNumber> X = ExactNumberOfText(Text);
    if (!X) throw EZeroDivide(); // the reader's shape leaves only q = 0
    return Scalar(*X);
}

std::optional<long long> TExactArithmetic::Integer(const TExactMatrix& Scalar) {
    if (!IsScalar(Scalar) || !Scalar.At(0, 0).IsInteger()) return std::nullopt;
    const std::string Text = Scalar.Text(0, 0);
    if (Text.size() > 18) return std::nullopt;
    return std::stoll(Text);
}

TExactMatrix TExactArithmetic::Add(const TExactMatrix& A, const TExactMatrix& B) {
    return Within(A + B);
}

TExactMatrix TExactArithmetic::Subtract(const TExactMatrix& A, const TExactMatrix& B) {
    return Within(A - B);
}

TExactMatrix TExactArithmetic::Multiply(const TExactMatrix& A, const TExactMatrix& B) {
    return Product(A, B);
}

TExactMatrix TExactArithmetic::Scale(const TExactMatrix& A, const TExactMatrix& S) {
    return A * S.At(0, 0);
}

TExactMatrix TExactArithmetic::Divide(const TExactMatrix& A, const TExactMatrix& S) {
    if (!IsScalar(S))
        throw EMatrixError("You must provide a scalar (1 element) value for scalar division");
    return A / S.At(0, 0);
}

// Binary powering on Product, each square held to the limits as it is made.
TExactMatrix TExactArithmetic::Power(const TExactMatrix& A, long K) {
    RequireSquare(A, "a power");
    if (K < 0 && IsScalar(A) && A.At(0, 0).IsZero()) throw EZeroDivide();
    TExactMatrix Base = K < 0 ? Invertible(A.Inverse()) : A;
    unsigned long E = K < 0 ? 0UL - static_cast<unsigned long>(K) : static_cast<unsigned long>(K);
    std::optional<TExactMatrix> Result;
    while (E != 0) {
        if (E & 1UL) Result = Result ? Product(*Result, Base) : Base;
        E >>= 1;
        if (E != 0) Base = Product(Base, Base);
    }
    return Result ? *Result : TExactMatrix::Unit(A.Rows());
}

TExactMatrix TExactArithmetic::Call(TFunction F, const std::vector<TExactMatrix>& Args) {
    const TExactMatrix& A = Args[0];
    switch (F) {
    case TFunction::Det:
        return Scalar(A.Determinant());
    case TFunction::Inv:
        return Invertible(A.Inverse());
    case TFunction::Adj:
        return A.Adjoint();
    case TFunction::Trans:
        return A.Transposed();
    case TFunction::Rank: {
        flint::TFmpqMat Reduced(A.Rows(), A.Cols());
        return Scalar(TExactNumber(long(fmpq_mat_rref(Reduced, TExactFlint::Rational(A)))));
    }
    case TFunction::Rref: {
        flint::TFmpqMat Reduced(A.Rows(), A.Cols());
        fmpq_mat_rref(Reduced, TExactFlint::Rational(A));
        return Within(TExactFlint::Matrix(Reduced));
    }
    case TFunction::Trace: {
        RequireSquare(A, "trace");
        TExactNumber Sum;
        for (int K = 0; K < A.Rows(); ++K)
            Sum = Sum + A.At(K, K);
        return Within(Scalar(Sum));
    }
    case TFunction::Solve:
        RequireSquare(A, "inverse");
        return Product(Invertible(A.Inverse()), Args[1]);
    }
    return A;
}

TExactValue EvaluateExactly(const TNode& Root, const TEvaluator<TExactArithmetic>::TLookup& Lookup,
                            const std::function<void()>& Poll) {
    TExactArithmetic Arith;
    return TEvaluator<TExactArithmetic>(Arith, Lookup, Poll).Evaluate(Root);
}

} // namespace tessarin
