/*
 * Implements exact matrices as handles on a TImpl that several values may share; operations build
 * a new one, and Set detaches before it changes anything. Rational matrices are worked by FLINT on
 * Q, while others keep their entries row by row in A and go to the functions of algebraic. Either
 * way Q carries the shape. Computed results pass through Checked, which raises EExactLimit when
 * they measure too large, and the costlier operations measure their operands first, because
 * FLINT's work cannot be stopped once begun.
 */
#include "exact/ExactMatrix.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/AlgebraicMatrix.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"
#include "matrix/Matrix.h"

#include <flint/flint.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessarin {

namespace {

using TImpl = TExactMatrix::TImpl;

// A new TImpl is Rational with every entry 0, so callers set the domain only when it differs.
std::shared_ptr<TImpl> Made(long Rows, long Cols) {
    return std::make_shared<TImpl>(Rows, Cols);
}

// The measure of ExactLimits.h: per row, the longest entry once the row's
// denominators are cleared, plus the bits of the row's common denominator.
long CostOf(const fmpq_mat_struct* Q) {
    // For the row [1/2 1/3] the common denominator is 6, of 3 bits. Each entry measures 1 + 3 - 2
    // + 1 = 3 bits, so the row adds 3 + 5 + 3 = 11.
    flint::TFmpz Lcm, Scaled;
    long Bits = 0;
    for (slong r = 0; r < fmpq_mat_nrows(Q); ++r) {
        fmpz_one(Lcm);
        for (slong c = 0; c < fmpq_mat_ncols(Q); ++c)
            fmpz_lcm(Lcm, Lcm, fmpq_denref(fmpq_mat_entry(Q, r, c)));
        long Longest = 0;
        for (slong c = 0; c < fmpq_mat_ncols(Q); ++c) {
            const fmpq* X = fmpq_mat_entry(Q, r, c);
            // A zero entry adds no length; a row of zeros still counts 0 + 5 + 1 = 6 bits.
            if (fmpq_is_zero(X)) continue;
            // bits(num x Lcm / den) without forming it, one bit over at most.
            Longest = std::max(Longest, long(fmpz_bits(fmpq_numref(X)) + fmpz_bits(Lcm) -
                                             fmpz_bits(fmpq_denref(X)) + 1));
        }
        Bits += Longest + 5 + long(fmpz_bits(Lcm)); // + log2 of the order, for the sums
    }
    return Bits;
}

// The longest entry, numerator and denominator together.
long LongestEntry(const fmpq_mat_struct* Q) {
    // For -7/4 this is 3 + 3 = 6 bits, as the sign is not counted. The product's bound is built
    // from it.
    long Bits = 0;
    for (slong r = 0; r < fmpq_mat_nrows(Q); ++r)
        for (slong c = 0; c < fmpq_mat_ncols(Q); ++c) {
            const fmpq* X = fmpq_mat_entry(Q, r, c);
            Bits = std::max(Bits, long(fmpz_bits(fmpq_numref(X)) + fmpz_bits(fmpq_denref(X))));
        }
    return Bits;
}

// The answer is false for a mixed pair, which sends the rational operand down the algebraic path
// too.
bool BothRational(const TExactMatrix& A, const TExactMatrix& B) {
    return A.Domain() == TExactDomain::Rational && B.Domain() == TExactDomain::Rational;
}

[[noreturn]] void TooLarge(long Bits) {
    throw EExactLimit("The exact value is too large (about " + std::to_string(Bits) +
                      " bits; the limit is " + std::to_string(MaxExactCostBits) + ")");
}

void Limit(long Bits) {
    if (Bits > MaxExactCostBits) TooLarge(Bits);
}

// A result is kept only within the limit.
TExactMatrix Checked(TExactMatrix M) {
    // The measure is taken after the work, so this bounds what is kept and not the time spent.
    // Operations that could run long call Limit on their operands beforehand.
    Limit(M.CostBits());
    return M;
}

// Q has the matrix's shape in every domain, so this test serves algebraic matrices as well.
void RequireSquare(const fmpq_mat_struct* Q, const char* What) {
    if (fmpq_mat_nrows(Q) != fmpq_mat_ncols(Q))
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

} // namespace

// Even an empty matrix owns a TImpl, which lets the members read F without a null test.
TExactMatrix::TExactMatrix() : F(Made(0, 0)) {}

TExactMatrix::TExactMatrix(std::shared_ptr<TImpl> Impl) : F(std::move(Impl)) {}

TExactMatrix::~TExactMatrix() = default;

TExactMatrix TExactMatrix::Zero(int Rows, int Cols) {
    TESSARIN_ASSERT(Rows >= 0 && Cols >= 0);
    return TExactMatrix(Made(Rows, Cols)); // fmpq_mat_init gives zeros
}

TExactMatrix TExactMatrix::Unit(int N) {
    TESSARIN_ASSERT(N >= 0);
    auto Impl = Made(N, N);
    fmpq_mat_one(Impl->Q);
    return TExactMatrix(std::move(Impl));
}

TExactMatrix TExactMatrix::OfMatrix(const TMatrix& M) {
    TESSARIN_ASSERT(M.FRows >= 0 && M.FCols >= 0 && M.FRows <= StoreSize && M.FCols <= StoreSize);
    auto Impl = Made(M.FRows, M.FCols);
    // TMatrix is indexed by column first, FData[c][r], and Q by row first.
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r)
            ElementToRational(Impl->Q.At(r, c), M.FData[c][r]);
    return TExactMatrix(std::move(Impl));
}

