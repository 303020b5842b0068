#include "analysis/MatrixFunctions.h"

#include "analysis/BallRounding.h"
#include "analysis/ExactFactors.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

#include <arb_mat.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace tessarin {

namespace {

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

[[noreturn]] void PrecisionLimit() {
    throw EAnalysisLimit("The exponential needs more precision than the analysis allows");
}

// The distinct eigenvalues of M with their multiplicities, when all are
// rational: false as soon as the characteristic polynomial CharPoly has an
// irreducible factor of degree 2 or more.
bool RationalEigenvalues(std::vector<flint::TFmpq>& Values, std::vector<long>& Multiplicities,
                         fmpq_poly_struct* CharPoly, const flint::TFmpqMat& M) {
    fmpq_mat_charpoly(CharPoly, M);
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, CharPoly);
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    for (slong i = 0; i < Factors->num; ++i)
        if (fmpz_poly_degree(Factors->p + i) != 1) return false;
    Values.resize(size_t(Factors->num));
    for (slong i = 0; i < Factors->num; ++i) {
        // a x + b: the root -b / a.
        const fmpz_poly_struct* Factor = Factors->p + i;
        fmpq_set_fmpz_frac(Values[size_t(i)], Factor->coeffs + 0, Factor->coeffs + 1);
        fmpq_neg(Values[size_t(i)], Values[size_t(i)]);
        Multiplicities.push_back(Factors->exp[i]);
    }
    return true;
}

// The sum over k of C_k e^(l_k) for rational C_k and distinct rational l_k,
// correctly rounded. Of the terms with C_k != 0: none leaves exactly 0; l = 0
// alone leaves the rational C; any other set gives, by the
// Lindemann-Weierstrass theorem, a transcendental sum, never on a rounding
// boundary, which rising precision settles.
void RoundExponentialSum(TDecimal& Result, const std::vector<const fmpq*>& Coefficients,
                         const std::vector<flint::TFmpq>& Exponents) {
    std::vector<size_t> Terms;
    for (size_t k = 0; k < Coefficients.size(); ++k)
        if (!fmpq_is_zero(Coefficients[k])) Terms.push_back(k);
    Result = TDecimal();
    if (Terms.empty()) return;
    if (Terms.size() == 1 && fmpq_is_zero(Exponents[Terms[0]])) {
        RoundSignificant(Result, Coefficients[Terms[0]], CertifiedDigits);
        return;
    }
    flint::TArb Sum, Term, Factor;
    for (long Prec = FirstPrecisionBits;; Prec *= 2) {
        if (Prec > MaxExponentialPrecisionBits) PrecisionLimit();
        arb_zero(Sum);
        for (const size_t k : Terms) {
            arb_set_fmpq(Term, Exponents[k], Prec);
            arb_exp(Term, Term, Prec);
            arb_set_fmpq(Factor, Coefficients[k], Prec);
            arb_addmul(Sum, Term, Factor, Prec);
        }
        if (SettleRounding(Sum, Result)) return;
    }
}

// Decides entries of e^A exactly where rising precision alone never could:
// an entry that is exactly 0, or rational (exactly on a rounding boundary).
// Made only when an entry stays unsettled, since it costs the powers A^0 ..
// A^(n-1) and a factorization of the characteristic polynomial chi.
//
// When every eigenvalue l of A is rational, with multiplicity nu,
//   e^A = sum over l of e^l h_l(A),
//   h_l = p_l (sum over m < nu of (x - l)^m / m!) mod chi,
// where p_l = 1 mod (x - l)^nu and 0 mod the other factors of chi: p_l(A)
// projects onto l's generalized eigenspace, on which A - l I is nilpotent of
// index at most nu. Each entry is then a sum of rational multiples of
// distinct e^l, which RoundExponentialSum settles. Otherwise only an entry
// that is 0 in every A^k (k < n, hence every k) is decided: it is 0.
class TExactExponential {
public:
    explicit TExactExponential(const TAnalysis& A)
        : FA(A), FExact(TExactFlint::Rational(A.Value())) {
        const long N = FExact.Rows();
        for (long k = 0; k < N; ++k) {
            FA.CheckPoll();
            FPowers.push_back(std::make_unique<flint::TFmpqMat>(N, N));
            if (k == 0)
                fmpq_mat_one(*FPowers[0]);
            else
                fmpq_mat_mul(*FPowers[size_t(k)], *FPowers[size_t(k - 1)], FExact);
        }
        flint::TFmpqPoly CharPoly;
        std::vector<long> Multiplicities;
        if (!RationalEigenvalues(FValues, Multiplicities, CharPoly, FExact)) {
            FValues.clear();
            return;
        }
        for (size_t i = 0; i < FValues.size(); ++i) {
            FA.CheckPoll();
            FComponents.push_back(std::make_unique<flint::TFmpqPoly>());
            Component(*FComponents.back(), FValues[i], Multiplicities[i], CharPoly);
        }
    }

