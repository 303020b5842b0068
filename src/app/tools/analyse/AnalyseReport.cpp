/*
 * Fills the report in order from one TAnalysis. Reaching a limit ends the work, and the fields
 * filled before it stay beside the reason in Abandoned.
 */
#include "app/tools/analyse/AnalyseReport.h"

#include "analysis/Analysis.h"

namespace tessarin {

TAnalyseReport AnalyseMatrix(const TMatrix& M, const std::vector<std::string>& Texts,
                             const std::function<void()>& Poll) {
    TAnalyseReport R;
    R.Rows = M.FRows;
    R.Cols = M.FCols;
    try {
        TAnalysis A(M, Texts, Poll);
        R.Rank = A.Rank();
        R.Rref = A.ReducedRowEchelon();
        R.Square = A.IsSquare();
        if (!R.Square) return R;
        R.Determinant = A.Determinant();
        R.DeterminantDecimal = A.DeterminantDecimal();
        R.Inverse.Value = A.Inverse();
        if (!R.Inverse.Value) R.Inverse.Message = "singular";
        R.Adjoint = A.Adjoint();
        R.Condition = A.ConditionNumber();
        R.DigitsAtRisk = A.DigitsAtRisk();
        const TTrustedDigits D = A.TrustedDigits();
        R.DetDigits = D.Det ? std::to_string(*D.Det) : "-";
        R.InvDigits = D.Inv ? std::to_string(*D.Inv) : "-";
        // Caught here, a limit costs only the eigenvalues; the outer handler would mark the whole
        // report as abandoned.
        try {
            R.Eigenvalues.Value = A.Eigenvalues();
        } catch (const EAnalysisLimit& E) {
            R.Eigenvalues.Message = E.what();
        }
    } catch (const EAnalysisLimit& E) {
        // Only EAnalysisLimit is caught, so an exception of another type raised by Poll goes on to
        // the caller.
        R.Abandoned = E.what();
    }
    return R;
}

} // namespace tessarin
