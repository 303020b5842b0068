// Row reduction a student does and Tessarin checks: the course notation read
// and written, operations applied exactly, the verdict on each kind of step,
// the echelon forms, pivots and hints, and a textbook exercise end to end.
#include "analysis/RowOperationText.h"
#include "analysis/StepCheck.h"
#include "analysis/StepHint.h"
#include "analysis/TranscriptText.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tessarin;

namespace {

// "1 2 / 3 4" -> [1 2 / 3 4].
TFractionMatrix Rows(const std::string& Text) {
    // Cells are split at whitespace and stored row after row, and the row count starts at 1
    // because slashes only separate rows. Nothing pads a short row, so each row of Text must have
    // the same number of cells.
    TFractionMatrix M;
    std::istringstream In(Text);
    std::string Cell;
    int Cols = 0;
    M.Rows = 1;
    while (In >> Cell) {
        // Only a slash standing alone ends a row. "1/3" arrives as one token and stays a cell, so
        // the row separator needs a space on both sides.
        if (Cell == "/") {
            ++M.Rows;
            Cols = 0;
            continue;
        }
        M.Cells.push_back(Cell);
        // For "1 2 / 3 4" Cols runs 1, 2, is reset by the slash, then runs 1, 2 again: M.Cols ends
        // as 2 with four cells.
        M.Cols = std::max(M.Cols, ++Cols);
    }
    return M;
}

// The inverse of Rows: nothing goes before the very first cell, " / " before the first cell of a
// later row and a space before the others. Cell texts are copied unchanged, so a comparison also
// checks how a number is written: "1/2" and "0.5" differ here.
std::string Joined(const TFractionMatrix& M) {
    std::string Text;
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            Text += (r == 0 && c == 0 ? "" : c == 0 ? " / " : " ") + M.At(r, c);
    return Text;
}

// Turns the outcome of parsing into a string, so that a text that is accepted against expectation
// shows up as "(read)" in the comparison. Other exception types are not caught and fail the test
// that called this.
std::string ParseError(const std::string& Text, int RowCount) {
    try {
        (void)ParseRowOperation(Text, RowCount);
    } catch (const ERowOperationError& E) {
        return E.what();
    }
    return "(read)";
}

// Each text is parsed and written back in one normal form. Without an arrow the target is
// inferred: "-3R1 + R2" changes R2, the row with factor 1, while in "R1 + R2" both qualify and the
// first is taken. Factors come out as fractions in lowest terms with their signs merged, so "-
// (-2/4)R1" becomes "+ 1/2*R1".
TEST(RowOperationText, ReadsCourseNotation) {
    struct TCase {
        const char* Text;
        const char* Written;
    } const Cases[] = {
        {"R2 <- R2 - 3R1", "R2 <- R2 - 3*R1"},
        {"R2 - 3R1", "R2 <- R2 - 3*R1"},
        {"-3R1 + R2", "R2 <- R2 - 3*R1"},
        {"R2<-R2+3*R1", "R2 <- R2 + 3*R1"},
        {"R\u2082 \u2190 R\u2082 \u2212 3\u00B7R\u2081", "R2 <- R2 - 3*R1"},
        {"R1 <-> R2", "R1 <-> R2"},
        {"r1\u2194r3", "R1 <-> R3"},
        {"R3 <- 1/2 R3", "R3 <- 1/2*R3"},
        {"1/2 R3", "R3 <- 1/2*R3"},
        {"R3 <- -0.5 R3", "R3 <- -1/2*R3"},
        {"R2 <- 6/4 * R2", "R2 <- 3/2*R2"},
        {"R2 <- R2 - (-2/4)R1", "R2 <- R2 + 1/2*R1"},
        {"R2 <- R2 + .25 R1", "R2 <- R2 + 1/4*R1"},
        {"R4 <- R4 - R1", "R4 <- R4 - R1"},
        {"R3 <- R1 + R3", "R3 <- R3 + R1"},
        {"R1 + R2", "R1 <- R1 + R2"},
        {"R3 <- -R3", "R3 <- -R3"},
        {"R12 <- R12 + 2R10", "R12 <- R12 + 2*R10"},
    };
    // Twelve rows are the fewest that admit the case with R12.
    for (const TCase& C : Cases)
        EXPECT_EQ(OperationCourseText(ParseRowOperation(C.Text, 12)), C.Written) << C.Text;
}

TEST(RowOperationText, NamesWhatIsWrong) {
    struct TCase {
        const char* Text;
        // The largest row number allowed. The case with 1 covers the singular "1 row"; its row
        // number 99999999999 does not fit in 32 bits, yet the message must repeat it digit for
        // digit.
        int Rows;
        const char* Message;
    } const Cases[] = {
        {"R2 <- R2 - 3", 3, "Expected a row such as R2 at character 13"},
        {"", 3, "Expected a row such as R2 at character 1"},
        {"R", 3, "Expected the number of a row after \"R\" at character 2"},
        {"R2", 3, "Expected \"<-\", \"<->\", \"+\" or \"-\" at character 3"},
        {"R\u2082 \u2190 x", 3, "Unexpected \"x\" at character 6"},
        {"R2 <- R2 - 3R1 + R3", 3, "Expected the end of the operation at character 16"},
        {"R2 <- R2 + 1/0 R1", 3, "The factor at character 12 divides by 0"},
        {"R2 <- 0 R2", 3, "scaling by 0 is not a row operation"},
        {"-0 R2", 3, "scaling by 0 is not a row operation"},
        {"R2 <- R2 + 0 R1", 3, "adding 0 times a row changes nothing"},
        {"R2 <- R2 + 3 R2", 3,
         "adding a multiple of R2 to itself is not a row operation; scale the row instead"},
        {"R4 <-> R1", 3, "There is no row R4: the matrix has 3 rows"},
        {"R0 <- R0 + R1", 3, "There is no row R0: the matrix has 3 rows"},
        {"R99999999999 <-> R1", 1, "There is no row R99999999999: the matrix has 1 row"},
        {"R2 <- 3 R1", 3,
         "Replacing R2 by a multiple of R1 is not a row operation: the right side must keep R2"},
        {"R2 <- R1 + R3", 3, "Not a row operation: the right side must keep R2"},
        {"R2 <- 2 R2 + R1", 3,
         "Two row operations in one: scale R2 first, then add a multiple of R1"},
        {"2R1 + 3R2", 3, "Not a single row operation: write it as R1 <- R1 + c*R2"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ParseError(C.Text, C.Rows), C.Message) << C.Text;
    // A readable operation of 9 characters followed by MaxOperationChars spaces exceeds the limit
    // whatever its value, so trailing blanks count towards the length.
    EXPECT_EQ(ParseError("R1 <-> R2" + std::string(MaxOperationChars, ' '), 3),
              "The operation is longer than 1000 characters");
}

// One operation is written in four notations, of which the Unicode and course texts must also
// parse back to an equal operation. LaTeX and words are output only.
TEST(RowOperationText, WritesEachNotationAndReadsItBack) {
    struct TCase {
        // Row indices are 0-based here but 1-based in every text. AddRowMultiple takes target,
        // factor, source: (1, "-3", 0) is R2 <- R2 - 3*R1.
        TRowOperation Operation;
        const char* Unicode;
        const char* Latex;
        // A negative factor of an addition moves into the verb, "subtract 3 times", whereas a
        // scaling keeps it in the number, "by minus 2".
        const char* Words;
    } const Cases[] = {
        {SwapRows(0, 1), "R\u2081 \u2194 R\u2082", "R_1 \\leftrightarrow R_2", "swap rows 1 and 2"},
        {ScaleRow(2, "1/2"), "R\u2083 \u2190 1/2\u00B7R\u2083", "R_3 \\leftarrow \\tfrac{1}{2} R_3",
         "multiply row 3 by 1/2"},
        {ScaleRow(2, "-2"), "R\u2083 \u2190 \u22122\u00B7R\u2083", "R_3 \\leftarrow -2 R_3",
         "multiply row 3 by minus 2"},
        {AddRowMultiple(1, "-3", 0), "R\u2082 \u2190 R\u2082 \u2212 3\u00B7R\u2081",
         "R_2 \\leftarrow R_2 - 3 R_1", "subtract 3 times row 1 from row 2"},
        {AddRowMultiple(3, "-1", 0), "R\u2084 \u2190 R\u2084 \u2212 R\u2081",
         "R_4 \\leftarrow R_4 - R_1", "subtract row 1 from row 4"},
        {AddRowMultiple(11, "5/3", 9),
         "R\u2081\u2082 \u2190 R\u2081\u2082 + 5/3\u00B7R\u2081\u2080",
         "R_{12} \\leftarrow R_{12} + \\tfrac{5}{3} R_{10}", "add 5/3 times row 10 to row 12"},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(OperationUnicode(C.Operation), C.Unicode);
        EXPECT_EQ(OperationLatex(C.Operation), C.Latex);
        EXPECT_EQ(CourseWords(C.Operation), C.Words);
        // Parsing must undo the subscript digits, the minus sign U+2212 and the middle dot.
        EXPECT_EQ(ParseRowOperation(OperationUnicode(C.Operation), 12), C.Operation) << C.Unicode;
        EXPECT_EQ(ParseRowOperation(OperationCourseText(C.Operation), 12), C.Operation)
            << C.Unicode;
    }
}

TEST(RowOperation, AppliesExactly) {
    const TFractionMatrix M = Rows("1 2 / 3 4 / 0.5 1/3");
    // Row 2 becomes 3 - 3*1 = 0 and 4 - 3*2 = -2. Row 3 takes no part, but its 0.5 still comes
    // back as 1/2: the whole matrix is normalised, not just the changed row.
    EXPECT_EQ(Joined(Applied(M, AddRowMultiple(1, "-3", 0))), "1 2 / 0 -2 / 1/2 1/3");
    EXPECT_EQ(Joined(Applied(M, ScaleRow(2, "6"))), "1 2 / 3 4 / 3 2");
    EXPECT_EQ(Joined(Applied(M, SwapRows(0, 2))), "1/2 1/3 / 3 4 / 1 2");
    // Index 3 is one past the last of three rows.
    EXPECT_THROW((void)Applied(M, SwapRows(0, 3)), ERowOperationError);
    EXPECT_THROW((void)Applied(Rows("1 x"), ScaleRow(0, "2")), EError);
    EXPECT_EQ(Joined(ExactFractionMatrix(1, 3, {"2/4", "-1.5E2", "0.10"})), "1/2 -150 1/10");
    // Numbers longer than the normal form's 40 digits, as long steps make.
    const std::string Long(60, '7');
    // With 60 sevens, the second number is 59 sevens and .75 after the shift by E-1. Over 4 its
    // numerator is 4 times those sevens plus 3, which is a 3 followed by 59 ones (compare 4*77 + 3
    // = 311).
    EXPECT_EQ(Joined(ExactFractionMatrix(1, 2, {Long, "-" + Long + ".5E-1"})),
              Long + " -3" + std::string(59, '1') + "/4");
    // The long factor cancels in the second cell, Long/3 * 2/Long = 2/3, and has to stay in the
    // first.
    EXPECT_EQ(Joined(Applied(Rows("1 " + Long + "/3"), ScaleRow(0, "2/" + Long))),
              "2/" + Long + " 2/3");
    EXPECT_EQ(NextStepHint(Rows("1 " + Long + " / 2 1"), 0),
              "next: make the entry in row 2, column 1 zero");
}

// CheckStep sees only the two matrices and has to find the operation itself. The slip in the first
// "wrong" case shows how: the 0 in column 1 fits R2 - 3*R1, which would make column 3 equal to 5 -
// 3*3 = -4 rather than -3. For a pair, the order matters: swapping "2 4 / 1 1" gives "1 1 / 2 4",
// and halving the new row 2 gives "1 2".
TEST(StepCheck, SaysWhatEachStepWas) {
    struct TCase {
        const char* Before;
        const char* After;
        // Starts with "ok", "wrong:" or "not a row operation". An unchanged matrix counts as
        // correct and is reported as R1 <- R1.
        const char* Line;
    } const Cases[] = {
        {"1 2 / 3 4", "1 2 / 0 -2", "ok R2 <- R2 - 3*R1"},
        {"1 2 / 3 4", "3 4 / 1 2", "ok R1 <-> R2"},
        {"2 4 / 3 4", "1 2 / 3 4", "ok R1 <- 1/2*R1"},
        {"1 2 / 3 4", "1 2 / 3 4", "ok R1 <- R1"},
        // A zero row can only gain a multiple of another.
        {"1 2 / 0 0", "1 2 / 1/2 1", "ok R2 <- R2 + 1/2*R1"},
        // A scaling comes before an addition that gives the same.
        {"1 2 / 1 2", "1 2 / 2 4", "ok R2 <- 2*R2"},
        {"1 2 3 / 3 4 5", "1 2 3 / 0 -2 -3",
         "wrong: row 2, column 3 is -3, expected -4 for R2 <- R2 - 3*R1"},
        // The scaling by -1/4 misses as many entries; the addition is named.
        {"1 2 / 3 4", "1 2 / 0 -1",
         "wrong: row 2, column 2 is -1, expected -2 for R2 <- R2 - 3*R1"},
        // A column left as it was.
        {"1 2 5 / 3 4 5", "1 2 5 / 0 -2 5",
         "wrong: row 2, column 3 is 5, expected -10 for R2 <- R2 - 3*R1"},
        {"1 2 3 / 4 5 6", "4 5 6 / 1 2 4", "wrong: row 2, column 3 is 4, expected 3 for R1 <-> R2"},
        {"2 4 / 1 1", "1 1 / 1 2",
         "not a row operation (two operations: R1 <-> R2, then R2 <- 1/2*R2)"},
        {"1 2 / 2 3 / 3 5", "1 2 / 0 -1 / 0 -1",
         "not a row operation (two operations: R2 <- R2 - 2*R1, then R3 <- R3 - 3*R1)"},
        {"1 1 1 / 0 1 2", "1 1 1 / 2 5 8",
         "not a row operation (two operations: R2 <- 3*R2, then R2 <- R2 + 2*R1)"},
        {"1 2 3 / 0 1 4 / 0 0 1", "1 2 3 / 0 1 4 / 2 7 19",
         "not a row operation (two operations: R3 <- R3 + 2*R1, then R3 <- R3 + 3*R2)"},
        {"1 -2 1 0 / 0 1 0 0 / 0 0 1 -1", "1 0 0 1 / 0 1 0 0 / 0 0 1 -1",
         "not a row operation (two operations: R1 <- R1 + 2*R2, then R1 <- R1 - R3)"},
        // In two columns such a pair explains any change of one row: the
        // slip is named instead.
        {"1 0 / 0 1", "1 0 / 2 3", "wrong: row 2, column 2 is 3, expected 1 for R2 <- R2 + 2*R1"},
        {"1 2 / 2 4", "1 2 / 2 5", "not a row operation"},
        {"1 2 / 3 4", "1 0 / 0 1", "not a row operation"},
        // A cycle of three rows is two swaps.
        {"1 2 3 / 4 5 6 / 7 8 10", "7 8 10 / 1 2 3 / 4 5 6",
         "not a row operation (two operations: R1 <-> R3, then R2 <-> R3)"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(VerdictLine(CheckStep(Rows(C.Before), Rows(C.After))), C.Line)
            << C.Before << " -> " << C.After;
}

// The same verdicts in the wording of the window. Here a step that is no row operation is further
// divided by whether the two matrices are row-equivalent, which the one-line form leaves out.
TEST(StepCheck, WindowSentences) {
    EXPECT_EQ(VerdictSentence(CheckStep(Rows("1 2 / 3 4"), Rows("1 2 / 0 -2"))),
              "R\u2082 \u2190 R\u2082 \u2212 3\u00B7R\u2081: correct");
    EXPECT_EQ(VerdictSentence(CheckStep(Rows("1 2 3 / 3 4 5"), Rows("1 2 3 / 0 -2 5/2"))),
              "row 2, column 3 is 5/2; R\u2082 \u2190 R\u2082 \u2212 3\u00B7R\u2081 would give "
              "\u22124");
    EXPECT_EQ(VerdictSentence(CheckStep(Rows("2 4 / 1 1"), Rows("1 1 / 1 2"))),
              "correct, but two row operations: R\u2081 \u2194 R\u2082, then R\u2082 \u2190 "
              "1/2\u00B7R\u2082");
    // Any two invertible matrices of one size are row-equivalent.
    EXPECT_EQ(VerdictSentence(CheckStep(Rows("1 2 / 3 4"), Rows("1 0 / 0 1"))),
              "not a row operation: this matrix is row-equivalent to the one before, but more "
              "than two operations away");
    // Row 2 of the first matrix is twice row 1, so its rank is 1; the second has determinant 5 - 4
    // = 1 and rank 2. Row operations keep the rank.
    EXPECT_EQ(VerdictSentence(CheckStep(Rows("1 2 / 2 4"), Rows("1 2 / 2 5"))),
              "not a row operation: this matrix is not row-equivalent to the one before");
}

// A matrix of zeros counts as reduced, with no pivots. "2 1 / 0 3" is only in row echelon form
// because its leading entries are not 1, and "1 1 / 0 1" because of the 1 above its second pivot.
TEST(StepCheck, EchelonFormsAndPivots) {
    struct TCase {
        const char* M;
        const char* Form;
        // 0-based row and column. For a matrix not yet in echelon form these are the places pivots
        // take after elimination, not entries of the matrix as given: "0 1 / 1 0" has (0, 0) and
        // (1, 1) although both entries are 0.
        std::vector<TPosition> Pivots;
    } const Cases[] = {
        {"1 0 2 / 0 1 3", "reduced row echelon form", {{0, 0}, {1, 1}}},
        {"1 2 0 / 0 0 1 / 0 0 0", "reduced row echelon form", {{0, 0}, {1, 2}}},
        {"0 0 / 0 0", "reduced row echelon form", {}},
        {"2 1 / 0 3", "row echelon form", {{0, 0}, {1, 1}}},
        {"1 1 / 0 1", "row echelon form", {{0, 0}, {1, 1}}},
        {"0 1 / 1 0", "not reduced", {{0, 0}, {1, 1}}},
        {"1 2 / 0 0 / 0 1", "not reduced", {{0, 0}, {1, 1}}},
        {"1 2 / 1 2", "not reduced", {{0, 0}}},
        {"0 2 4 / 0 1 2 / 1 0 0", "not reduced", {{0, 0}, {1, 1}}},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(EchelonText(EchelonFormOf(Rows(C.M))), C.Form) << C.M;
        EXPECT_EQ(PivotPositions(Rows(C.M)), C.Pivots) << C.M;
    }
}

// Goals go column by column. A zero pivot calls for a swap, then the pivot is made 1, then the
// rest of its column is cleared from the top: with 2 above and 3 below the second pivot, the hint
// names row 1 first.
TEST(StepHint, NamesTheNextGoal) {
    struct TCase {
        const char* M;
        // Number of columns right of the bar. They get no pivots: "1 2 3 / 0 0 1" is finished with
        // 1 here, since its left part "1 2 / 0 0" is reduced.
        int Augmented;
        const char* Hint;
    } const Cases[] = {
        {"2 4 / 1 3", 0, "next: make the entry in row 1, column 1 equal to 1"},
        {"1 2 / 3 4", 0, "next: make the entry in row 2, column 1 zero"},
        {"1 2 0 / 0 1 5 / 0 3 1", 0, "next: make the entry in row 1, column 2 zero"},
        {"0 1 / 1 0", 0,
         "next: swap row 1 with a row below it whose entry in column 1 is not zero"},
        {"1 0 / 0 1", 0, "no next step: the matrix is in reduced row echelon form"},
        // Pivots only left of the bar.
        {"1 2 3 / 0 0 1", 1, "no next step: the left part is reduced"},
        {"1 2 3 / 2 4 1", 1, "next: make the entry in row 2, column 1 zero"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(NextStepHint(Rows(C.M), C.Augmented), C.Hint) << C.M;
}

TEST(TranscriptText, EachFormHoldsEveryMatrixAndOperation) {
    // The start matrix, the number of columns right of the bar, and the steps.
    TTranscript T{Rows("2 4 6 / 1 1 1"), 1, {}};
    // A step holds an operation, an optional second one and the matrix after both. The two share
    // one heading or arrow, and the matrix between them, "1 1 1 / 2 4 6", is not written.
    T.Steps.push_back({SwapRows(0, 1), ScaleRow(1, "1/2"), Rows("1 1 1 / 1 2 3")});
    T.Steps.push_back({AddRowMultiple(1, "-1", 0), std::nullopt, Rows("1 1 1 / 0 1 2")});
    // The plain form leaves out the bar and puts headings behind "#". The closing line judges the
    // last matrix, which is not reduced because of the 1 above its second pivot.
    EXPECT_EQ(TranscriptText(T), "# start\n2 4 6\n1 1 1\n"
                                 "\n# R1 <-> R2, then R2 <- 1/2*R2\n1 1 1\n1 2 3\n"
                                 "\n# R2 <- R2 - R1\n1 1 1\n0 1 2\n"
                                 "\n# row echelon form\n");
    // Three columns with one augmented give the column specification rr|r.
    EXPECT_EQ(
        TranscriptLatex(T),
        "\\[\\left[\\begin{array}{rr|r}\n2 & 4 & 6 \\\\\n1 & 1 & 1\n\\end{array}\\right]\\]\n"
        "\\[\\xrightarrow{R_1 \\leftrightarrow R_2,\\ R_2 \\leftarrow \\tfrac{1}{2} "
        "R_2}\\left[\\begin{array}{rr|r}\n1 & 1 & 1 \\\\\n1 & 2 & 3\n\\end{array}\\right]\\]\n"
        "\\[\\xrightarrow{R_2 \\leftarrow R_2 - R_1}\\left[\\begin{array}{rr|r}\n1 & 1 & 1 "
        "\\\\\n0 & 1 & 2\n\\end{array}\\right]\\]\n"
        "The last matrix is in row echelon form.\n");
    EXPECT_EQ(TranscriptMarkdown(T),
              "Start:\n\n```\n2  4  |  6\n1  1  |  1\n```\n"
              "\n**R\u2081 \u2194 R\u2082**, then **R\u2082 \u2190 1/2\u00B7R\u2082**\n\n"
              "```\n1  1  |  1\n1  2  |  3\n```\n"
              "\n**R\u2082 \u2190 R\u2082 \u2212 R\u2081**\n\n```\n1  1  |  1\n0  1  |  2\n```\n"
              "\nThe last matrix is in row echelon form.\n");
}

// x1 - 2x2 + x3 = 0, 2x2 - 8x3 = 8, 5x1 - 5x3 = 10, reduced by hand the way a
// first course does it: every step typed, applied, and checked back.
TEST(StepCheck, TextbookExerciseEndToEnd) {
    // Some steps leave out the target, so the loop also covers inferring it: "1/2 R2" changes R2
    // and "R3 - 10R2" changes R3.
    const char* Steps[] = {
        "R3 <- R3 - 5R1", "1/2 R2",  "R3 - 10R2", "R3 <- 1/30 R3",
        "R2 <- R2 + 4R3", "R1 - R3", "R1 + 2R2",
    };
    // One row per equation, with 0 for an absent unknown and the right-hand side last.
    TFractionMatrix M = Rows("1 -2 1 0 / 0 2 -8 8 / 5 0 -5 10");
    EXPECT_EQ(EchelonFormOf(M), TEchelonForm::NotReduced);
    for (const char* Text : Steps) {
        const TRowOperation Op = ParseRowOperation(Text, M.Rows);
        const TFractionMatrix Next = Applied(M, Op);
        // Only the matrices before and after are passed, so M must keep the old one until the
        // check is done.
        const TStepVerdict V = CheckStep(M, Next);
        EXPECT_EQ(V.Kind, TVerdictKind::Correct) << Text;
        // The operation found must be the one typed, not merely one with the same effect. This
        // holds only for steps that have no other single-operation reading preferred by CheckStep.
        EXPECT_EQ(V.Operation, Op) << Text;
        M = Next;
    }
    // Read off as x1 = 1, x2 = 0, x3 = -1, which satisfies the equations: 1 - 0 - 1 = 0, 0 + 8 = 8
    // and 5 + 5 = 10.
    EXPECT_EQ(Joined(M), "1 0 0 1 / 0 1 0 0 / 0 0 1 -1");
    EXPECT_EQ(EchelonFormOf(M), TEchelonForm::ReducedRowEchelon);
    // Working on from a reduced matrix adds no steps.
    EXPECT_TRUE(WorkedFrom(M, 1).Steps.empty());
}

} // namespace
