#include "analysis/Eigenvalues.h"

#include "analysis/AnalysisErrors.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

constexpr int Digits = 15;

// The exact interval [Low, High] of a ball.
void Interval(fmpq* Low, fmpq* High, arb_srcptr Ball) {
    flint::TFmpz A, B, Exp;
    arb_get_interval_fmpz_2exp(A, B, Exp, Ball);
    const slong E = fmpz_get_si(Exp);
    fmpz_set(fmpq_numref(Low), A);
    fmpz_one(fmpq_denref(Low));
    fmpz_set(fmpq_numref(High), B);
    fmpz_one(fmpq_denref(High));
    if (E >= 0) {
        fmpq_mul_2exp(Low, Low, flint_bitcnt_t(E));
        fmpq_mul_2exp(High, High, flint_bitcnt_t(E));
    } else {
        fmpq_div_2exp(Low, Low, flint_bitcnt_t(-E));
        fmpq_div_2exp(High, High, flint_bitcnt_t(-E));
    }
}

// Settles the 15-digit rounding of the part enclosed by Ball: true with
// Rounded when every point of the ball rounds alike; otherwise false with
// Boundary, the rounding boundary (or zero) nearest the ball's smaller end.
bool Settle(arb_srcptr Ball, TDecimal& Rounded, fmpq* Boundary) {
    flint::TFmpq Low, High;
    Interval(Low, High, Ball);
    TDecimal RLow, RHigh;
    RoundSignificant(RLow, Low, Digits);
    RoundSignificant(RHigh, High, Digits);
    if (RLow == RHigh) {
        Rounded = RLow;
        return true;
    }
    if (fmpq_sgn(Low) <= 0 && fmpq_sgn(High) >= 0) {
        fmpq_zero(Boundary);
    } else if (fmpq_sgn(Low) > 0) {
        UpperBoundary(Boundary, RLow, Digits);
    } else {
        UpperBoundary(Boundary, RHigh, Digits);
        fmpq_neg(Boundary, Boundary);
    }
    return false;
}

bool Contains(arb_srcptr Ball, const fmpq* Value) {
    flint::TFmpq Low, High;
    Interval(Low, High, Ball);
    return fmpq_cmp(Low, Value) <= 0 && fmpq_cmp(Value, High) <= 0;
}

// The number of distinct real roots of the nonzero rational polynomial G.
long RealRootCount(const fmpq_poly_struct* G) {
    if (fmpq_poly_degree(G) < 1) return 0;
    flint::TFmpqPoly Derivative, Common, Squarefree;
    fmpq_poly_derivative(Derivative, G);
    fmpq_poly_gcd(Common, G, Derivative);
    fmpq_poly_div(Squarefree, G, Common);
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, Squarefree);
    const slong Degree = fmpz_poly_degree(Integral);
    if (Degree < 1) return 0;
    flint::TAcbVec Roots(Degree);
    arb_fmpz_poly_complex_roots(Roots.Data(), Integral, 0, 32);
    long Count = 0;
    for (slong i = 0; i < Degree; ++i)
        if (arb_is_zero(acb_imagref(Roots[i]))) ++Count;
    return Count;
}