int TExactMatrix::Rows() const {
    return int(F->Q.Rows());
}

int TExactMatrix::Cols() const {
    return int(F->Q.Cols());
}

TExactDomain TExactMatrix::Domain() const {
    return F->Domain;
}

TExactNumber TExactMatrix::At(int Row, int Col) const {
    TESSARIN_ASSERT(Row >= 0 && Row < Rows() && Col >= 0 && Col < Cols());
    // Entries of A lie row by row: in a 2 x 3 matrix, row 1 and column 2 give 1 x 3 + 2 = 5. Row,
    // Col and the width are widened before the multiplication, so the index is not formed in int.
    if (F->Domain != TExactDomain::Rational)
        return NumberOfAlgebraic(F->A[size_t(Row) * size_t(Cols()) + size_t(Col)]);
    return TExactFlint::Number(F->Q.At(Row, Col));
}

std::string TExactMatrix::Text(int Row, int Col) const {
    TESSARIN_ASSERT(Row >= 0 && Row < Rows() && Col >= 0 && Col < Cols());
    if (F->Domain != TExactDomain::Rational)
        return AlgebraicText(F->A[size_t(Row) * size_t(Cols()) + size_t(Col)]);
    return RationalText(F->Q.At(Row, Col));
}

Element TExactMatrix::Nearest(int Row, int Col) const {
    TESSARIN_ASSERT(Row >= 0 && Row < Rows() && Col >= 0 && Col < Cols());
    if (F->Domain != TExactDomain::Rational)
        return AlgebraicNearest(F->A[size_t(Row) * size_t(Cols()) + size_t(Col)]);
    return RationalToElement(F->Q.At(Row, Col));
}

// Every write into an existing TImpl must go through here. A sole owner is changed in place; a
// shared TImpl is copied first, so that the other matrices holding it keep their entries.
TExactMatrix::TImpl& TExactMatrix::Own() {
    if (F.use_count() > 1) {
        auto Copy = Made(F->Q.Rows(), F->Q.Cols());
        Copy->Domain = F->Domain;
        fmpq_mat_set(Copy->Q, F->Q);
        Copy->A = F->A;
        F = std::move(Copy);
    }
    return *F;
}

