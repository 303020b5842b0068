/*
 * Finds the eigenvalues of a rational matrix as rounded decimals and writes them as text. The
 * exact characteristic polynomial is cleared of denominators, checked for size and factored;
 * linear factors are solved exactly, while the others go through AddIrrational and its root
 * isolation. Both paths append to one list, with each value repeated by its factor's exponent, and
 * the list is sorted at the end.
 */
#include "analysis/Eigenvalues.h"

#include "analysis/AnalysisErrors.h"
#include "analysis/CertifiedRounding.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

constexpr int Digits = CertifiedDigits;

// The roots of the irreducible P (degree 2 or more), each part rounded.
void AddIrrational(std::vector<TEigenvalue>& Out, const fmpz_poly_struct* P, long Multiplicity,
                   const TPoll& Poll, const TIsolationLimits& Limits) {
    std::vector<TEigenvalue> Found;
    const auto OnLine = [&](const fmpq* B, bool Imaginary) { return RootsOnLine(P, B, Imaginary); };
    IsolateRoots(P, Poll, Limits,
                 {"The eigenvalues are too close together to certify",
                  "The eigenvalues need more precision than the analysis allows"},
                 [&](acb_srcptr Roots, long) {
                     return SettleConjugates(Found, Roots, fmpz_poly_degree(P), OnLine);
                 });
    for (const TEigenvalue& Value : Found)
        for (long m = 0; m < Multiplicity; ++m)
            Out.push_back(Value);
}

// Compares exact values, since digit strings do not order as numbers: "5" with D -1 is 0.05, less
// than "12" with D 0, which is 0.12.
int CompareDecimals(const TDecimal& A, const TDecimal& B) {
    flint::TFmpq X, Y;
    DecimalToRational(X, A);
    DecimalToRational(Y, B);
    return fmpq_cmp(X, Y);
}

} // namespace

std::vector<TEigenvalue> CertifiedEigenvalues(const fmpq_mat_struct* A, const TPoll& Poll,
                                              long MaxCoefficientBits,
                                              const TIsolationLimits& Limits) {
    flint::TFmpqPoly CharPoly;
    fmpq_mat_charpoly(CharPoly, A);
    if (Poll) Poll();
    flint::TFmpzPoly Integral;
    // Clearing the common denominator keeps the roots: x^2 - 1/4 becomes 4x^2 - 1, with factors 2x
    // - 1 and 2x + 1.
    fmpq_poly_get_numerator(Integral, CharPoly);
    flint::TFmpzPolyFactor Factors;
    // FLINT returns the bit count negated when a coefficient is negative, hence the absolute
    // value. The limit is tested before factoring, so an oversized polynomial never reaches that
    // step.
    const long Bits = std::labs(long(fmpz_poly_max_bits(Integral)));
    if (Bits > MaxCoefficientBits)
        throw EAnalysisLimit("The eigenvalues are too costly to certify (coefficients of " +
                             std::to_string(Bits) + " bits; the limit is " +
                             std::to_string(MaxCoefficientBits) + ")");
    fmpz_poly_factor(Factors, Integral);
    if (Poll) Poll();
    std::vector<TEigenvalue> Values;
    for (slong i = 0; i < Factors->num; ++i) {
        const fmpz_poly_struct* Factor = Factors->p + i;
        const long Multiplicity = Factors->exp[i];
        if (fmpz_poly_degree(Factor) == 1) {
            // a x + b: the root -b / a, exactly.
            flint::TFmpq Root;
            // Coefficients are stored from the constant term up, so 2x - 1 gives -1/2 here and 1/2
            // after the negation.
            fmpq_set_fmpz_frac(Root, Factor->coeffs + 0, Factor->coeffs + 1);
            fmpq_neg(Root, Root);
            TEigenvalue Value;
            RoundSignificant(Value.Re, Root, Digits);
            for (long m = 0; m < Multiplicity; ++m)
                Values.push_back(Value);
        } else if (fmpz_poly_degree(Factor) > 1) {
            AddIrrational(Values, Factor, Multiplicity, Poll, Limits);
        }
    }
    // Conjugates share their real part, so the one with the negative imaginary part comes first:
    // 0-1i before 0+1i. Values that round alike keep the order of their factors.
    std::stable_sort(Values.begin(), Values.end(), [](const TEigenvalue& X, const TEigenvalue& Y) {
        const int Re = CompareDecimals(X.Re, Y.Re);
        return Re != 0 ? Re < 0 : CompareDecimals(X.Im, Y.Im) < 0;
    });
    return Values;
}

std::string EigenvalueText(const TEigenvalue& Value) {
    std::string Text = DecimalText(Value.Re, Digits);
    if (Value.Im.IsZero()) return Text;
    TDecimal Magnitude = Value.Im;
    // The sign is written as the joining "+" or "-", so the magnitude must not bring a second one.
    Magnitude.Negative = false;
    return Text + (Value.Im.Negative ? "-" : "+") + DecimalText(Magnitude, Digits) + "i";
}

} // namespace tessarin
