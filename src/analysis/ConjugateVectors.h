// The eigenvectors of the roots of one irreducible factor, certified: each
// component of each vector at each root, each part correctly rounded to 15
// significant digits. Internal to the analysis layer.
#pragma once

#include "analysis/AlgebraicEigenspace.h"

#include <string>
#include <vector>

namespace tessarin {

struct TRootVectors {
    // The root, rounded as CertifiedEigenvalues rounds it.
    TEigenvalue Value;
    // Vectors[v][j]: component j of basis vector v at this root, as
    // EigenvalueText writes it; "0" when exactly zero.
    std::vector<std::vector<std::string>> Vectors;
};

// For every root of the irreducible P (degree >= 2), the vectors of Basis
// (from AlgebraicEigenspace) taken at that root. The roots are enclosed in
// the bounded rounds of RootIsolation.h until every part of every value is
// settled; a part that lies exactly on a rounding boundary (such as the real
// part 0 of i) is recognised exactly from the minimal polynomial of the
// component. Calls Poll once per round and per vector; raises EAnalysisLimit
// as IsolateRoots does under Limits ("The eigenvalues are too close together
// to certify (...)", "The eigenvectors need more precision than the analysis
// allows").
std::vector<TRootVectors> CertifyConjugates(const fmpz_poly_struct* P,
                                            const std::vector<TAlgebraicVector>& Basis,
                                            const TPoll& Poll, const TIsolationLimits& Limits);

} // namespace tessarin
