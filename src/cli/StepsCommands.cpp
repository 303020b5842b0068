// Worked solutions: the row operations of a reduction, an inverse, a solve or
// a determinant, step by step (analysis/WorkedSteps.h).
#include "cli/CommandTable.h"
#include "cli/StepsOptions.h"

#include <optional>
#include <ostream>

namespace tessarin {

namespace {

void RunSteps(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    const TStepsOptions Parsed = ParseStepsOptions(Operands);
    // The tasks beyond row reduction take the entries as written, complex
    // and radical ones too (those that cannot work them say why).
    const bool Exact = !Parsed.Task->Reduction;
    const TCliMatrix M = ReadCliMatrix(Parsed.File, Err);
    if (Exact) {
        std::optional<TExactMatrix> B;
        if (!Parsed.RightHandSideFile.empty())
            B = ReadCliMatrix(Parsed.RightHandSideFile, Err).Exact();
        const TTaskSolution Solution =
            TaskSolution(M.Exact(), Parsed.Task->Task, {}, Parsed.Along, B ? &*B : nullptr);
        Out << Parsed.Format->RenderTask(Solution);
        if (Solution.Conclusion.Text == "singular") throw ENoAnswer("Matrix is singular");
        return;
    }
    const std::unique_ptr<TAnalysis> A = M.Analyse();
    std::unique_ptr<TAnalysis> B;
    if (!Parsed.RightHandSideFile.empty())
        B = ReadCliMatrix(Parsed.RightHandSideFile, Err).Analyse();
    const TWorkedSolution Solution = WorkedSolution(*A, Parsed.Task->Steps, B.get());
    Out << Parsed.Format->Render(Solution);
    // The steps up to the missing pivot are the answer; the status says
    // there is no inverse.
    if (Solution.Outcome == TOutcome::Singular) throw ENoAnswer("Matrix is singular");
}

} // namespace

TCliArea StepsArea() {
    TCliArea Area;
    Area.Commands = {{"steps", RunSteps}};
    Area.Help = "Worked solutions (exact, in the row operations a course shows):\n"
                "  steps TASK [FILE] [BFILE] [--format text|latex|markdown]\n"
                "             TASK rref (reduced row echelon form), inv (Gauss-Jordan on\n"
                "             [A | I]), solve (Gauss-Jordan on [A | b], b the last column\n"
                "             of FILE, or [A | B] with B read from BFILE) or det (row\n"
                "             reduction to upper triangular form, no scaling). Columns\n"
                "             left to right (only those of A); the pivot is the first row\n"
                "             at or below the pivot row whose entry is not 0, swapped up,\n"
                "             scaled to 1 (not for det); then the column is cleared in\n"
                "             every other row top to bottom (for det only below).\n"
                "             Operations that change nothing are left out.\n"
                "             Text: a block \"start\" and the first matrix, then per step\n"
                "             a block of the operation (R1 <-> R3, R2 <- 1/4 R2,\n"
                "             R2 <- R2 - 3/2 R1, R3 <- R3 + 2 R1; rows from 1) and the\n"
                "             whole matrix after it, blocks separated by one empty line.\n"
                "             det ends with \"det = VALUE\"; inv stops at a column without\n"
                "             a pivot with \"singular\" (exit status 1); solve ends with\n"
                "             \"unique\", \"infinite\" or \"none\". latex gives a document body\n"
                "             for pdflatex with amsmath, markdown the same in Unicode;\n"
                "             both group the steps by pivot and add, for det of order 2\n"
                "             to 4, the cofactor expansion along the first row (the text\n"
                "             form leaves it out, so that it holds row operations only)\n"
                "  steps cofactor [FILE] [--along row N|column N|best]\n"
                "             det A by cofactor expansion along row or column N, or the\n"
                "             line with the most zeros (ties: rows first, then the first),\n"
                "             up to order 6; each minor of order 3 or more is expanded\n"
                "             again along its own best line, order 2 as ad - bc.\n"
                "  steps cramer [FILE] [BFILE]   Cramer's rule, each det then each x_i\n"
                "             cofactor and cramer take complex and radical entries\n"
                "             (3+4i, (1+sqrt(5))/2) exactly; the tasks below take\n"
                "             rational entries only\n"
                "  steps plu [FILE]   the elimination below each pivot, then P, L, U\n"
                "  steps gram [FILE]  Gram-Schmidt on the columns (up to 10), each\n"
                "             projection and length (sqrt(q) exactly), then Q and R\n"
                "  steps eigen [FILE] det(A - x I) expanded and factored, the roots\n"
                "             (exact, closed form for quadratics, else 15 certified\n"
                "             digits), each rational eigenspace by rref of A - x I;\n"
                "             up to order 8\n"
                "  steps diag [FILE]  eigen, then P, D, P^-1 and P D P^-1 = A when A is\n"
                "             diagonalizable over Q\n"
                "             Their text form: blocks separated by one empty line, each a\n"
                "             head line, further lines and a matrix, or a row reduction\n"
                "             in the form above; the last block is the conclusion. See\n"
                "             tessarin-cli(1) for each head line.\n";
    return Area;
}

} // namespace tessarin
