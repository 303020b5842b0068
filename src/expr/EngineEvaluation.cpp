/*
 * Supplies the evaluator's arithmetic by running TMatrix's in-place operations on copies, so
 * operands, which may be values bound to names, stay unchanged. The evaluator walks the tree and
 * calls these methods with numbers held as 1 x 1 matrices. The order of operations is part of the
 * result, since each one rounds. A stop request is seen both between nodes and inside the longer
 * operations.
 */
#include "expr/EngineEvaluation.h"

#include "text/NumberText.h"

#include <cmath>
#include <string>

namespace tessarin {

namespace {

TMatrix Scalar(Element X) {
    TMatrix S;
    S.SetSize(1, 1, true);
    S.FData[0][0] = X;
    return S;
}

void RequireSquare(const TMatrix& A, const char* What) {
    if (A.FRows != A.FCols)
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

} // namespace

TMatrix TEngineArithmetic::Number(std::string_view Text) {
    const std::size_t Slash = Text.find('/');
    // A literal without "/" is rounded once; with one, both sides are rounded to elements and then
    // their quotient is rounded too.
    if (Slash == std::string_view::npos) return Scalar(TokenToElement(std::string(Text)));
    return Divide(Scalar(TokenToElement(std::string(Text.substr(0, Slash)))),
                  Scalar(TokenToElement(std::string(Text.substr(Slash + 1)))));
}

TMatrix TEngineArithmetic::Unit(int N) {
    TMatrix U;
    U.MakeUnit(N);
    return U;
}

TMatrix TEngineArithmetic::Zeros(int Rows, int Cols) {
    TMatrix Z;
    // SetSize is given the columns first, the reverse of this method's own parameters.
    Z.SetSize(Cols, Rows, true);
    return Z;
}

std::optional<long long> TEngineArithmetic::Integer(const TMatrix& Scalar) {
    const Element X = Scalar.FData[0][0];
    // The bound of 1e18 keeps the cast within long long. 3.5 gives an empty result, and so does a
    // NaN, which is unequal to its own floor.
    if (Scalar.FRows != 1 || Scalar.FCols != 1 || std::fabs(X) > 1e18L || X != std::floor(X))
        return std::nullopt;
    return static_cast<long long>(X);
}

TMatrix TEngineArithmetic::Add(const TMatrix& A, const TMatrix& B) {
    TMatrix R = A;
    R.Add(B);
    return R;
}

TMatrix TEngineArithmetic::Subtract(const TMatrix& A, const TMatrix& B) {
    TMatrix R = A;
    R.Subtract(B);
    return R;
}

TMatrix TEngineArithmetic::Multiply(const TMatrix& A, const TMatrix& B) {
    TMatrix R = A;
    R.Multiply(B);
    return R;
}

TMatrix TEngineArithmetic::Scale(const TMatrix& A, const TMatrix& S) {
    TMatrix R = A;
    R.ScalarMultiply(S);
    return R;
}

TMatrix TEngineArithmetic::Divide(const TMatrix& A, const TMatrix& S) {
    TMatrix R = A;
    R.ScalarDivide(S);
    return R;
}

TMatrix TEngineArithmetic::Negate(const TMatrix& A) {
    TMatrix R = A;
    R.Negate();
    return R;
}

TMatrix TEngineArithmetic::Transpose(const TMatrix& A) {
    TMatrix R = A;
    R.Transpose();
    return R;
}

TMatrix TEngineArithmetic::Power(const TMatrix& A, long K) const {
    RequireSquare(A, "a power");
    // Returning before the inversion lets a singular matrix have a zeroth power.
    if (K == 0) return Unit(A.FRows);
    TMatrix Base = A;
    if (K < 0) Base.Invert(FStop);
    TMatrix R = Base;
    // Base is kept apart from R so that each step adds one factor: K = 3 multiplies twice, K = -2
    // inverts and multiplies once. Repeated squaring would round differently.
    for (long Step = 1; Step < (K < 0 ? -K : K); ++Step) {
        FStop.Check();
        R.Multiply(Base);
    }
    return R;
}

TMatrix TEngineArithmetic::Call(TFunction F, const std::vector<TMatrix>& Args) const {
    TMatrix R = Args[0];
    switch (F) {
    case TFunction::Det:
        return Scalar(R.Determinant(FStop));
    case TFunction::Inv:
        R.Invert(FStop);
        return R;
    case TFunction::Adj:
        R.Adjoint(FStop);
        return R;
    case TFunction::Trans:
        R.Transpose();
        return R;
    case TFunction::Trace: {
        RequireSquare(R, "trace");
        // The sum starts from the first diagonal element, or from 0 for an empty matrix, and adds
        // downwards, as another order could round differently.
        TMatrix Sum = Scalar(R.FRows > 0 ? R.FData[0][0] : 0.0L);
        for (int K = 1; K < R.FRows; ++K)
            Sum.Add(Scalar(R.FData[K][K]));
        return Sum;
    }
    case TFunction::Solve:
        // A singular A fails here, before the right-hand side in Args[1] is used.
        R.Invert(FStop);
        R.Multiply(Args[1]);
        return R;
    case TFunction::Rank:
    case TFunction::Rref:
        break;
    }
    throw EError(std::string(FunctionName(F)) +
                 " has no button on the calculator: it is exact only");
}

} // namespace tessarin

namespace tessarin {

TEngineValue EvaluateOnEngine(const TNode& Root,
                              const TEvaluator<TEngineArithmetic>::TLookup& Lookup,
                              const TStop& Stop) {
    // The evaluator keeps a reference to Arith, which therefore has to outlive the whole walk.
    TEngineArithmetic Arith(Stop);
    return TEvaluator<TEngineArithmetic>(Arith, Lookup, [&Stop] { Stop.Check(); }).Evaluate(Root);
}

} // namespace tessarin