void TExactMatrix::Set(int Row, int Col, const TExactNumber& X) {
    TESSARIN_ASSERT(Row >= 0 && Row < Rows() && Col >= 0 && Col < Cols());
    // Only when both sides are rational is the domain sure to stay the same, so the entry can be
    // written in place.
    if (F->Domain == TExactDomain::Rational && X.Domain() == TExactDomain::Rational) {
        fmpq_set(Own().Q.At(Row, Col), TExactFlint::Rational(X));
        return;
    }
    // The domain may grow, or shrink when X replaces the one entry that
    // needed it: the entries decide.
    std::vector<calcium::TQqbar> A = algebraic::Entries(*F);
    AlgebraicOf(A[size_t(Row) * size_t(Cols()) + size_t(Col)], X);
    // F is replaced, not written into, so other holders of the old TImpl are untouched and Own is
    // not needed.
    F = algebraic::Made(Rows(), Cols(), std::move(A));
}

TMatrix TExactMatrix::NearestMatrix() const {
    TESSARIN_ASSERT(Rows() <= MaxSize && Cols() <= MaxSize);
    TMatrix M;
    // SetSize takes the columns before the rows.
    M.SetSize(Cols(), Rows(), true);
    for (int c = 0; c < Cols(); ++c)
        for (int r = 0; r < Rows(); ++r)
            M.FData[c][r] = Nearest(r, c);
    return M;
}

// The overlap keeps its entries and new places hold 0. The parameters hide the members of the same
// name, hence this->Rows() and this->Cols() for the old shape.
TExactMatrix TExactMatrix::Resized(int Rows, int Cols) const {
    TESSARIN_ASSERT(Rows >= 0 && Cols >= 0);
    if (F->Domain != TExactDomain::Rational) {
        std::vector<calcium::TQqbar> A(size_t(Rows) * size_t(Cols));
        for (int r = 0; r < std::min(Rows, this->Rows()); ++r)
            for (int c = 0; c < std::min(Cols, this->Cols()); ++c)
                A[size_t(r) * size_t(Cols) + size_t(c)] =
                    F->A[size_t(r) * size_t(this->Cols()) + size_t(c)];
        // Cutting may remove the entries that needed the larger domain: [1 sqrt(2)] cut to one
        // column leaves [1]. The domain is therefore settled anew from the entries and not copied.
        return TExactMatrix(algebraic::Made(Rows, Cols, std::move(A)));
    }
    auto Impl = Made(Rows, Cols);
    for (int r = 0; r < std::min(Rows, this->Rows()); ++r)
        for (int c = 0; c < std::min(Cols, this->Cols()); ++c)
            fmpq_set(Impl->Q.At(r, c), F->Q.At(r, c));
    return TExactMatrix(std::move(Impl));
}

TExactMatrix TExactMatrix::Transposed() const {
    auto Impl = Made(F->Q.Cols(), F->Q.Rows());
    // Moving entries about cannot change the domain, so it is copied as it stands.
    Impl->Domain = F->Domain;
    // Needed in every domain, as Rows and Cols read the shape from Q.
    fmpq_mat_transpose(Impl->Q, F->Q);
    if (F->Domain != TExactDomain::Rational) {
        // Entry (r, c) moves from r x Cols + c to c x Rows + r: in a 2 x 3 matrix, entry (0, 2)
        // goes from index 2 to 2 x 2 + 0 = 4.
        Impl->A.resize(F->A.size());
        for (long r = 0; r < F->Q.Rows(); ++r)
            for (long c = 0; c < F->Q.Cols(); ++c)
                Impl->A[size_t(c * F->Q.Rows() + r)] = F->A[size_t(r * F->Q.Cols() + c)];
    }
    return TExactMatrix(std::move(Impl));
}

// No Checked here, since a change of sign alters neither the domain nor the length of an entry.
TExactMatrix TExactMatrix::operator-() const {
    auto Impl = Made(F->Q.Rows(), F->Q.Cols());
    Impl->Domain = F->Domain;
    fmpq_mat_neg(Impl->Q, F->Q);
    Impl->A = F->A;
    for (calcium::TQqbar& X : Impl->A)
        qqbar_neg(X, X);
    return TExactMatrix(std::move(Impl));
}

