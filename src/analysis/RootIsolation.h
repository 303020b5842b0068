// Certified isolation of the complex roots of an integer polynomial in
// bounded rounds that can be stopped between them. Internal to the analysis
// layer: FLINT and Arb types appear here.
//
// Arb's arb_fmpz_poly_complex_roots raises its precision until the roots are
// isolated, all inside one call: it cannot be stopped, and on roots that lie
// very close together it runs for as long as they need (x^20 - 2 (10^50 x -
// 1)^2, with two roots 1E-550 apart, took more than twenty minutes). Here each
// round runs acb_poly_find_roots for a bounded number of iterations at one
// precision, starting from the previous round's roots; the caller's poll runs
// before every round; a polynomial whose roots may lie too close together is
// refused before the first round; and the work of all rounds together is
// limited. Every certified answer built on roots of polynomials goes through
// here: the eigenvalues, the eigenvectors of irrational eigenvalues and the
// singular values.
#pragma once

#include "analysis/Flint.h"

#include <functional>

namespace tessarin {

// Called between steps; may raise to stop the work.
using TPoll = std::function<void()>;

// The bounds on one isolation of the roots of P (degree d >= 2).
struct TIsolationLimits {
    // Before any round: the Mahler bound on how closely two roots of P may
    // lie, (d - 1) (bits of P's longest coefficient + log2(d + 1) / 2)
    // + (d + 2) / 2 log2 d, measured in bits (see SeparationBits). A 20 x 20
    // matrix of 15-digit numbers gives about 21000; a Jordan block with
    // 1E-2000 in its corner, whose 20 roots lie within 1E-100 of each other,
    // about 126000.
    long MaxSeparationBits;
    // The highest precision of a round, in bits.
    long MaxPrecisionBits;
    // The work of all rounds together: the sum over rounds of iterations x
    // d^2 x limbs of precision (an iteration is about d^2 products).
    double MaxWork;
};

// The texts of the two refusals, each naming the caller's answer.
struct TIsolationRefusals {
    // Before the first round, followed by " (separated by about 2^-N; the
    // limit is 2^-M)": "The eigenvalues are too close together to certify".
    const char* TooClose;
    // When a round would pass the precision or the work limit:
    // "The eigenvalues need more precision than the analysis allows".
    const char* TooCostly;
};

// Called after each round in which every root is isolated, with the round's
// enclosures, one per root, and its precision. When the real roots are proven
// real (nearly always) their imaginary parts are exactly zero, and the order
// is that of arb_fmpz_poly_complex_roots: the real roots ascending, then each
// root of positive imaginary part followed by its conjugate. True when the
// caller has what it needs; false asks for another round at twice the
// precision.
using TRootsSettled = std::function<bool(acb_srcptr Roots, long Prec)>;

// Isolates the roots of the squarefree P (degree 2 or more) in rounds of 64,
// 128, 256, ... bits until Settled returns true. Poll runs before every round.
// Raises EAnalysisLimit with Refusals.TooClose when SeparationBits(P) exceeds
// Limits.MaxSeparationBits (before any round), and with Refusals.TooCostly
// when the next round would pass Limits.MaxPrecisionBits or Limits.MaxWork.
//   x^2 - 2: one round at 64 bits encloses -1.41421356237309... and
//            1.41421356237309..., both with imaginary part 0
void IsolateRoots(const fmpz_poly_struct* P, const TPoll& Poll, const TIsolationLimits& Limits,
                  const TIsolationRefusals& Refusals, const TRootsSettled& Settled);

// A bound on the bits below the roots' magnitude that separate two roots of
// the squarefree P of degree d >= 2 (Mahler): sep(P) > sqrt(3) d^-(d+2)/2
// ||P||^-(d-1), with log2 ||P|| at most the longest coefficient plus half of
// log2(d + 1). This is about the precision the isolation must reach.
//   x^2 - 2 -> 5;  x^20 - 2 (10^50 x - 1)^2 -> about 6400
[[nodiscard]] long SeparationBits(const fmpz_poly_struct* P);

} // namespace tessarin