    // True with Rounded when entry (Row, Col) is decided.
    bool Decide(long Row, long Col, TDecimal& Rounded) {
        const long N = FExact.Rows();
        if (FComponents.empty()) {
            for (long k = 0; k < N; ++k)
                if (!fmpq_is_zero(FPowers[size_t(k)]->At(Row, Col))) return false;
            Rounded = TDecimal();
            return true;
        }
        // The coefficient of e^l: entry (Row, Col) of h_l(A).
        std::vector<flint::TFmpq> Sums(FValues.size());
        std::vector<const fmpq*> Coefficients;
        flint::TFmpq C;
        for (size_t i = 0; i < FValues.size(); ++i) {
            for (slong k = 0; k < fmpq_poly_length(*FComponents[i]); ++k) {
                fmpq_poly_get_coeff_fmpq(C, *FComponents[i], k);
                fmpq_addmul(Sums[i], C, FPowers[size_t(k)]->At(Row, Col));
            }
            Coefficients.push_back(Sums[i]);
        }
        RoundExponentialSum(Rounded, Coefficients, FValues);
        return true;
    }

private:
    static void Component(fmpq_poly_struct* H, const fmpq* Value, long Multiplicity,
                          const fmpq_poly_struct* CharPoly) {
        flint::TFmpqPoly Linear, Local, Others, Gcd, Inverse, Unused, Series, Term;
        flint::TFmpq MinusValue;
        fmpq_neg(MinusValue, Value);
        fmpq_poly_set_coeff_fmpq(Linear, 0, MinusValue);
        fmpq_poly_set_coeff_si(Linear, 1, 1);
        fmpq_poly_pow(Local, Linear, ulong(Multiplicity));
        fmpq_poly_div(Others, CharPoly, Local);
        // Inverse x Others = 1 mod Local (the two are coprime).
        fmpq_poly_xgcd(Gcd, Inverse, Unused, Others, Local);
        fmpq_poly_one(Term);
        for (long m = 0; m < Multiplicity; ++m) {
            if (m > 0) {
                fmpq_poly_mul(Term, Term, Linear);
                fmpq_poly_scalar_div_si(Term, Term, m);
            }
            fmpq_poly_add(Series, Series, Term);
        }
        fmpq_poly_mul(H, Inverse, Others);
        fmpq_poly_mul(H, H, Series);
        fmpq_poly_rem(H, H, CharPoly);
    }

    const TAnalysis& FA;
    const flint::TFmpqMat& FExact;
    std::vector<std::unique_ptr<flint::TFmpqMat>> FPowers;
    std::vector<flint::TFmpq> FValues;
    std::vector<std::unique_ptr<flint::TFmpqPoly>> FComponents;
};

} // namespace

TFractionMatrix MatrixPower(TAnalysis& A, int K) {
    RequireSquare(A.Cols(), A.Rows(), "powers");
    if (std::abs(K) > MaxPowerExponent)
        throw EAnalysisLimit("The power must be from -" + std::to_string(MaxPowerExponent) +
                             " to " + std::to_string(MaxPowerExponent));
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    const long N = Exact.Rows();
    flint::TFmpqMat Result(N, N), Square(N, N), Product(N, N);
    fmpq_mat_one(Result);
    if (K == 0) return FractionsOf(Result);
    if (K < 0) {
        if (A.IsSingular()) throw EMatrixError("Matrix is singular");
        fmpq_mat_inv(Square, Exact);
        A.CheckPoll();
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
            A.CheckPoll();
        }
        if (E > 1) {
            fmpq_mat_mul(Product, Square, Square);
            fmpq_mat_swap(Square, Product);
            A.CheckPoll();
        }
    }
    return FractionsOf(Result);
}

TDecimalMatrix MatrixExponential(TAnalysis& A) {
    RequireSquare(A.Cols(), A.Rows(), "exponential");
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    const long N = Exact.Rows();
    flint::TArbMat In(N, N), Out(N, N);
    arb_mat_set_fmpq_mat(In, Exact, FirstPrecisionBits);
    flint::TMag Norm;
    arb_mat_bound_inf_norm(Norm, In);
    static_assert(MaxExponentialNorm == 1L << 12);
    if (mag_cmp_2exp_si(Norm, 12) > 0)
        throw EAnalysisLimit("The exponential is too large to certify (the largest row sum of "
                             "magnitudes exceeds " +
                             std::to_string(MaxExponentialNorm) + ")");
    A.CheckPoll();
    // The squarings in Arb's exponential lose about log2(e) bits per unit of
    // the norm; start where the first try can succeed.
    const long Start = FirstPrecisionBits + long(1.5 * mag_get_d(Norm));
    std::vector<TDecimal> Rounded(size_t(N * N));
    std::vector<bool> Settled(size_t(N * N), false), Tried(size_t(N * N), false);
    std::unique_ptr<TExactExponential> Decider;
    for (long Prec = Start;; Prec *= 2) {
        A.CheckPoll();
        if (Prec > MaxExponentialPrecisionBits) PrecisionLimit();
        arb_mat_set_fmpq_mat(In, Exact, Prec);
        arb_mat_exp(Out, In, Prec);
        bool All = true;
        for (long r = 0; r < N; ++r) {
            A.CheckPoll();
            for (long c = 0; c < N; ++c) {
                const size_t I = size_t(r * N + c);
                if (!Settled[I]) Settled[I] = SettleRounding(Out.At(r, c), Rounded[I]);
                // Possibly exactly 0, or stuck on a boundary: decide exactly.
                const bool Suspect = arb_contains_zero(Out.At(r, c)) || Prec >= 4 * Start;
                if (!Settled[I] && !Tried[I] && Suspect) {
                    Tried[I] = true;
                    if (!Decider) Decider = std::make_unique<TExactExponential>(A);
                    Settled[I] = Decider->Decide(r, c, Rounded[I]);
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
