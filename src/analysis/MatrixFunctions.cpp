#include "analysis/MatrixFunctions.h"

#include "analysis/AnalysisAccess.h"
#include "analysis/CertifiedRounding.h"
#include "analysis/ExactFactors.h"

#include <arb_mat.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace tessarin {

namespace {

void RequireSquare(const TAnalysis& A, const char* What) {
    if (!A.IsSquare()) throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

// About the bits of the numerators and denominators of an entry of M^K:
// |K| x log2 of M's largest row sum and of its common denominator, since
// M = B / d gives M^K = B^K / d^K with |B^K| at most the row sum of B to K.
double PowerEntryBits(const flint::TFmpqMat& M, int K) {
    flint::TFmpz Denominator, Sum, Largest, Term;
    fmpz_one(Denominator);
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < M.Cols(); ++c)
            fmpz_lcm(Denominator, Denominator, fmpq_denref(M.At(r, c)));
    for (long r = 0; r < M.Rows(); ++r) {
        fmpz_zero(Sum);
        for (long c = 0; c < M.Cols(); ++c) {
            fmpz_divexact(Term, Denominator, fmpq_denref(M.At(r, c)));
            fmpz_mul(Term, Term, fmpq_numref(M.At(r, c)));
            fmpz_abs(Term, Term);
            fmpz_add(Sum, Sum, Term);
        }
        if (fmpz_cmp(Sum, Largest) > 0) fmpz_set(Largest, Sum);
    }
    if (fmpz_is_zero(Largest)) return 0;
    return std::abs(K) * (fmpz_dlog(Largest) + fmpz_dlog(Denominator)) / std::log(2.0);
}

// True with Lambda when the characteristic polynomial of M is (x - l)^n for
// a rational l.
bool SingleEigenvalue(fmpq* Lambda, const flint::TFmpqMat& M) {
    const long N = M.Rows();
    flint::TFmpqPoly CharPoly, Linear, Power;
    fmpq_mat_charpoly(CharPoly, M);
    // The n roots sum to minus the coefficient of x^(n-1).
    flint::TFmpz Order;
    fmpz_set_si(Order, N);
    fmpq_poly_get_coeff_fmpq(Lambda, CharPoly, N - 1);
    fmpq_div_fmpz(Lambda, Lambda, Order);
    fmpq_poly_set_coeff_fmpq(Linear, 0, Lambda);
    fmpq_neg(Lambda, Lambda);
    fmpq_poly_set_coeff_si(Linear, 1, 1);
    fmpq_poly_pow(Power, Linear, ulong(N));
    return fmpq_poly_equal(Power, CharPoly);
}

[[noreturn]] void PrecisionLimit() {
    throw EAnalysisLimit("The exponential needs more precision than the analysis allows");
}

// R e^l for rational R and l, both nonzero: transcendental, so never on a
// rounding boundary, and rising precision settles it.
void RoundTimesExp(TDecimal& Result, const fmpq* R, const fmpq* Lambda) {
    flint::TArb Value, Factor;
    for (long Prec = FirstPrecisionBits;; Prec *= 2) {
        if (Prec > MaxExponentialPrecisionBits) PrecisionLimit();
        arb_set_fmpq(Value, Lambda, Prec);
        arb_exp(Value, Value, Prec);
        arb_set_fmpq(Factor, R, Prec);
        arb_mul(Value, Value, Factor, Prec);
        if (SettleRounding(Value, Result)) return;
    }
}

// e^A = e^l e^(A - l I) for the single rational eigenvalue l: A - l I is
// nilpotent, so its exponential is the finite sum of its powers over k!.
TDecimalMatrix OneEigenvalueExponential(const TAnalysis& A, const fmpq* Lambda) {
    const flint::TFmpqMat& Exact = TAnalysisAccess::Exact(A);
    const long N = Exact.Rows();
    flint::TFmpqMat Nilpotent(N, N), Term(N, N), Sum(N, N), Product(N, N);
    fmpq_mat_one(Term);
    fmpq_mat_scalar_mul_fmpq(Nilpotent, Term, Lambda);
    fmpq_mat_sub(Nilpotent, Exact, Nilpotent);
    fmpq_mat_one(Sum);
    flint::TFmpz K;
    for (long k = 1; k < N; ++k) {
        TAnalysisAccess::Poll(A);
        fmpq_mat_mul(Product, Term, Nilpotent);
        fmpz_set_si(K, k);
        fmpq_mat_scalar_div_fmpz(Term, Product, K);
        if (fmpq_mat_is_zero(Term)) break;
        fmpq_mat_add(Sum, Sum, Term);
    }
    TDecimalMatrix Result = FractionsOf(Sum);
    for (long r = 0; r < N; ++r) {
        TAnalysisAccess::Poll(A);
        for (long c = 0; c < N; ++c) {
            TDecimal Rounded;
            const fmpq* Entry = Sum.At(r, c);
            if (fmpq_is_zero(Entry)) {
                // exactly 0
            } else if (fmpq_is_zero(Lambda)) {
                RoundSignificant(Rounded, Entry, CertifiedDigits);
            } else {
                RoundTimesExp(Rounded, Entry, Lambda);
            }
            Result.Cells[size_t(r * N + c)] = CertifiedText(Rounded);
        }
    }
    return Result;
}

// Whether entry (Row, j) of A^k is 0 for every k < n, for each j: then by
// Cayley-Hamilton it is 0 for every k, and so is that entry of e^A.
std::vector<bool> PowersVanishInRow(const TAnalysis& A, long Row) {
    const flint::TFmpqMat& Exact = TAnalysisAccess::Exact(A);
    const long N = Exact.Rows();
    std::vector<bool> Vanish(size_t(N), true);
    Vanish[size_t(Row)] = false; // the identity's
    flint::TFmpqMat Vector(1, N), Next(1, N);
    fmpq_one(Vector.At(0, Row));
    for (long k = 1; k < N && !fmpq_mat_is_zero(Vector); ++k) {
        TAnalysisAccess::Poll(A);
        fmpq_mat_mul(Next, Vector, Exact);
        fmpq_mat_swap(Vector, Next);
        for (long c = 0; c < N; ++c)
            if (!fmpq_is_zero(Vector.At(0, c))) Vanish[size_t(c)] = false;
    }
    return Vanish;
}

} // namespace

