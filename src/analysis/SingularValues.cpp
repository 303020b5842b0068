// The singular values are the square roots of the eigenvalues of the smaller
// Gram matrix, A^T A or A A^T, which is symmetric and positive semidefinite.
// Its characteristic polynomial is factored exactly: the factor x gives the
// exact zeros, a linear factor x - l the square root of the rational l, and
// every other factor (irreducible, so without rational roots) only real,
// positive, irrational roots whose square roots are irrational too, so
// rising precision settles their roundings.
#include "analysis/Factorizations.h"

#include "analysis/AnalysisLimits.h"
#include "analysis/BallRounding.h"
#include "analysis/Flint.h"
#include "base/Assert.h"
#include "exact/Rational.h"

#include <algorithm>
#include <cstdlib>

namespace tessarin {

namespace {

// The square roots of the roots of the irreducible P (degree 2 or more), all
// real and positive, each rounded.
void SquareRootsOfRoots(std::vector<TDecimal>& Out, const fmpz_poly_struct* P, long Multiplicity,
                        const TAnalysis& A) {
    const slong Degree = fmpz_poly_degree(P);
    std::vector<TDecimal> Found(static_cast<size_t>(Degree));
    flint::TArb Root;
    const auto Settled = [&](acb_srcptr Roots, long Prec) {
        for (slong j = 0; j < Degree; ++j) {
            // The roots are real (the Gram matrix is symmetric), so the real
            // part of an enclosure encloses the root even before the
            // isolation proves it real; a part reaching below zero has no
            // finite square root and asks for another round.
            arb_sqrt(Root, acb_realref(Roots + j), Prec);
            if (!SettleRounding(Root, Found[size_t(j)])) return false;
        }
        return true;
    };
    IsolateRoots(
        P, [&A] { A.CheckPoll(); }, IsolationLimits,
        {"The singular values are too close together to certify",
         "The singular values need more precision than the analysis allows"},
        Settled);
    for (const TDecimal& Value : Found)
        Out.insert(Out.end(), size_t(Multiplicity), Value);
}

} // namespace

std::vector<std::string> SingularValues(TAnalysis& A) {
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    const long Rows = Exact.Rows(), Cols = Exact.Cols();
    if (A.SizeBits() > TAnalysis::MaxEigenCoefficientBits)
        throw EAnalysisLimit("The singular values are too costly to certify (about " +
                             std::to_string(A.SizeBits()) + " bits; the limit is " +
                             std::to_string(TAnalysis::MaxEigenCoefficientBits) + ")");
    const long K = std::min(Rows, Cols);
    flint::TFmpqMat Transposed(Cols, Rows), Gram(K, K);
    fmpq_mat_transpose(Transposed, Exact);
    if (Rows >= Cols)
        fmpq_mat_mul(Gram, Transposed, Exact);
    else
        fmpq_mat_mul(Gram, Exact, Transposed);
    A.CheckPoll();
    flint::TFmpqPoly CharPoly;
    fmpq_mat_charpoly(CharPoly, Gram);
    A.CheckPoll();
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, CharPoly);
    // The Gram matrix squares the numbers, so its coefficients may be twice
    // as long as those the eigenvalues allow.
    const long Bits = std::labs(long(fmpz_poly_max_bits(Integral)));
    if (Bits > 2 * TAnalysis::MaxEigenCoefficientBits)
        throw EAnalysisLimit("The singular values are too costly to certify (coefficients of " +
                             std::to_string(Bits) + " bits)");
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    A.CheckPoll();
    std::vector<TDecimal> Values;
    for (slong i = 0; i < Factors->num; ++i) {
        const fmpz_poly_struct* Factor = Factors->p + i;
        const long Multiplicity = Factors->exp[i];
        if (fmpz_poly_degree(Factor) == 1) {
            // a x + b: the eigenvalue -b / a (0 for the factor x), exactly.
            flint::TFmpq Eigenvalue, One;
            fmpq_set_fmpz_frac(Eigenvalue, Factor->coeffs + 0, Factor->coeffs + 1);
            fmpq_neg(Eigenvalue, Eigenvalue);
            fmpq_one(One);
            TDecimal Value;
            RoundTimesSqrt(Value, One, Eigenvalue, TAnalysis::MaxPrecisionBits);
            Values.insert(Values.end(), size_t(Multiplicity), Value);
        } else if (fmpz_poly_degree(Factor) > 1) {
            SquareRootsOfRoots(Values, Factor, Multiplicity, A);
        }
    }
    TESSARIN_ASSERT(long(Values.size()) == K);
    // Descending; all are nonnegative, so the digits compare as numbers do
    // once the exponents are equal.
    std::sort(Values.begin(), Values.end(), [](const TDecimal& X, const TDecimal& Y) {
        if (X.IsZero() || Y.IsZero()) return !X.IsZero() && Y.IsZero();
        return X.D != Y.D ? X.D > Y.D : X.Digits > Y.Digits;
    });
    std::vector<std::string> Texts;
    Texts.reserve(Values.size());
    for (const TDecimal& Value : Values)
        Texts.push_back(CertifiedText(Value));
    return Texts;
}

} // namespace tessarin