namespace {

bool SameSize(const TExactMatrix& A, const TExactMatrix& B) {
    return A.Rows() == B.Rows() && A.Cols() == B.Cols();
}

} // namespace

TExactMatrix operator+(const TExactMatrix& A, const TExactMatrix& B) {
    if (!SameSize(A, B)) throw EMatrixError("Matrices must be identical sizes for addition");
    // The last argument of algebraic::Sum chooses the operation: false adds, true subtracts.
    if (!BothRational(A, B)) return Checked(TExactMatrix(algebraic::Sum(*A.F, *B.F, false)));
    auto Impl = Made(A.Rows(), A.Cols());
    fmpq_mat_add(Impl->Q, A.F->Q, B.F->Q);
    return Checked(TExactMatrix(std::move(Impl)));
}

TExactMatrix operator-(const TExactMatrix& A, const TExactMatrix& B) {
    if (!SameSize(A, B)) throw EMatrixError("Matrices must be identical sizes for subtraction");
    if (!BothRational(A, B)) return Checked(TExactMatrix(algebraic::Sum(*A.F, *B.F, true)));
    auto Impl = Made(A.Rows(), A.Cols());
    fmpq_mat_sub(Impl->Q, A.F->Q, B.F->Q);
    return Checked(TExactMatrix(std::move(Impl)));
}

TExactMatrix operator*(const TExactMatrix& A, const TExactMatrix& B) {
    if (A.Cols() != B.Rows()) throw EMatrixError("Matrices must be conformable for multiplication");
    if (!BothRational(A, B)) {
        // The algebraic product is refused from the operands' measures, before any of it is
        // computed.
        Limit(A.CostBits() + B.CostBits());
        return Checked(TExactMatrix(algebraic::Product(*A.F, *B.F)));
    }
    // An entry of the product has at most about Cols x (the longest entry of
    // A plus that of B) bits (the denominators of a sum multiply).
    // That bound is far above what decimals give (their denominators are
    // powers of ten), so it guards against a product that could take long,
    // and the result's own measure decides.
    const long Bound = long(A.Cols()) * (LongestEntry(A.F->Q) + LongestEntry(B.F->Q)) + 5;
    // For two 20 x 20 matrices of 10-bit integers the longest entries measure 11 bits each, so
    // Bound is 20 x 22 + 5 = 445 and the test compares 20 x 445 = 8900 with 800000.
    if (long(A.Rows()) * Bound > 16 * MaxExactCostBits) TooLarge(long(A.Rows()) * Bound);
    auto Impl = Made(A.Rows(), B.Cols());
    fmpq_mat_mul(Impl->Q, A.F->Q, B.F->Q);
    return Checked(TExactMatrix(std::move(Impl)));
}

TExactMatrix operator*(const TExactMatrix& A, const TExactNumber& S) {
    // An irrational factor makes a rational matrix algebraic, so the domains of both decide the
    // path.
    if (A.Domain() != TExactDomain::Rational || S.Domain() != TExactDomain::Rational) {
        calcium::TQqbar X;
        AlgebraicOf(X, S);
        return Checked(TExactMatrix(algebraic::Scaled(*A.F, X, false)));
    }
    auto Impl = Made(A.Rows(), A.Cols());
    fmpq_mat_scalar_mul_fmpq(Impl->Q, A.F->Q, TExactFlint::Rational(S));
    return Checked(TExactMatrix(std::move(Impl)));
}

TExactMatrix operator/(const TExactMatrix& A, const TExactNumber& S) {
    // Tested before either path is chosen, because neither FLINT nor Calcium can divide by zero.
    if (S.IsZero()) throw EZeroDivide();
    if (A.Domain() != TExactDomain::Rational || S.Domain() != TExactDomain::Rational) {
        calcium::TQqbar X;
        AlgebraicOf(X, S);
        return Checked(TExactMatrix(algebraic::Scaled(*A.F, X, true)));
    }
    auto Impl = Made(A.Rows(), A.Cols());
    // Dividing by p/q is done in two steps, first by p and then times q. With S = 3/4 an entry 6
    // becomes 2 and then 8.
    fmpq_mat_scalar_div_fmpz(Impl->Q, A.F->Q, fmpq_numref(TExactFlint::Rational(S)));
    fmpq_mat_scalar_mul_fmpz(Impl->Q, Impl->Q, fmpq_denref(TExactFlint::Rational(S)));
    return Checked(TExactMatrix(std::move(Impl)));
}

