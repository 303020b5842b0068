// The characteristic polynomial det(x I - A) and the minimal polynomial of a
// square matrix, exactly: monic, with fraction coefficients, and factored into
// irreducible factors over the rationals.
//
// Coefficients are listed highest degree first as fraction texts:
//   [1 2 / 3 4]: characteristic {"1", "-5", "-2"}, that is x^2 - 5 x - 2.
// Errors: EMatrixError "Matrix must be square to calculate characteristic
// polynomial" (or "... minimal polynomial") on another shape; EAnalysisLimit
// when a factorization would be too costly (see TAnalysis); whatever the
// analysis's poll raises.
#pragma once

#include "analysis/Analysis.h"

#include <string>
#include <vector>

namespace tessarin {

[[nodiscard]] std::vector<std::string> CharacteristicPolynomial(TAnalysis& A);
[[nodiscard]] std::vector<std::string> MinimalPolynomial(TAnalysis& A);

// The product of the monic irreducible factors over the rationals, each
// factor with more than one term in parentheses (unless it is the only one),
// powers as ^k, factors sorted by degree and then by their coefficients:
//   [2 0 0 / 0 2 0 / 0 0 0] -> "x (x - 2)^2";  [1 1 / 1 -1] -> "x^2 - 2"
[[nodiscard]] std::string FactoredCharacteristicPolynomial(TAnalysis& A);
[[nodiscard]] std::string FactoredMinimalPolynomial(TAnalysis& A);

// The polynomial of the given coefficients (highest degree first) in x:
// terms with a zero coefficient left out, a coefficient 1 or -1 written only
// as a sign, "+ -" written as "-".
//   {"1", "21/10", "22/25", "0"} -> "x^3 + 21/10 x^2 + 22/25 x"
//   {"-1", "0", "2"}             -> "-x^2 + 2"
[[nodiscard]] std::string PolynomialText(const std::vector<std::string>& Coefficients);

} // namespace tessarin