// The number of roots z of P (squarefree) with Re z == T, or Im z == T when
// Imaginary is set. P(x + iy) = R(x, y) + i I(x, y); with one coordinate
// fixed at T, the roots on that line are the common real roots of R and I in
// the other coordinate, that is the real roots of their gcd.
long RootsOnLine(const fmpz_poly_struct* P, const fmpq* T, bool Imaginary) {
    flint::TFmpqPoly Poly, Re, Im;
    fmpq_poly_set_fmpz_poly(Poly, P);
    const slong Degree = fmpz_poly_degree(P);
    if (!Imaginary) {
        // Q(y) = P(T + y): R collects the even powers of (iy), I the odd ones.
        flint::TFmpqPoly Shift, Q;
        fmpq_poly_set_coeff_fmpq(Shift, 0, T);
        fmpq_poly_set_coeff_si(Shift, 1, 1);
        fmpq_poly_compose(Q, Poly, Shift);
        flint::TFmpq C;
        for (slong k = 0; k <= Degree; ++k) {
            fmpq_poly_get_coeff_fmpq(C, Q, k);
            if ((k / 2) % 2 == 1) fmpq_neg(C, C);
            fmpq_poly_set_coeff_fmpq(k % 2 == 0 ? Re : Im, k, C);
        }
    } else {
        // P(x + iT) = sum over k of P^(k)(x) / k! (iT)^k.
        flint::TFmpqPoly Term, Scaled;
        fmpq_poly_set(Term, Poly);
        flint::TFmpq Power, Factor;
        fmpq_one(Power);
        for (slong k = 0; k <= Degree; ++k) {
            if (k > 0) {
                fmpq_poly_derivative(Term, Term);
                fmpq_poly_scalar_div_si(Term, Term, k);
                fmpq_mul(Power, Power, T);
            }
            fmpq_set(Factor, Power);
            if ((k / 2) % 2 == 1) fmpq_neg(Factor, Factor);
            fmpq_poly_scalar_mul_fmpq(Scaled, Term, Factor);
            fmpq_poly_add(k % 2 == 0 ? Re : Im, k % 2 == 0 ? Re : Im, Scaled);
        }
    }
    flint::TFmpqPoly G;
    fmpq_poly_gcd(G, Re, Im);
    return RealRootCount(G);
}

// The roots of the irreducible P (degree 2 or more), each part rounded.
void IsolateRoots(std::vector<TEigenvalue>& Out, const fmpz_poly_struct* P, long Multiplicity,
                  const TPoll& Poll, long MaxPrecisionBits) {
    const slong Degree = fmpz_poly_degree(P);
    flint::TAcbVec Roots(Degree);
    std::vector<TEigenvalue> Found(static_cast<size_t>(Degree));
    for (long Prec = 64;; Prec *= 2) {
        if (Poll) Poll();
        if (Prec > MaxPrecisionBits)
            throw EAnalysisLimit("The eigenvalues need more precision than the analysis allows");
        arb_fmpz_poly_complex_roots(Roots.Data(), P, 0, Prec);
        // Settled[j][part]; part 0 real, 1 imaginary.
        std::vector<std::array<bool, 2>> Settled(static_cast<size_t>(Degree));
        std::vector<std::array<flint::TFmpq, 2>> Boundaries(static_cast<size_t>(Degree));
        for (slong j = 0; j < Degree; ++j) {
            Settled[j][0] = Settle(acb_realref(Roots[j]), Found[j].Re, Boundaries[j][0]);
            Settled[j][1] = Settle(acb_imagref(Roots[j]), Found[j].Im, Boundaries[j][1]);
        }
        // A part that straddles a boundary may lie on it: when as many roots
        // lie on that line as there are enclosures containing it, each of
        // those roots lies on it exactly.
        for (int Part = 0; Part < 2; ++Part)
            for (slong j = 0; j < Degree; ++j) {
                if (Settled[j][Part]) continue;
                const fmpq* B = Boundaries[j][Part];
                std::vector<slong> Containing;
                for (slong k = 0; k < Degree; ++k)
                    if (Contains(Part == 0 ? acb_realref(Roots[k]) : acb_imagref(Roots[k]), B))
                        Containing.push_back(k);
                if (long(Containing.size()) != RootsOnLine(P, B, Part == 1)) continue;
                for (const slong k : Containing) {
                    RoundSignificant(Part == 0 ? Found[k].Re : Found[k].Im, B, Digits);
                    Settled[k][Part] = true;
                }
            }
        const bool All = std::all_of(Settled.begin(), Settled.end(),
                                     [](const std::array<bool, 2>& S) { return S[0] && S[1]; });
        if (All) break;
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
                                              long MaxCoefficientBits, long MaxPrecisionBits) {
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
            IsolateRoots(Values, Factor, Multiplicity, Poll, MaxPrecisionBits);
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
