#include "analysis/Eigenvalues.h"

#include "analysis/AnalysisErrors.h"
#include "analysis/CertifiedRounding.h"

#include <acb_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

constexpr int Digits = CertifiedDigits;

// A bound on the bits below the roots' magnitude that separate two roots of
// the squarefree P of degree d (Mahler): sep(P) > sqrt(3) d^-(d+2)/2
// ||P||^-(d-1), with log2 ||P|| at most the longest coefficient plus half of
// log2(d + 1). This is about the precision the isolation must reach.
long SeparationBits(const fmpz_poly_struct* P) {
    const double D = double(fmpz_poly_degree(P));
    const double NormBits = double(std::labs(long(fmpz_poly_max_bits(P)))) + std::log2(D + 1) / 2;
    return long(std::ceil((D - 1) * NormBits + (D + 2) / 2 * std::log2(D)));
}

// The roots of the irreducible P (degree 2 or more), each part rounded.
//
// The rounds are our own rather than arb_fmpz_poly_complex_roots's, whose
// escalation runs to its end inside one call: each round runs a bounded
// number of iterations at one precision from the previous round's roots,
// Poll runs between rounds, and the work of all rounds together is limited.
void IsolateRoots(std::vector<TEigenvalue>& Out, const fmpz_poly_struct* P, long Multiplicity,
                  const TPoll& Poll, const TIsolationLimits& Limits) {
    const slong Degree = fmpz_poly_degree(P);
    if (const long Bits = SeparationBits(P); Bits > Limits.MaxSeparationBits)
        throw EAnalysisLimit("The eigenvalues are too close together to certify (separated by "
                             "about 2^-" + std::to_string(Bits) + "; the limit is 2^-" +
                             std::to_string(Limits.MaxSeparationBits) + ")");
    flint::TAcbVec Roots(Degree), Start(Degree);
    flint::TAcbPoly Complex;
    std::vector<TEigenvalue> Found(static_cast<size_t>(Degree));
    double Work = 0;
    bool First = true;
    for (long Prec = 64;; Prec *= 2) {
        if (Poll) Poll();
        // Iterations cost about Degree^2 products at Prec bits each.
        const slong MaxIter = std::max<slong>(2 * Degree, Prec);
        Work += double(MaxIter) * double(Degree * Degree) * std::ceil(double(Prec) / 64);
        if (Prec > Limits.MaxPrecisionBits || Work > Limits.MaxWork)
            throw EAnalysisLimit("The eigenvalues need more precision than the analysis allows");
        acb_poly_set_fmpz_poly(Complex, P, Prec);
        for (slong i = 0; i < Degree; ++i)
            acb_set(Start[i], Roots[i]);
        const slong Isolated =
            acb_poly_find_roots(Roots.Data(), Complex, First ? nullptr : Start.Data(), MaxIter, Prec);
        First = false;
        if (Isolated < Degree) continue;
        const auto OnLine = [&](const fmpq* B, bool Imaginary) {
            return RootsOnLine(P, B, Imaginary);
        };
        if (SettleConjugates(Found, Roots.Data(), Degree, OnLine)) break;
    }
    for (const TEigenvalue& Value : Found)
        for (long m = 0; m < Multiplicity; ++m)
            Out.push_back(Value);
}

int CompareDecimals(const TDecimal& A, const TDecimal& B) {
    flint::TFmpq X, Y;
    DecimalToRational(X, A);
    DecimalToRational(Y, B);
    return fmpq_cmp(X, Y);
}

} // namespace

std::vector<TEigenvalue> CertifiedEigenvalues(const fmpq_mat_struct* A, const TPoll& Poll,
                                              long MaxCoefficientBits, const TIsolationLimits& Limits) {
    flint::TFmpqPoly CharPoly;
    fmpq_mat_charpoly(CharPoly, A);
    if (Poll) Poll();
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, CharPoly);
    flint::TFmpzPolyFactor Factors;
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
            fmpq_set_fmpz_frac(Root, Factor->coeffs + 0, Factor->coeffs + 1);
            fmpq_neg(Root, Root);
            TEigenvalue Value;
            RoundSignificant(Value.Re, Root, Digits);
            for (long m = 0; m < Multiplicity; ++m)
                Values.push_back(Value);
        } else if (fmpz_poly_degree(Factor) > 1) {
            IsolateRoots(Values, Factor, Multiplicity, Poll, Limits);
        }
    }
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
    Magnitude.Negative = false;
    return Text + (Value.Im.Negative ? "-" : "+") + DecimalText(Magnitude, Digits) + "i";
}

} // namespace tessarin