TFractionMatrix MatrixPower(TAnalysis& A, int K) {
    RequireSquare(A, "powers");
    if (std::abs(K) > MaxPowerExponent)
        throw EAnalysisLimit("The power must be from -" + std::to_string(MaxPowerExponent) +
                             " to " + std::to_string(MaxPowerExponent));
    const flint::TFmpqMat& Exact = TAnalysisAccess::Exact(A);
    const long N = Exact.Rows();
    flint::TFmpqMat Result(N, N), Square(N, N), Product(N, N);
    fmpq_mat_one(Result);
    if (K == 0) return FractionsOf(Result);
    if (K < 0) {
        if (A.IsSingular()) throw EMatrixError("Matrix is singular");
        fmpq_mat_inv(Square, Exact);
        TAnalysisAccess::Poll(A);
    } else {
        fmpq_mat_set(Square, Exact);
    }
    const double Bits = double(N) * PowerEntryBits(Square, K);
    if (Bits > double(TAnalysis::MaxSizeBits))
        throw EAnalysisLimit("The power is too large for exact answers (about " +
                             std::to_string(std::lround(Bits)) + " bits; the limit is " +
                             std::to_string(TAnalysis::MaxSizeBits) + ")");
    // Binary powering: Square runs through the base to the powers of two.
    bool First = true;
    for (unsigned E = unsigned(std::abs(K)); E != 0; E >>= 1) {
        if (E & 1) {
            if (First) {
                fmpq_mat_set(Result, Square);
                First = false;
            } else {
                fmpq_mat_mul(Product, Result, Square);
                fmpq_mat_swap(Result, Product);
            }
            TAnalysisAccess::Poll(A);
        }
        if (E > 1) {
            fmpq_mat_mul(Product, Square, Square);
            fmpq_mat_swap(Square, Product);
            TAnalysisAccess::Poll(A);
        }
    }
    return FractionsOf(Result);
}

TDecimalMatrix MatrixExponential(TAnalysis& A) {
    RequireSquare(A, "exponential");
    const flint::TFmpqMat& Exact = TAnalysisAccess::Exact(A);
    const long N = Exact.Rows();
    flint::TArbMat In(N, N), Out(N, N);
    arb_mat_set_fmpq_mat(In, Exact, FirstPrecisionBits);
    flint::TMag Norm;
    arb_mat_bound_inf_norm(Norm, In);
    static_assert(MaxExponentialNorm == 1L << 12);
    if (mag_cmp_2exp_si(Norm, 12) > 0)
        throw EAnalysisLimit("The exponential is too large to certify (the largest row sum of "
                             "magnitudes exceeds " + std::to_string(MaxExponentialNorm) + ")");
    flint::TFmpq Lambda;
    if (SingleEigenvalue(Lambda, Exact)) return OneEigenvalueExponential(A, Lambda);
    TAnalysisAccess::Poll(A);
    // The squarings in Arb's exponential lose about log2(e) bits per unit of
    // the norm; start where the first try can succeed.
    const long Start = FirstPrecisionBits + long(1.5 * mag_get_d(Norm));
    std::vector<TDecimal> Rounded(size_t(N * N));
    std::vector<bool> Settled(size_t(N * N), false), Checked(size_t(N), false);
    for (long Prec = Start;; Prec *= 2) {
        TAnalysisAccess::Poll(A);
        if (Prec > MaxExponentialPrecisionBits) PrecisionLimit();
        arb_mat_set_fmpq_mat(In, Exact, Prec);
        arb_mat_exp(Out, In, Prec);
        bool All = true;
        for (long r = 0; r < N; ++r) {
            TAnalysisAccess::Poll(A);
            for (long c = 0; c < N; ++c) {
                const size_t I = size_t(r * N + c);
                if (Settled[I]) continue;
                Settled[I] = SettleRounding(Out.At(r, c), Rounded[I]);
                if (!Settled[I] && arb_contains_zero(Out.At(r, c)) && !Checked[size_t(r)]) {
                    // Possibly exactly 0: settle the whole row's zeros at once.
                    Checked[size_t(r)] = true;
                    const std::vector<bool> Vanish = PowersVanishInRow(A, r);
                    for (long j = 0; j < N; ++j)
                        if (Vanish[size_t(j)]) {
                            Rounded[size_t(r * N + j)] = TDecimal();
                            Settled[size_t(r * N + j)] = true;
                        }
                }
                All = All && Settled[I];
            }
        }
        if (All) break;
    }
    TDecimalMatrix Result;
    Result.Rows = Result.Cols = int(N);
    for (const TDecimal& Value : Rounded)
        Result.Cells.push_back(CertifiedText(Value));
    return Result;
}

} // namespace tessarin
