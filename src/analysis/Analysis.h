// TAnalysis: exact and certified answers about one matrix.
//
// Each element is taken as the exact rational value of its cell text in
// normal form (FormatElement's 15 significant digits), never as its binary
// value: "0.1" is 1/10 and "0.333333333333333" is 333333333333333/10^15. The
// elements themselves serve only to run the calculator's own Det and Inv for
// TrustedDigits.
//
// Every answer is computed on first request and kept. Exact answers come from
// FLINT, eigenvalues from FLINT and Arb; nothing here rounds except where a
// member says so (to 15 or 30 significant digits, correctly, ties to even).
//
// Errors (what() is the user's text):
//   - a member for square matrices only, on another shape: EMatrixError with
//     the calculator's message ("Matrix must be square to calculate
//     determinant", "... inverse", "... adjoint") or "Matrix must be square to
//     calculate eigenvalues";
//   - EAnalysisLimit when the numbers (extreme exponents such as 1E-4900
//     beside 1E4900) would outgrow the memory or precision allowed;
//   - whatever Poll raises: it is called between steps, so a caller on another
//     thread can stop a job that is no longer wanted. TrustedDigits hands it
//     to the calculator's Det and Inv as their stop (matrix/Stop.h), which
//     may call it from several threads at once: it must be safe to call
//     concurrently.
// Memory: FLINT and GMP end the program when an allocation fails (they have
// no way to report it), so the size limits below are the guard: an input
// within them needs at most some hundreds of megabytes for every answer.
// Callers must not hand the analysis work beyond them.
// No FLINT or Arb type appears here; the analysis runs on any one thread at a
// time (call flint_cleanup() at the end of a worker thread, see
// ReleaseThreadCaches).
#pragma once

#include "analysis/AnalysisErrors.h"
#include "analysis/FractionText.h"
#include "exact/ExactMatrix.h"
#include "matrix/Matrix.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

namespace flint {
class TFmpqMat;
}

// The cell text of each element, column by column: Texts[c * FRows + r] is
// FormatElement(M.FData[c][r], 0). Reads the decimal separator, so call it on
// the thread that owns it.
std::vector<std::string> CellTexts(const TMatrix& M);

// The exact texts of M's entries in the same order, column by column: what
// TAnalysis takes for a matrix whose exact value is known.
//   [1/3 2 / 0 -1/2] -> "1/3", "0", "2", "-1/2"
std::vector<std::string> ExactTexts(const TExactMatrix& M);

// The correct digits of the calculator's answers; empty where there is no
// figure (an exact singular matrix, or the calculator's own command raised).
struct TTrustedDigits {
    std::optional<int> Det;
    std::optional<int> Inv;
};

class TAnalysis {
public:
    // The largest matrix the analysis takes on, measured in bits as the
    // numerator of the determinant of the integer matrix made by clearing
    // each row's denominators, as FLINT does for the determinant and the
    // inverse (about the sum over rows of the longest entry), plus the bits of
    // the product of those denominators, which the exact determinant's
    // denominator divides. 20 x 20 numbers of 15 digits are about 2300 bits,
    // 20 x 20 at E-300 about 22000, 20 x 20 at E-4917 about 330000 (refused:
    // the exact adjoint's denominator would have 98620 digits). Beyond the
    // limit exact answers take minutes or hold gigabytes.
    static constexpr long MaxSizeBits = 50000;
    // The characteristic polynomial is computed on the integer matrix made by
    // clearing the whole matrix's common denominator: its Hadamard-type
    // bound, the sum over rows of the longest scaled entry, is limited too.
    // One row at E-4900 beside rows at E0 measures about 310000 (refused; the
    // scaling alone took seconds); a 20 x 20 Jordan block with 1E-2000 in its
    // corner about 133000.
    static constexpr long MaxCommonScaleBits = 150000;
    // The first measure without the denominators, for the eigenvalues, whose
    // certified isolation grows fastest with it.
    static constexpr long MaxEigenCoefficientBits = 12000;
    // The most bits of precision a root isolation may use (the eigenvalues,
    // the eigenvectors and the singular values all isolate roots, see
    // RootIsolation.h).
    static constexpr long MaxPrecisionBits = 1L << 18;
    // The closest two eigenvalues (roots of one irreducible factor of the
    // characteristic polynomial) may be to be certified, as the Mahler bound
    // computed from the factor's degree and coefficients before isolating
    // (see TIsolationLimits): 2^-65536 below their magnitude.
    static constexpr long MaxSeparationBits = 1L << 16;
    // The work the isolation of one factor may do (see TIsolationLimits): a
    // few seconds.
    static constexpr double MaxIsolationWork = 1e8;

