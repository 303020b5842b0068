#include "analysis/CertifiedRounding.h"

#include <algorithm>
#include <array>

namespace tessarin {

namespace {

// Settles the 15-digit rounding of the part enclosed by the finite Ball:
// true with Rounded when every point of the ball rounds alike; otherwise
// false with Boundary, the rounding boundary (or zero) nearest the ball's
// smaller end.
bool Settle(arb_srcptr Ball, TDecimal& Rounded, fmpq* Boundary) {
    flint::TFmpq Low, High;
    BallInterval(Low, High, Ball);
    TDecimal RLow, RHigh;
    RoundSignificant(RLow, Low, CertifiedDigits);
    RoundSignificant(RHigh, High, CertifiedDigits);
    if (RLow == RHigh) {
        Rounded = RLow;
        return true;
    }
    if (fmpq_sgn(Low) <= 0 && fmpq_sgn(High) >= 0) {
        fmpq_zero(Boundary);
    } else if (fmpq_sgn(Low) > 0) {
        UpperBoundary(Boundary, RLow, CertifiedDigits);
    } else {
        UpperBoundary(Boundary, RHigh, CertifiedDigits);
        fmpq_neg(Boundary, Boundary);
    }
    return false;
}

bool Contains(arb_srcptr Ball, const fmpq* Value) {
    if (!arb_is_finite(Ball)) return true;
    flint::TFmpq Low, High;
    BallInterval(Low, High, Ball);
    return fmpq_cmp(Low, Value) <= 0 && fmpq_cmp(Value, High) <= 0;
}

// The number of distinct real roots of the nonzero rational polynomial G,
// counted exactly (FLINT's Sturm sequence on its squarefree part): an
// isolation of G's roots could take as long as RootIsolation.h guards
// against, since G may be the whole polynomial (its roots on the real line).
long RealRootCount(const fmpq_poly_struct* G) {
    if (fmpq_poly_degree(G) < 1) return 0;
    flint::TFmpqPoly Derivative, Common, Squarefree;
    fmpq_poly_derivative(Derivative, G);
    fmpq_poly_gcd(Common, G, Derivative);
    fmpq_poly_div(Squarefree, G, Common);
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, Squarefree);
    return long(fmpz_poly_num_real_roots(Integral));
}

} // namespace

bool SettleConjugates(std::vector<TEigenvalue>& Rounded, acb_srcptr Values, long N,
                      const TOnLineCount& OnLine) {
    Rounded.assign(size_t(N), TEigenvalue());
    auto PartOf = [&](long j, int Part) {
        return Part == 0 ? acb_realref(Values + j) : acb_imagref(Values + j);
    };
    // Settled[j][part]; part 0 real, 1 imaginary.
    std::vector<std::array<bool, 2>> Settled(size_t(N), {false, false});
    std::vector<std::array<flint::TFmpq, 2>> Boundaries(static_cast<size_t>(N));
    // A part whose enclosure is not finite (a quotient by a ball around zero)
    // settles nothing and has no boundary.
    std::vector<std::array<bool, 2>> Finite(size_t(N), {false, false});
    for (long j = 0; j < N; ++j)
        for (int Part = 0; Part < 2; ++Part) {
            Finite[size_t(j)][size_t(Part)] = arb_is_finite(PartOf(j, Part)) != 0;
            Settled[size_t(j)][size_t(Part)] =
                Finite[size_t(j)][size_t(Part)] &&
                Settle(PartOf(j, Part), Part == 0 ? Rounded[size_t(j)].Re : Rounded[size_t(j)].Im,
                       Boundaries[size_t(j)][size_t(Part)]);
        }
    // A part that straddles a boundary may lie on it: when as many
    // conjugates lie on that line as there are enclosures containing it,
    // each of those lies on it exactly.
    for (int Part = 0; Part < 2; ++Part)
        for (long j = 0; j < N; ++j) {
            if (Settled[size_t(j)][size_t(Part)] || !Finite[size_t(j)][size_t(Part)]) continue;
            const fmpq* B = Boundaries[size_t(j)][size_t(Part)];
            std::vector<long> Containing;
            for (long k = 0; k < N; ++k)
                if (Contains(PartOf(k, Part), B)) Containing.push_back(k);
            if (long(Containing.size()) != OnLine(B, Part == 1)) continue;
            for (const long k : Containing) {
                RoundSignificant(Part == 0 ? Rounded[size_t(k)].Re : Rounded[size_t(k)].Im, B,
                                 CertifiedDigits);
                Settled[size_t(k)][size_t(Part)] = true;
            }
        }
    return std::all_of(Settled.begin(), Settled.end(),
                       [](const std::array<bool, 2>& S) { return S[0] && S[1]; });
}

// P(x + iy) = R(x, y) + i I(x, y); with one coordinate fixed at T, the roots on
// that line are the common real roots of R and I in the other coordinate, that
// is the real roots of their gcd.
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

void BallInterval(fmpq* Low, fmpq* High, arb_srcptr Ball) {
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

} // namespace tessarin
