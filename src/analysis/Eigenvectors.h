// Eigenvectors and diagonalization of a square matrix, exact where the
// eigenvalue is rational and certified to 15 correctly rounded digits where
// it is not.
//
// Each distinct eigenvalue comes with its algebraic multiplicity (in the
// characteristic polynomial), its geometric multiplicity (the dimension of its
// eigenspace) and the canonical basis of its eigenspace: the null-space basis
// of A - lambda I read from the reduced row echelon form (see Spaces.h), taken
// over the field the eigenvalue lives in. For a rational eigenvalue the
// components are fractions; otherwise each component is the exact one with
// each part correctly rounded to 15 significant digits, written as the
// eigenvalues are ("1.4142135623731", "0.5-0.866025403784439i"), and a
// component that is exactly zero is "0".
//
// The eigenvalues come in the order of TAnalysis::Eigenvalues, each once.
//   [2 1 / 0 2]  -> one block: "2", algebraic 2, geometric 1, basis [1 / 0]
//   [0 -1 / 1 0] -> "0-1i" with [0-1i / 1], then "0+1i" with [0+1i / 1]
//
// Errors: as TAnalysis::Eigenvalues ("Matrix must be square to calculate
// eigenvalues", EAnalysisLimit), EAnalysisLimit when the certified digits
// would need more precision or work than the isolation's bounds allow (see
// RootIsolation.h; "The eigenvectors need more precision than the analysis
// allows"), and whatever the analysis's poll raises (it is called at least
// once per column of every elimination and once per round of precision).
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"

#include <string>
#include <vector>

namespace tessarin {

struct TEigenBlock {
    // The eigenvalue: a fraction when rational ("-3/2"), else as
    // TAnalysis::Eigenvalues writes it.
    std::string Value;
    bool Rational = false;
    int Algebraic = 0;
    int Geometric = 0;
    // The basis vectors as columns, n x Geometric; the cells are fractions
    // or certified decimals as described above.
    TFractionMatrix Basis;
};

[[nodiscard]] std::vector<TEigenBlock> Eigenvectors(TAnalysis& A);

struct TDiagonalization {
    // Over the complex numbers: every geometric multiplicity equals the
    // algebraic one.
    bool Diagonalizable = false;
    // When diagonalizable, A = P D P^-1: P's columns the bases of the blocks
    // in their order, D the diagonal of their values, "0" elsewhere. Empty
    // otherwise.
    TFractionMatrix P;
    TFractionMatrix D;
};

// From the blocks of Eigenvectors, so that a caller that shows both works
// them out once.
[[nodiscard]] TDiagonalization Diagonalize(const std::vector<TEigenBlock>& Blocks);
[[nodiscard]] TDiagonalization Diagonalize(TAnalysis& A);

} // namespace tessarin