TExactNumber TExactMatrix::Determinant() const {
    RequireSquare(F->Q, "determinant");
    Limit(CostBits());
    if (Rows() == 0) return {}; // 0, as the calculator's Det
    if (F->Domain != TExactDomain::Rational) return algebraic::Determinant(*F);
    flint::TFmpq Det;
    fmpq_mat_det(Det, F->Q);
    return TExactFlint::Number(Det);
}

TExactMatrix TExactMatrix::Adjoint() const {
    RequireSquare(F->Q, "adjoint");
    Limit(CostBits());
    const long N = F->Q.Rows();
    if (N == 0) return *this;
    // The only cofactor of a 1 x 1 matrix is the empty determinant, 1, whatever the entry is, even
    // 0.
    if (N == 1) return Unit(1);
    if (F->Domain != TExactDomain::Rational) return Checked(TExactMatrix(algebraic::Adjoint(*F)));
    flint::TFmpq Det;
    fmpq_mat_det(Det, F->Q);
    auto Impl = Made(N, N);
    // The inverse is sure to exist here, so the result of fmpq_mat_inv need not be looked at.
    if (!fmpq_is_zero(Det)) {
        // adj A = det A x A^-1.
        fmpq_mat_inv(Impl->Q, F->Q);
        // For [1 2 / 3 4] the determinant is -2 and the inverse [-2 1 / 3/2 -1/2], which gives [4
        // -2 / -3 1].
        fmpq_mat_scalar_mul_fmpq(Impl->Q, Impl->Q, Det);
        return Checked(TExactMatrix(std::move(Impl)));
    }
    flint::TFmpqMat Reduced(N, N);
    // The adjoint's entries are minors of order N - 1, which are all 0 once the rank is below N -
    // 1.
    if (fmpq_mat_rref(Reduced, F->Q) < N - 1) return Zero(int(N), int(N)); // every minor vanishes
    // At rank N - 1 exactly the adjoint is not zero and has rank one, though no inverse exists to
    // build it from: [1 2 / 2 4] has the adjoint [4 -2 / -2 1].
    RankOneAdjoint(Impl->Q, F->Q);
    return Checked(TExactMatrix(std::move(Impl)));
}

std::optional<TExactMatrix> TExactMatrix::Inverse() const {
    RequireSquare(F->Q, "inverse");
    Limit(CostBits());
    if (Rows() == 0) return std::nullopt; // its determinant is 0
    if (F->Domain != TExactDomain::Rational) {
        std::optional<std::shared_ptr<TImpl>> Inverse = algebraic::Inverse(*F);
        if (!Inverse) return std::nullopt;
        return Checked(TExactMatrix(std::move(*Inverse)));
    }
    auto Impl = Made(F->Q.Rows(), F->Q.Cols());
    // fmpq_mat_inv returns 0 for a singular matrix, so no determinant is computed first.
    if (fmpq_mat_inv(Impl->Q, F->Q) == 0) return std::nullopt;
    return Checked(TExactMatrix(std::move(Impl)));
}

