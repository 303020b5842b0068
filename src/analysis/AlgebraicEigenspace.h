// The eigenvectors of a rational matrix for the roots of one irreducible
// factor of its characteristic polynomial, exactly, in the field the roots
// live in. Internal to the analysis layer.
//
// For an irreducible P of degree d >= 2 every root alpha generates the same
// field Q(alpha), which is Q[x]/(P): its elements are the rational
// polynomials of degree below d, taken at x = alpha. The eigenspace of alpha
// is then the null space of A - alpha I over that field, and its canonical
// basis (see Spaces.h) is one set of polynomials that serves every root of P
// alike: the roots are conjugate, and so are their eigenvectors.
#pragma once

#include "analysis/Eigenvalues.h"
#include "analysis/Flint.h"

#include <vector>

namespace tessarin {

// One vector of the basis: component j is Num[j](alpha) / Den(alpha). Each
// Num[j] and Den has degree below d; a zero Num[j] is a component that is
// exactly zero (nothing else is: P is irreducible), and Den(alpha) is never
// zero.
struct TAlgebraicVector {
    std::vector<flint::TFmpqPoly> Num;
    flint::TFmpqPoly Den;
};

// The canonical basis of the null space of A - alpha I over Q[x]/(P), for the
// irreducible factor P (degree >= 2) of multiplicity Multiplicity in the
// characteristic polynomial of the square A. Calls Poll at least once per
// column. Raises EAnalysisLimit when the numbers grow beyond MaxBits.
//   A = [0 -1 / 1 0], P = x^2 + 1: one vector, whose components are the
//   field elements x and 1: (i, 1) at the root i, (-i, 1) at the root -i.
std::vector<TAlgebraicVector> AlgebraicEigenspace(const fmpq_mat_struct* A,
                                                  const fmpz_poly_struct* P, long Multiplicity,
                                                  const TPoll& Poll, long MaxBits);

// The value Num(alpha) / Den(alpha) in Q[x]/(P) as one polynomial of degree
// below deg P.
void ReducedQuotient(fmpq_poly_struct* Result, const fmpq_poly_struct* Num,
                     const fmpq_poly_struct* Den, const fmpq_poly_struct* P);

} // namespace tessarin
