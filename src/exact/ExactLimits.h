// How large an exact value Tessarin keeps, and what passing the limits means.
//
// FLINT and GMP end the program when an allocation fails, and their long
// operations cannot be interrupted, so sizes are checked before the work
// starts: an exact value within these limits takes at most about a second
// for any one operation of ExactMatrix.h at order 20 and a few megabytes of
// memory. A result beyond them is not computed: the operation raises
// EExactLimit, and whoever keeps the value (the calculator's registers) marks
// it unknown. Nothing is ever rounded to stay within them.
#pragma once

#include "base/Errors.h"

#include <cstddef>

namespace tessarin {

// The size measure of an exact matrix (TExactMatrix::CostBits): about the
// bits of the determinant of the integer matrix FLINT makes by clearing each
// row's denominators (the sum over rows of each row's longest scaled entry)
// plus the bits of the product of those denominators. 20 x 20 numbers of 15
// digits measure about 2300, 20 x 20 at E-300 about 22000. The analysis
// refuses its exact answers at the same figure (TAnalysis::MaxSizeBits).
constexpr long MaxExactCostBits = 50000;

// The longest number text whose exact value is taken: digits of the
// mantissa plus the magnitude of the power of ten it is scaled by, for p and
// for q of a fraction alike. "1E-4951", the smallest denormal's neighbour,
// and 20-digit integers lie well within it; a million-digit numerator does not.
constexpr std::size_t MaxExactTextDigits = 10000;

// The algebraic numbers kept (sqrt(2), (1+sqrt(5))/2, 3+4i): the degree of
// the minimal polynomial, and the bits of its largest coefficient. An
// operation whose result could pass either is refused before it starts:
// Calcium's work grows with the product of its operands' degrees.
constexpr long MaxExactDegree = 32;
constexpr long MaxExactHeightBits = 40000;

// Number text is held to less: irrational numbers of degree up to
// MaxExactTextDegree whose coefficients have up to MaxExactTextHeightBits
// bits (rationals up to MaxExactHeightBits), so that reading one cell is
// quick and small whatever it holds.
constexpr long MaxExactTextDegree = 8;
constexpr long MaxExactTextHeightBits = 2000;

// The longest number text read as an expression ("(1+sqrt(5))/2"), and how
// deeply its parentheses and signs may nest. A Gaussian rational whose parts
// are each as long as a number may be ("p/q+r/si") fits.
constexpr std::size_t MaxExactExpressionChars = 4 * MaxExactTextDigits + 100;
constexpr int MaxExactNesting = 100;

// The largest order of matrix whose Jordan form, orthogonal diagonalization
// or Gram-Schmidt (MatrixForms.h) is found exactly: their answers live in the
// number fields of the eigenvalues (or of the columns' lengths), whose
// degrees grow with the order, and Calcium's calls cannot be stopped. At
// order 10 with small integer entries each takes well under a second.
constexpr int MaxExactFormOrder = 10;
// And of the order times the degree of the field their entries may generate
// together (1 for rationals; sqrt(2) and 3-sqrt(8): 2; sqrt(2) and sqrt(3):
// 4; i, sqrt(2) and sqrt(3): 8): Calcium's arithmetic over several
// generators grows fast with both (Gram-Schmidt with sqrt(2) and sqrt(3)
// takes 0.2 s at order 4, 1.3 s at order 5, 8 s at order 6).
constexpr long MaxExactFormFieldWork = 20;
// And, for the Jordan form, of the order times the largest degree of an
// eigenvalue: Calcium finds P's chains over the field of each eigenvalue,
// and a random integer matrix's eigenvalues have the degree of its order
// (at order 6 the Jordan form takes about 1 s, at 7 3 s, at 8 more than
// 20 s).
constexpr long MaxExactJordanWork = 36;

// The longest an exact value of a command may take before it is given up as
// unknown, in seconds; checked by whoever runs the work on its own thread.
constexpr double MaxExactSeconds = 2.0;

// Entries with parameters (Parametric.h): how many parameters a matrix may
// have, the degree of one entry text in them ("k^64"), and the degree of any
// result, which a fraction-free elimination bounds by the sum of the rows'
// degrees before it starts. The exceptional values of a case analysis are
// roots of the eliminations' pivots; a pivot factor of higher degree than
// MaxCaseValueDegree is not split into its roots, and the answer at its
// roots, worked in the field of degree d they generate, is refused when
// rows x columns x min(rows, columns) x d^2 passes MaxCaseWork (an order-10
// matrix at values of degree 10 measures 100000 and takes about 0.1 s).
constexpr int MaxParameters = 6;
constexpr long MaxParameterTextDegree = 64;
constexpr long MaxParametricDegree = 400;
constexpr long MaxParametricTerms = 200000;
constexpr long MaxCaseValueDegree = 16;
constexpr double MaxCaseWork = 400000;

// An exact result that would pass the limits above. what() says which.
class EExactLimit : public EError {
public:
    using EError::EError;
};

// A question Calcium cannot settle (whether a number is 0): the answer is
// unknown and said so, never taken as yes or no. what() says which.
//   "Cannot decide whether the determinant is zero"
class EExactUndecided : public EExactLimit {
public:
    using EExactLimit::EExactLimit;
};

} // namespace tessarin
