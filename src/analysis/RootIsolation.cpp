#include "analysis/RootIsolation.h"

#include "analysis/AnalysisErrors.h"
#include "base/Assert.h"

#include <acb_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

// Puts the isolated roots in the order arb_fmpz_poly_complex_roots gives,
// so that roots whose texts agree keep their order: the real roots first,
// ascending, then each root of positive imaginary part followed by its
// conjugate. The roots whose enclosures meet the real line are real when
// Arb's check of the sign changes between them succeeds; their imaginary
// parts are then exactly zero, and each lower root is given the conjugate of
// its partner's enclosure. When the check does not succeed the enclosures
// stay as they are, which is still right, only less sharp.
void Arrange(acb_ptr Roots, slong Degree, const acb_poly_struct* Complex, slong Prec) {
    const bool Validated = acb_poly_validate_real_roots(Roots, Complex, Prec) != 0;
    if (Validated)
        for (slong i = 0; i < Degree; ++i)
            if (arb_contains_zero(acb_imagref(Roots + i))) arb_zero(acb_imagref(Roots + i));
    _acb_vec_sort_pretty(Roots, Degree);
    if (!Validated) return;
    slong Real = 0;
    while (Real < Degree && acb_is_real(Roots + Real))
        ++Real;
    flint::TAcbVec Upper((Degree - Real) / 2);
    slong Count = 0;
    for (slong i = Real; i < Degree; ++i)
        if (arb_is_positive(acb_imagref(Roots + i))) acb_set(Upper[Count++], Roots + i);
    TESSARIN_ASSERT(2 * Count == Degree - Real);
    for (slong i = 0; i < Count; ++i) {
        acb_set(Roots + Real + 2 * i, Upper[i]);
        acb_conj(Roots + Real + 2 * i + 1, Upper[i]);
    }
}

} // namespace

long SeparationBits(const fmpz_poly_struct* P) {
    const double D = double(fmpz_poly_degree(P));
    const double NormBits = double(std::labs(long(fmpz_poly_max_bits(P)))) + std::log2(D + 1) / 2;
    return long(std::ceil((D - 1) * NormBits + (D + 2) / 2 * std::log2(D)));
}

void IsolateRoots(const fmpz_poly_struct* P, const TPoll& Poll, const TIsolationLimits& Limits,
                  const TIsolationRefusals& Refusals, const TRootsSettled& Settled) {
    const slong Degree = fmpz_poly_degree(P);
    TESSARIN_ASSERT(Degree >= 2);
    if (const long Bits = SeparationBits(P); Bits > Limits.MaxSeparationBits)
        throw EAnalysisLimit(std::string(Refusals.TooClose) + " (separated by about 2^-" +
                             std::to_string(Bits) + "; the limit is 2^-" +
                             std::to_string(Limits.MaxSeparationBits) + ")");
    flint::TAcbVec Roots(Degree), Start(Degree);
    flint::TAcbPoly Complex;
    double Work = 0;
    bool First = true;
    for (long Prec = 64;; Prec *= 2) {
        if (Poll) Poll();
        // Iterations cost about Degree^2 products at Prec bits each.
        const slong MaxIter = std::max<slong>(2 * Degree, Prec);
        Work += double(MaxIter) * double(Degree * Degree) * std::ceil(double(Prec) / 64);
        if (Prec > Limits.MaxPrecisionBits || Work > Limits.MaxWork)
            throw EAnalysisLimit(Refusals.TooCostly);
        acb_poly_set_fmpz_poly(Complex, P, Prec);
        for (slong i = 0; i < Degree; ++i)
            acb_set(Start[i], Roots[i]);
        const slong Isolated = acb_poly_find_roots(Roots.Data(), Complex,
                                                   First ? nullptr : Start.Data(), MaxIter, Prec);
        First = false;
        if (Isolated < Degree) continue;
        Arrange(Roots.Data(), Degree, Complex, Prec);
        if (Settled(Roots.Data(), Prec)) return;
    }
}

} // namespace tessarin
