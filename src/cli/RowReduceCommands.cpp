// Row reduction done by hand and checked: one operation applied (rowop), and
// a whole transcript checked step by step (check-steps). Both read their
// numbers exactly (cli/Transcript.h), so that rowop's output can be the next
// matrix of a transcript.
#include "analysis/RowOperationText.h"
#include "analysis/StepCheck.h"
#include "cli/CommandTable.h"
#include "cli/InputFile.h"

#include <optional>
#include <ostream>

namespace tessarin {

namespace {

// Rows come first, as in "3 x 4".
std::string SizeText(const TFractionMatrix& M) {
    return std::to_string(M.Rows) + " x " + std::to_string(M.Cols);
}

// rowop FILE OPERATION: the operation may come as one operand or as several
// ("R2" "<-" "R2" "-" "3R1"), joined by blanks.
void RunRowOperation(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream&) {
    // FILE cannot be left out here, unlike in check-steps: with one operand there would be no
    // telling a file from an operation. The empty list is tested first so that each message names
    // the operand that is missing.
    if (Operands.empty()) throw EUsage("missing FILE");
    if (Operands.size() == 1) throw EUsage("missing OPERATION (such as \"R2 <- R2 - 3R1\")");
    std::string Text;
    // Operand 0 is the file, so joining starts at 1, with a blank before each part but the first:
    // "R2", "<-", "1/2", "R2" become "R2 <- 1/2 R2".
    for (size_t i = 1; i < Operands.size(); ++i)
        Text += (i > 1 ? " " : "") + Operands[i];
    std::optional<TFractionMatrix> M;
    // The first matrix is kept; later ones are dropped but still counted, so that the message
    // below can give their number.
    const int Count = ReadCliTranscript(Operands[0], [&](TFractionMatrix Read) {
        if (!M) M = std::move(Read);
    });
    if (Count > 1)
        throw EInputError("The input holds " + std::to_string(Count) +
                          " matrices; rowop takes one");
    // The operation is parsed after the matrix is read because its row numbers are checked against
    // M->Rows: R4 is refused for a matrix of 3 rows.
    Out << PlainText(Applied(*M, ParseRowOperation(Text, M->Rows)));
}

// check-steps FILE: one line per step as it is read, then the form of the
// last matrix.
void RunCheckSteps(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream&) {
    const std::string File = SingleFileOperand(Operands);
    // Holds the matrix before the current one, so a long transcript needs no more than two
    // matrices at a time here.
    std::optional<TFractionMatrix> Previous;
    // Index counts matrices from 1 and Steps counts the pairs compared: a transcript of four
    // matrices ends with Index 4 and Steps 3.
    int Index = 0, Steps = 0, NotRight = 0;
    // The callback runs as each matrix ends, so verdicts are written during reading, and an error
    // further on leaves the earlier lines in the output.
    ReadCliTranscript(File, [&](TFractionMatrix M) {
        ++Index;
        if (Previous) {
            // Both matrices must have the same size before CheckStep compares them. Throwing from
            // the callback ends the reading as well.
            if (M.Rows != Previous->Rows || M.Cols != Previous->Cols)
                throw EMatrixError("Matrix " + std::to_string(Index) + " is " + SizeText(M) +
                                   " and matrix " + std::to_string(Index - 1) + " is " +
                                   SizeText(*Previous) + ": a row operation keeps the size");
            const TStepVerdict Verdict = CheckStep(*Previous, M);
            Out << VerdictLine(Verdict) << '\n';
            ++Steps;
            // The comparison adds 1 for each verdict other than Correct, whether a near miss or no
            // row operation at all.
            NotRight += Verdict.Kind != TVerdictKind::Correct;
        }
        // This comes last because the check above needs the old matrix. The matrix is kept as
        // written even after a wrong step, so the next step is judged from what stands there, not
        // from a corrected version.
        Previous = std::move(M);
    });
    // The form is written before the count is tested, so the output is complete even when the
    // command then fails.
    Out << EchelonText(EchelonFormOf(*Previous)) << '\n';
    // Wrong steps end in an exception after all output, which gives the exit status 1 of the help.
    // One wrong step of three reads "1 of 3 steps is not one row operation".
    if (NotRight > 0)
        throw ENoAnswer(std::to_string(NotRight) + " of " + std::to_string(Steps) +
                        (Steps == 1 ? " step" : " steps") + (NotRight == 1 ? " is" : " are") +
                        " not one row operation");
}

} // namespace

TCliArea RowReduceArea() {
    TCliArea Area;
    Area.Commands = {{"rowop", RunRowOperation}, {"check-steps", RunCheckSteps}};
    // The verdicts, forms and error messages quoted here are produced by other functions, such as
    // VerdictLine and EchelonText; their wording must be kept in step with this text.
    Area.Help = "Row reduction by hand, checked (numbers read exactly, every digit; a\n"
                "transcript is matrices separated by one empty line, the first the start;\n"
                "lines starting with \"#\" are comments, as the Row Reduce window copies):\n"
                "  rowop FILE OPERATION\n"
                "             FILE's matrix after one row operation, in course notation:\n"
                "             \"R1 <-> R2\" (swap), \"R3 <- 1/2 R3\" or \"1/2 R3\" (scale by a\n"
                "             nonzero number), \"R2 <- R2 - 3R1\" or \"R2 - 3R1\" (add a\n"
                "             multiple of another row); \"*\" may stand before a row, and the\n"
                "             Unicode arrows and minus are read too. Factors are exact:\n"
                "             integers, decimals, fractions p/q. The result is exact, in\n"
                "             fractions.\n"
                "  check-steps [FILE]\n"
                "             One line per step: \"ok OPERATION\" (R2 <- R2 - 3*R1, R1 <-> R2,\n"
                "             R3 <- 1/2*R3), \"wrong: row R, column C is X, expected Y for\n"
                "             OPERATION\" (the closest operation, when it misses at most half\n"
                "             of the changed entries of the one row changed, or of a swap),\n"
                "             or \"not a row operation\" (with the two operations that give\n"
                "             the step, when there are two); then \"reduced row echelon form\",\n"
                "             \"row echelon form\" or \"not reduced\" for the last matrix.\n"
                "             Exit status 0 when every step is ok, 1 otherwise; 1 also for\n"
                "             an empty transcript, matrices of different sizes and a bad\n"
                "             operation (\"Expected a row such as R2 at character 9\",\n"
                "             \"scaling by 0 is not a row operation\", \"There is no row R4:\n"
                "             the matrix has 3 rows\").\n";
    return Area;
}

} // namespace tessarin