    // M gives the shape and the calculator's values; Texts the exact values
    // (see CellTexts; any one-character decimal separator reads; number text
    // as written, "p/q" and every digit too, is taken as it is, see
    // ExactTextToRational). Raises EAnalysisLimit when the input exceeds
    // MaxSizeBits or MaxCommonScaleBits, or a text MaxExactTextDigits.
    TAnalysis(const TMatrix& M, const std::vector<std::string>& Texts,
              std::function<void()> Poll = {});
    ~TAnalysis();
    TAnalysis(const TAnalysis&) = delete;
    TAnalysis& operator=(const TAnalysis&) = delete;

    int Rows() const;
    int Cols() const;
    bool IsSquare() const { return Rows() == Cols(); }

    // The exact matrix analysed (Rational domain): the value of each text,
    // Rows() x Cols(). The analysis layer's own answers (solving, spaces,
    // factorizations, worked steps) start from it; those that work in FLINT
    // read its fmpq_mat through TExactFlint (exact/Rational.h).
    //   Texts "1/3", "0", "2", "-1/2" (2 x 2) -> [1/3 2 / 0 -1/2]
    [[nodiscard]] const TExactMatrix& Value() const;
    // Calls the poll given to the analysis, if any: whatever it raises
    // passes. The answers built on this analysis call it between their
    // steps, as its own members do.
    void CheckPoll() const;
    // The measure of MaxSizeBits without the denominators' bits: what
    // MaxEigenCoefficientBits limits.
    [[nodiscard]] long SizeBits() const;

    // Any shape.
    int Rank();
    TFractionMatrix ReducedRowEchelon();

    // Square only. The determinant in lowest terms ("-3/2", "0").
    std::string Determinant();
    // The determinant to 30 significant digits in the general format.
    //   1/3 -> "0.333333333333333333333333333333"
    std::string DeterminantDecimal();
    bool IsSingular();
    // Empty when singular.
    std::optional<TFractionMatrix> Inverse();
    TFractionMatrix Adjoint();
    // One text per eigenvalue, by multiplicity, sorted by real then imaginary
    // part: "2", "-1.52169905660283", "0.5-0.866025403784439i". Computed
    // once and kept with the analysis, which the reference lives as long as.
    const std::vector<std::string>& Eigenvalues();
    // The 1-norm condition number ||A|| ||A^-1||, correctly rounded to 15
    // significant digits, or "infinity" when singular.
    std::string ConditionNumber();
    // About how many of the 15 shown digits an Inv or a solve can lose:
    // log10 of the condition number, rounded, within 0..15; 15 when singular.
    int DigitsAtRisk();
    // For the exact value x and the calculator's y (Determinant, or each
    // element of Invert, on a copy of M): 15 when y == x, 0 when x == 0 and
    // y != 0, else min(15, max(0, floor(-log10(|y - x| / |x|)))); the inverse
    // takes the smallest over its elements.
    TTrustedDigits TrustedDigits();

    // The calculator's commands whose results can be checked.
    enum class TCommand { Det, Adj, Inv };
    // The calculator's Det, Adj or Inv of this matrix showed Shown (1 x 1 for
    // Det): the correct digits of Shown against the exact answer, measured as
    // TrustedDigits measures them (the smallest over the elements), without
    // running the calculator's command again. Empty for Inv of an exactly
    // singular matrix, which has no exact answer.
    //   [1 2 / 3 4], Inv, Shown [-2 1 / 1.5 -0.5]          -> 15
    //   Hilbert matrix of order 10, Inv, the calculator's -> 4 or so
    std::optional<int> CorrectDigitsOf(TCommand Command, const TMatrix& Shown);

private:
    void AdjointInto(flint::TFmpqMat& Adj);
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

// Frees the caches FLINT keeps for the calling thread; call it last on a
// worker thread that ran an analysis.
void ReleaseThreadCaches();

} // namespace tessarin