std::optional<TExactMatrix> TExactMatrix::Power(long K) const {
    RequireSquare(F->Q, "a power");
    Limit(CostBits());
    TExactMatrix Base = *this;
    if (K < 0) {
        // The local variable hides the member function of the same name from its own initializer,
        // so this-> is required.
        std::optional<TExactMatrix> Inverse = this->Inverse();
        if (!Inverse) return std::nullopt;
        Base = std::move(*Inverse);
    }
    // Binary powering; -K of the most negative long is its magnitude as unsigned.
    unsigned long E = K < 0 ? 0UL - static_cast<unsigned long>(K) : static_cast<unsigned long>(K);
    // K = 0 leaves this as the answer, for a singular matrix too.
    TExactMatrix Result = Unit(Rows());
    while (E != 0) {
        // For K = 5, binary 101, Result takes A, the 0 bit is passed over, and Result then takes
        // A^4, which makes A^5. Each product is checked, so a power that grows too large stops
        // with EExactLimit on the way.
        if (E & 1UL) Result = Result * Base;
        E >>= 1;
        // No squaring after the last bit: for K = 5 it would form A^8, which the answer does not
        // use and which could pass the limit by itself.
        if (E != 0) Base = Base * Base;
    }
    return Result;
}

long TExactMatrix::CostBits() const {
    if (F->Domain != TExactDomain::Rational) return algebraic::CostBits(*F);
    return CostOf(F->Q);
}

long TExactMatrix::Rank() const {
    Limit(CostBits());
    if (F->Domain == TExactDomain::Rational) {
        flint::TFmpqMat R(F->Q.Rows(), F->Q.Cols());
        // The reduced form is scratch here; fmpq_mat_rref returns the rank.
        return long(fmpq_mat_rref(R, F->Q));
    }
    return algebraic::Rank(*F);
}

TExactMatrix TExactMatrix::ReducedRowEchelon() const {
    Limit(CostBits());
    if (F->Domain == TExactDomain::Rational) {
        auto Impl = Made(F->Q.Rows(), F->Q.Cols());
        fmpq_mat_rref(Impl->Q, F->Q);
        return Checked(TExactMatrix(std::move(Impl)));
    }
    return Checked(TExactMatrix(algebraic::ReducedRowEchelon(*F)));
}

std::vector<TExactMatrix::TEigenvalue> TExactMatrix::Eigenvalues() const {
    RequireSquare(F->Q, "eigenvalues");
    Limit(CostBits());
    std::vector<TEigenvalue> Result;
    // There is no rational branch, because a rational matrix can have irrational eigenvalues:
    // those of [0 2 / 1 0] are sqrt(2) and -sqrt(2).
    std::vector<algebraic::TEigenvalue> Found = algebraic::Eigenvalues(*F);
    Result.reserve(Found.size());
    for (algebraic::TEigenvalue& E : Found)
        Result.push_back({std::move(E.Value), E.Multiplicity});
    return Result;
}

// An estimate of the memory behind this matrix. It counts the limbs in use, not those allocated,
// and a TImpl shared by several matrices is counted in full for each of them.
std::size_t TExactMatrix::Bytes() const {
    if (F->Domain != TExactDomain::Rational) return algebraic::Bytes(*F);
    std::size_t Bytes = sizeof(TImpl);
    for (slong r = 0; r < F->Q.Rows(); ++r)
        for (slong c = 0; c < F->Q.Cols(); ++c) {
            const fmpq* X = F->Q.At(r, c);
            Bytes += sizeof(fmpq);
            // A number beyond a machine word lives in a GMP integer.
            for (const fmpz* Part : {fmpq_numref(X), fmpq_denref(X)})
                if (COEFF_IS_MPZ(*Part))
                    Bytes += sizeof(__mpz_struct) +
                             static_cast<std::size_t>(fmpz_size(Part)) * sizeof(mp_limb_t);
        }
    return Bytes;
}

bool operator==(const TExactMatrix& A, const TExactMatrix& B) {
    // Matrices of different domains are unequal without a look at their entries. This relies on
    // each domain being the smallest that holds the entries, so code that builds a TImpl must not
    // leave a larger one.
    if (A.F->Domain != B.F->Domain || !SameSize(A, B)) return false;
    if (A.F->Domain == TExactDomain::Rational) return fmpq_mat_equal(A.F->Q, B.F->Q);
    return algebraic::Equal(*A.F, *B.F);
}

// flint_cleanup acts on the calling thread's caches, so a thread that did exact work has to make
// this call itself.
void ReleaseExactCaches() {
    flint_cleanup();
}

} // namespace tessarin
