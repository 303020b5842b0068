// The worked tasks beyond row reduction, checked the way a program reading
// their text form would: every block of the text is parsed back and each
// stage recomputed with FLINT (each cofactor term and minor, each Cramer
// determinant, each row operation of an elimination, each projection and
// length, each eigenspace), on textbook and random matrices; then pdflatex
// on each task's LaTeX.
#include "analysis/TaskSteps.h"
#include "analysis/ExactValue.h"
#include "analysis/TaskText.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"
#include "exact/Rational.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tessarin;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Keeps a matrix and its analysis together, so a test can hold both for as long as it uses
// references into the analysis. Rows must not be empty, because the width is read from Rows[0],
// and later rows need at least that many cells.
struct TAnalysed {
    TMatrix M;
    std::unique_ptr<TAnalysis> A;
    explicit TAnalysed(const TRows& Rows) {
        // SetSize takes the number of columns first, and FData is indexed by column and then row,
        // while TRows is a list of rows. Swapping either pair would transpose the input, which
        // square test matrices would not reveal by their shape.
        M.SetSize(int(Rows[0].size()), int(Rows.size()), true);
        for (int r = 0; r < M.FRows; ++r)
            for (int c = 0; c < M.FCols; ++c)
                M.FData[c][r] = TextToElement(Rows[size_t(r)][size_t(c)]);
        A = std::make_unique<TAnalysis>(M, CellTexts(M));
    }
};

// Runs the whole chain from cell texts to the text form. The analysis dies on return, but the
// result is a string of its own. An Along left at its default lets the solver pick the expansion
// line.
std::string Solved(const TRows& Rows, TTask Task, TCofactorLine Along = {}) {
    TAnalysed A(Rows);
    return TaskText(TaskSolution(*A.A, Task, Along));
}

// ---- Reading the text form ----

using TBlock = std::vector<std::string>; // its lines

std::vector<TBlock> Blocks(const std::string& Text) {
    std::vector<TBlock> All(1);
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        if (Line.empty())
            All.emplace_back();
        else
            All.back().push_back(Line);
    }
    return All;
}

// Splits on white space, so a matrix cell must be written without spaces inside it; a sum such as
// 3+4i stays one word.
std::vector<std::string> Words(const std::string& Line) {
    std::istringstream In(Line);
    std::vector<std::string> Out;
    for (std::string W; In >> W;)
        Out.push_back(W);
    return Out;
}

// Results go through a pointer because ASSERT_EQ needs a function that returns void. A failed
// assertion leaves just this helper: the caller goes on with its next statement, and the test is
// marked as failed.
void Read(fmpq* Into, const std::string& Text) {
    ASSERT_EQ(fmpq_set_str(Into, Text.c_str(), 10), 0) << Text;
}

// Lines First... of B as a matrix (the matrix must be the right size).
void ReadMatrix(flint::TFmpqMat& M, const TBlock& B, size_t First = 1) {
    // First is the number of leading lines to skip: 1 for a heading, more where other lines stand
    // between the heading and the numbers. Both dimensions are checked before a cell is stored, so
    // M.At is not called outside the matrix.
    ASSERT_EQ(B.size() - First, size_t(M.Rows())) << B[0];
    for (long r = 0; r < M.Rows(); ++r) {
        const std::vector<std::string> Cells = Words(B[First + size_t(r)]);
        ASSERT_EQ(Cells.size(), size_t(M.Cols())) << B[0];
        for (long c = 0; c < M.Cols(); ++c)
            Read(M.At(r, c), Cells[size_t(c)]);
    }
}

// The number after the last " = " of a line.
std::string Value(const std::string& Line) {
    // Taking the last " = " matters for chains: "det A(2,1) = (-1)*(-2) - 3*2 = -4" gives "-4".
    // The line must contain " = ".
    return Line.substr(Line.rfind(" = ") + 3);
}

// Returns a reference, not a copy. Calls written as Exact(TAnalysed(...)) rely on the temporary
// living to the end of the full expression, so they pass the result straight on as an argument and
// do not store it.
const flint::TFmpqMat& Exact(const TAnalysed& A) {
    return TExactFlint::Rational(A.A->Value());
}

// Replays row-operation blocks from Blocks[i] ("start" and the operations
// after it) into M, checking each matrix; i ends after the last one.
void ReplayReduction(const std::vector<TBlock>& All, size_t& i, flint::TFmpqMat& M) {
    // The start matrix is taken as the text states it. The callers link it to their input
    // afterwards, through P A = L U or by comparing the last matrix with FLINT's reduced row
    // echelon form.
    ASSERT_EQ(All[i][0], "start");
    ReadMatrix(M, All[i]);
    flint::TFmpqMat Stated(M.Rows(), M.Cols());
    flint::TFmpq F;
    // rfind with position 0 is a prefix test. The loop ends at the first block whose heading does
    // not begin with R, such as "P" or "basis 2", and leaves i there for the caller.
    for (++i; i < All.size() && All[i][0].rfind("R", 0) == 0; ++i) {
        // The number of words tells the operations apart: "R1 <-> R2" and "R2 <- -R2" have three,
        // "R2 <- 1/3 R2" four, "R2 <- R2 - R1" five and "R2 <- R2 - 3 R1" six. The swap has to be
        // tested first, because it is as long as a negation.
        const std::vector<std::string> W = Words(All[i][0]);
        SCOPED_TRACE(All[i][0]);
        // Rows are numbered from 1 in the text and from 0 in FLINT, so R1 is row 0.
        const long Row = std::stol(W[0].substr(1)) - 1;
        if (W[1] == "<->") {
            // The null pointer tells FLINT that no permutation is to be kept along with the swap.
            fmpq_mat_swap_rows(M, nullptr, Row, std::stol(W[2].substr(1)) - 1);
        } else if (W.size() <= 4) { // Ri <- c Ri, or Ri <- -Ri (a factor 1 is not written)
            if (W.size() == 4)
                Read(F, W[2]);
            else
                fmpq_set_si(F, -1, 1);
            for (long c = 0; c < M.Cols(); ++c)
                fmpq_mul(M.At(Row, c), M.At(Row, c), F);
        } else { // Ri <- Ri +- c Rj, or Ri <- Ri +- Rj
            // For "R2 <- R2 - 3 R1" the factor 3 is word 4 and the sign is word 3, so F becomes -3
            // and the loop adds -3 times row 1 to row 2. Negating F lets addition and subtraction
            // share one loop.
            if (W.size() == 6)
                Read(F, W[4]);
            else
                fmpq_one(F);
            if (W[3] == "-") fmpq_neg(F, F);
            const long Other = std::stol(W.back().substr(1)) - 1;
            for (long c = 0; c < M.Cols(); ++c)
                fmpq_addmul(M.At(Row, c), F, M.At(Other, c));
        }
        // M carries the recomputed matrix from step to step, and the text's matrix is read into
        // Stated for comparison. The first wrong step is therefore the one reported.
        ReadMatrix(Stated, All[i]);
        ASSERT_TRUE(fmpq_mat_equal(M, Stated));
    }
}

// ---- Cofactor expansion ----

// Checks every expansion, minor and value of the text against A; returns
// the stated lines the expansions ran along, in order.
std::vector<std::string> ReplayCofactor(const std::string& Text, const flint::TFmpqMat& A) {
    const std::vector<TBlock> All = Blocks(Text);
    std::vector<std::string> Lines;
    // The maps are keyed by the names used in the text, such as "A" or "A(2,1)(1,3)". They fill up
    // in reading order: a minor needs its parent's matrix, and the value of an expansion needs the
    // values of its minors. A name used too early makes at() throw, which fails the test.
    std::map<std::string, std::unique_ptr<flint::TFmpqMat>> Matrices;
    std::map<std::string, std::vector<std::string>> Terms; // name -> its terms
    std::map<std::string, std::string> Values;
    Matrices["A"] = std::make_unique<flint::TFmpqMat>(A.Rows(), A.Cols());
    fmpq_mat_set(*Matrices["A"], A);
    EXPECT_EQ(All[0][0], "start");
    for (size_t i = 1; i < All.size(); ++i) {
        const TBlock& B = All[i];
        SCOPED_TRACE(B[0]);
        const std::vector<std::string> W = Words(B[0]);
        if (W[0] == "A" || (W[0][0] == 'A' && W.size() == 1)) {
            // A minor: A(..)(i,j) is its parent without row i and column j.
            const std::string Name = W[0];
            // The last parenthesis opens the newest pair of indices, so "A(2,1)(1,3)" is its
            // parent "A(2,1)" without row 1 and column 3. stol stops at the comma or the closing
            // parenthesis by itself.
            const size_t Open = Name.rfind('(');
            const std::string Parent = Name.substr(0, Open);
            const long Row = std::stol(Name.substr(Open + 1)) - 1;
            const long Col = std::stol(Name.substr(Name.find(',', Open) + 1)) - 1;
            const flint::TFmpqMat& P = *Matrices.at(Parent);
            auto M = std::make_unique<flint::TFmpqMat>(P.Rows() - 1, P.Cols() - 1);
            ReadMatrix(*M, B);
            // k and l count the rows and columns kept so far, which are the indices within the
            // minor. When row index 1 of three is left out, parent rows 0 and 2 meet minor rows 0
            // and 1, since the continue also skips the ++k.
            for (long r = 0, k = 0; r < P.Rows(); ++r) {
                if (r == Row) continue;
                for (long c = 0, l = 0; c < P.Cols(); ++c)
                    if (c != Col) {
                        EXPECT_TRUE(fmpq_equal(M->At(k, l++), P.At(r, c)));
                    }
                ++k;
            }
            Matrices[Name] = std::move(M);
        } else if (W.size() >= 4 && W[0] == "det" && W[2] == "along") {
            Lines.push_back(W[3] + " " + W[4]);
            const flint::TFmpqMat& M = *Matrices.at(W[1]);
            const bool IsRow = W[3] == "row";
            const long L = std::stol(W[4]) - 1;
            std::vector<std::string> Expected;
            // Builds the expected terms in order along the line, leaving out zero entries. The
            // sign uses indices from 0, whose sum has the same parity as that of indices from 1.
            // Along row 2 of the textbook matrix, with entries 1, 0, 4, this gives "- 1 A(2,1)"
            // and "- 4 A(2,3)".
            for (long k = 0; k < M.Rows(); ++k) {
                const long Row = IsRow ? L : k, Col = IsRow ? k : L;
                if (fmpq_is_zero(M.At(Row, Col))) continue;
                Expected.push_back(std::string((Row + Col) % 2 ? "- " : "+ ") +
                                   RationalText(M.At(Row, Col)) + " " + W[1] + "(" +
                                   std::to_string(Row + 1) + "," + std::to_string(Col + 1) + ")");
            }
            const std::vector<std::string> Stated(B.begin() + 1, B.end());
            // A line of zeros is written as the single term "0", while Terms gets an empty list.
            // The sum formed later then stays zero and must agree with a zero determinant.
            EXPECT_EQ(Stated, Expected.empty() ? std::vector<std::string>{"0"} : Expected);
            Terms[W[1]] = Expected;
        } else if (W[0] == "det" && W[2] == "=") {
            // The stated value of a minor or of A: FLINT's, and for an
            // expansion the signed sum of its terms.
            const flint::TFmpqMat& M = *Matrices.at(W[1]);
            // Sum is not set before the loop; the code relies on a new TFmpq being zero, as
            // FLINT's fmpq_init makes it.
            flint::TFmpq Det, Sum, Term, Entry, Minor;
            fmpq_mat_det(Det, M);
            EXPECT_EQ(Value(B[0]), RationalText(Det));
            Values[W[1]] = Value(B[0]);
            // A matrix without an expansion, such as a minor whose value is written out directly,
            // has no entry in Terms and is checked against FLINT alone. With an expansion the
            // stated minors must add up too: for the textbook matrix -1*(-4) - 4*9 = -32.
            if (Terms.count(W[1]))
                for (const std::string& T : Terms[W[1]]) {
                    const std::vector<std::string> TW = Words(T);
                    Read(Entry, TW[1]);
                    Read(Minor, Values.at(TW[2]));
                    fmpq_mul(Term, Entry, Minor);
                    if (TW[0] == "-")
                        fmpq_sub(Sum, Sum, Term);
                    else
                        fmpq_add(Sum, Sum, Term);
                }
            if (Terms.count(W[1])) {
                EXPECT_TRUE(fmpq_equal(Sum, Det));
            }
        } else {
            // The conclusion "det = -32" reaches this branch because its third word is the number,
            // not "=" or "along". Any other unrecognised block also lands here and fails, as it is
            // not the last one.
            EXPECT_EQ(i, All.size() - 1) << "the conclusion is last";
            flint::TFmpq Det;
            fmpq_mat_det(Det, A);
            EXPECT_EQ(B[0], "det = " + RationalText(Det));
        }
    }
    // Without this, a text that skipped the value of A itself could still end in the right
    // conclusion.
    EXPECT_EQ(Values.count("A"), 1u);
    return Lines;
}

// Row 2 and column 2 hold one zero each, and the tie goes to the row. This test fixes the wording
// and the order of the blocks, on which the parsing in the replays depends.
TEST(TaskSteps, CofactorExpansionOfATextbookMatrix) {
    const TRows A = {{"2", "-1", "3"}, {"1", "0", "4"}, {"5", "2", "-2"}};
    EXPECT_EQ(Solved(A, TTask::Cofactor), "start\n2 -1 3\n1 0 4\n5 2 -2\n\n"
                                          "det A along row 2\n- 1 A(2,1)\n- 4 A(2,3)\n\n"
                                          "A(2,1)\n-1 3\n2 -2\n\n"
                                          "det A(2,1) = (-1)*(-2) - 3*2 = -4\n\n"
                                          "A(2,3)\n2 -1\n5 2\n\n"
                                          "det A(2,3) = 2*2 - (-1)*5 = 9\n\n"
                                          "det A = - 1*(-4) - 4*9 = -32\n\n"
                                          "det = -32\n");
}

TEST(TaskSteps, CofactorLineChoice) {
    // Column 2 holds three zeros: the best line although row 1 has none.
    const TRows A = {
        {"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "8", "9", "1"}, {"2", "0", "3", "4"}};
    TAnalysed In(A);
    // Along counts lines from 0 and the text counts them from 1, so {Row, 0} is "row 1" and
    // {Column, 3} is "column 4". The empty first case leaves the choice to the solver.
    const struct {
        TCofactorLine Along;
        std::string First;
    } Cases[] = {
        {{}, "column 2"},
        {{TCofactorLine::TKind::Row, 0}, "row 1"},
        {{TCofactorLine::TKind::Column, 3}, "column 4"},
    };
    for (const auto& C : Cases) {
        const std::vector<std::string> Lines =
            ReplayCofactor(TaskText(TaskSolution(*In.A, TTask::Cofactor, C.Along)), Exact(In));
        // Stops before Lines[0] is read, which would be undefined for an empty list.
        ASSERT_FALSE(Lines.empty());
        EXPECT_EQ(Lines[0], C.First);
    }
    // Ties go to rows, then to the first: the identity expands along row 1.
    EXPECT_EQ(ReplayCofactor(Solved({{"1", "0"}, {"0", "1"}}, TTask::Cofactor),
                             Exact(TAnalysed({{"1", "0"}, {"0", "1"}})))[0],
              "row 1");
    // Index 4 asks for a fifth row of a 4 x 4 matrix, and the message counts from 1. A try block
    // is used instead of EXPECT_THROW because the wording is checked as well; ADD_FAILURE is
    // reached just when nothing was thrown.
    try {
        (void)TaskSolution(*In.A, TTask::Cofactor, {TCofactorLine::TKind::Row, 4});
        ADD_FAILURE();
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "The matrix has no row 5");
    }
    // Order 7 has to stay above the largest order the expansion accepts; if MaxCofactorOrder grows
    // to 7, this matrix must grow with it.
    TAnalysed Seven(TRows(7, std::vector<std::string>(7, "1")));
    EXPECT_THROW((void)TaskSolution(*Seven.A, TTask::Cofactor), EAnalysisLimit);
}

// Random matrices with many zeros, orders 1 to MaxCofactorOrder.
TRows RandomRows(std::mt19937& Rng, int Rows, int Cols, int Zeros = 3) {
    // The first draw makes a cell zero with probability Zeros / (Zeros + 3): one half by default,
    // one quarter for 1 and five eighths for 5. Otherwise a second draw gives an integer from -9
    // to 9, which may again be 0. The generator is passed by reference, so successive calls
    // continue one sequence.
    TRows Out(static_cast<size_t>(Rows), std::vector<std::string>(static_cast<size_t>(Cols)));
    for (auto& Row : Out)
        for (auto& Cell : Row)
            Cell = int(Rng() % unsigned(Zeros + 3)) < Zeros ? "0"
                                                            : std::to_string(int(Rng() % 19) - 9);
    return Out;
}

TEST(TaskSteps, CofactorReplaysOnRandomMatrices) {
    // The C++ standard fixes the sequence of mt19937, so the seed gives the same matrices on each
    // run and a failing trial can be repeated.
    std::mt19937 Rng(35);
    for (int Trial = 0; Trial < 60; ++Trial) {
        // Cycles through the orders 1 to MaxCofactorOrder, so the smallest matrix and the largest
        // one accepted both occur.
        const int N = 1 + Trial % MaxCofactorOrder;
        TAnalysed In(RandomRows(Rng, N, N));
        // Prints the random matrix with a failure inside this trial, as the trial number alone
        // would not show it.
        SCOPED_TRACE(PlainText(FractionsOf(Exact(In))));
        (void)ReplayCofactor(TaskText(TaskSolution(*In.A, TTask::Cofactor)), Exact(In));
    }
}

// ---- Cramer's rule ----

void ReplayCramer(const std::string& Text, const flint::TFmpqMat& Both) {
    // Both is the augmented matrix [A | b] with N rows and N + 1 columns. A is copied out of its
    // first N columns, and column N supplies b.
    const std::vector<TBlock> All = Blocks(Text);
    const long N = Both.Rows();
    flint::TFmpqMat A(N, N), Ai(N, N);
    for (long r = 0; r < N; ++r)
        for (long c = 0; c < N; ++c)
            fmpq_set(A.At(r, c), Both.At(r, c));
    flint::TFmpq Det, DetI, X, Stated;
    fmpq_mat_det(Det, A);
    ASSERT_EQ(All[1][0], "det A = " + RationalText(Det));
    // With a zero determinant the text ends without any values for the unknowns. Returning here
    // also keeps the division by Det below away from zero.
    if (fmpq_is_zero(Det)) {
        EXPECT_EQ(All.back()[0], "singular");
        return;
    }
    // The blocks are the start, det A, then three for each unknown (the matrix Ai, its
    // determinant, the value xi) and the conclusion. For N = 2 that makes 9, and x2 stands at
    // index 4 + 3*1 = 7. The count is asserted first, because the loop indexes the blocks
    // directly.
    ASSERT_EQ(All.size(), size_t(2 + 3 * N + 1));
    for (long i = 0; i < N; ++i) {
        const std::string I = std::to_string(i + 1);
        const TBlock& M = All[size_t(2 + 3 * i)];
        ASSERT_EQ(M[0], "A" + I);
        ReadMatrix(Ai, M);
        // Ai is A with column i replaced by b, so column i is compared with column N of Both and
        // the other columns with their own.
        for (long r = 0; r < N; ++r)
            for (long c = 0; c < N; ++c)
                EXPECT_TRUE(fmpq_equal(Ai.At(r, c), Both.At(r, c == i ? N : c)));
        fmpq_mat_det(DetI, Ai);
        EXPECT_EQ(All[size_t(3 + 3 * i)][0], "det A" + I + " = " + RationalText(DetI));
        // In the first example, [2 1 | 3; 1 3 | 5], det A = 5 and det A1 = 3*3 - 1*5 = 4, so x1
        // must read 4/5.
        fmpq_div(X, DetI, Det);
        EXPECT_EQ(Value(All[size_t(4 + 3 * i)][0]), RationalText(X));
    }
    EXPECT_EQ(All.back()[0], "unique");
}

TEST(TaskSteps, CramerReplays) {
    std::mt19937 Rng(3);
    ReplayCramer(Solved({{"2", "1", "3"}, {"1", "3", "5"}}, TTask::Cramer),
                 Exact(TAnalysed({{"2", "1", "3"}, {"1", "3", "5"}})));
    for (int Trial = 0; Trial < 30; ++Trial) {
        const int N = 1 + Trial % 6;
        // The extra column is b. Singular matrices can still turn up and then take the early
        // return of the replay.
        TAnalysed In(RandomRows(Rng, N, N + 1, 1));
        SCOPED_TRACE(PlainText(FractionsOf(Exact(In))));
        ReplayCramer(TaskText(TaskSolution(*In.A, TTask::Cramer)), Exact(In));
    }
    // One row with four columns leaves a 1 x 3 coefficient matrix, which is not square and has no
    // determinant.
    TAnalysed Wide({{"1", "2", "3", "4"}});
    EXPECT_THROW((void)TaskSolution(*Wide.A, TTask::Cramer), EMatrixError);
    // Here the right-hand side is passed as a separate analysis. A is square, so its shape is fine
    // and the two columns of B are what must be refused.
    TAnalysed A({{"1", "0"}, {"0", "1"}}), B({{"1", "2"}, {"3", "4"}});
    try {
        (void)TaskSolution(*A.A, TTask::Cramer, {}, B.A.get());
        ADD_FAILURE();
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Cramer's rule takes one right-hand side column");
    }
}

// ---- Complex and radical entries ----

TExactMatrix ExactOf(const TRows& Rows) {
    // Flattens the rows one after the other. ExactMatrixOfTexts takes the number of rows before
    // the number of columns, the opposite of SetSize in TAnalysed.
    std::vector<std::string> Texts;
    for (const auto& Row : Rows)
        Texts.insert(Texts.end(), Row.begin(), Row.end());
    return ExactMatrixOfTexts(int(Rows.size()), int(Rows[0].size()), Texts);
}

TExactNumber ExactNumber(const std::string& Text) {
    // The function returns a value, so it cannot use ASSERT_TRUE. A text that does not parse is
    // recorded as a failure, and a default number lets the replay run on.
    const std::optional<TExactNumber> X = ExactNumberOfText(Text);
    EXPECT_TRUE(X) << Text;
    return X.value_or(TExactNumber());
}

// Lines First... of B as an exact matrix of Rows x Cols.
TExactMatrix ReadExact(const TBlock& B, int Rows, int Cols, size_t First = 1) {
    // Returns a value too, so wrong sizes are recorded without stopping. The loop bounds therefore
    // also test the lines and cells really present, and what is lacking stays zero.
    TExactMatrix M = TExactMatrix::Zero(Rows, Cols);
    EXPECT_EQ(B.size() - First, size_t(Rows)) << B[0];
    for (int r = 0; r < Rows && First + size_t(r) < B.size(); ++r) {
        const std::vector<std::string> Cells = Words(B[First + size_t(r)]);
        EXPECT_EQ(Cells.size(), size_t(Cols)) << B[0];
        for (int c = 0; c < Cols && c < int(Cells.size()); ++c)
            M.Set(r, c, ExactNumber(Cells[size_t(c)]));
    }
    return M;
}

// The text form of a cofactor expansion over any domain, replayed: each
// minor is its parent without the stated row and column, each stated value
// the exact layer's determinant of its matrix, and the last one A's.
void ReplayExactCofactor(const std::string& Text, const TExactMatrix& A) {
    const std::vector<TBlock> All = Blocks(Text);
    // As in the rational replay, a minor is looked up by its parent's name, so the parent must
    // come earlier in the text. References into a std::map stay valid when entries are added, so P
    // may be held while the minor is read.
    std::map<std::string, TExactMatrix> Matrices{{"A", A}};
    EXPECT_EQ(ReadExact(All[0], A.Rows(), A.Cols()), A);
    // The bound i + 1 leaves out the conclusion, which is compared after the loop.
    for (size_t i = 1; i + 1 < All.size(); ++i) {
        const TBlock& B = All[i];
        SCOPED_TRACE(B[0]);
        const std::vector<std::string> W = Words(B[0]);
        // A heading of one word is a minor. The blocks that announce an expansion line match
        // neither branch; what is compared here are the matrices and the values.
        if (W.size() == 1) {
            const size_t Open = W[0].rfind('(');
            const TExactMatrix& P = Matrices.at(W[0].substr(0, Open));
            const int Row = std::stoi(W[0].substr(Open + 1)) - 1;
            const int Col = std::stoi(W[0].substr(W[0].find(',', Open) + 1)) - 1;
            const TExactMatrix M = ReadExact(B, P.Rows() - 1, P.Cols() - 1);
            for (int r = 0, k = 0; r < P.Rows(); ++r) {
                if (r == Row) continue;
                for (int c = 0, l = 0; c < P.Cols(); ++c)
                    if (c != Col) {
                        EXPECT_EQ(M.At(k, l++), P.At(r, c));
                    }
                ++k;
            }
            Matrices.emplace(W[0], M);
        } else if (W[0] == "det" && W[2] == "=") {
            EXPECT_EQ(ExactNumber(Value(B[0])), Matrices.at(W[1]).Determinant());
        }
    }
    EXPECT_EQ(All.back()[0], "det = " + A.Determinant().Text());
}

TEST(TaskSteps, CofactorAndCramerWorkInTheDomainOfTheEntries) {
    const std::vector<TRows> Cases = {
        {{"1", "i"}, {"i", "2"}},
        {{"1", "sqrt(2)", "0"}, {"2", "3", "1"}, {"0", "1", "sqrt(2)"}},
        {{"1", "(1+sqrt(5))/2", "i"}, {"1/2-3/4i", "2", "0"}, {"0", "sqrt(5)", "1"}},
        {{"2+i", "0", "1", "3"},
         {"0", "1", "-i", "0"},
         {"1", "sqrt(2)", "0", "1"},
         {"0", "2", "1", "1/2"}},
    };
    for (const TRows& Rows : Cases) {
        const TExactMatrix A = ExactOf(Rows);
        SCOPED_TRACE(Rows[0][1]);
        ReplayExactCofactor(TaskText(TaskSolution(A, TTask::Cofactor)), A);
        // Cramer on [A | b], b the first column plus i: the stated x solves
        // A x = b exactly.
        const int N = A.Rows();
        // Resized supplies the room for b, and the loop then sets the whole new column.
        TExactMatrix Both = A.Resized(N, N + 1);
        for (int r = 0; r < N; ++r)
            Both.Set(r, N, A.At(r, 0) + ExactNumber("i"));
        const std::vector<TBlock> All = Blocks(TaskText(TaskSolution(Both, TTask::Cramer)));
        // The conclusion is checked before the unknowns are read, because a singular system has no
        // blocks for them.
        ASSERT_EQ(All.back()[0], "unique");
        TExactMatrix X = TExactMatrix::Zero(N, 1);
        for (int i = 0; i < N; ++i) {
            // Uses the same layout as ReplayCramer: two blocks first, then three for each unknown,
            // the third of them holding its value. The prefix test makes sure that the index
            // really hit xi.
            const TBlock& Line = All[size_t(4 + 3 * i)];
            ASSERT_EQ(Line[0].rfind("x" + std::to_string(i + 1) + " = ", 0), 0u) << Line[0];
            X.Set(i, 0, ExactNumber(Value(Line[0])));
        }
        TExactMatrix B = TExactMatrix::Zero(N, 1);
        for (int r = 0; r < N; ++r)
            B.Set(r, 0, Both.At(r, N));
        EXPECT_EQ(A * X, B);
    }
    // Rational entries give the same steps through either entry.
    const TRows Three = {{"2", "-1", "3"}, {"1", "0", "4"}, {"5", "2", "-2"}};
    EXPECT_EQ(TaskText(TaskSolution(ExactOf(Three), TTask::Cofactor)),
              Solved(Three, TTask::Cofactor));
}

TEST(TaskSteps, RationalTasksNameTheEntryTheyCannotTake) {
    struct TCase {
        TTask Task;
        TRows A;
        const char* Message;
    };
    // The messages count rows and columns from 1 and give the number in its reduced form: the cell
    // typed as sqrt(2)*i is reported as sqrt(-2).
    const TCase Cases[] = {
        {TTask::Eigen,
         {{"1", "2"}, {"3", "sqrt(2)*i"}},
         "The eigenvalue steps are worked out over the rationals only: row 2, column 2 is "
         "sqrt(-2), a complex number"},
        {TTask::Diag,
         {{"i", "0"}, {"0", "1"}},
         "The eigenvalue steps are worked out over the rationals only: row 1, column 1 is i, a "
         "complex number"},
    };
    // A number the steps would write is in Q(sqrt(5), sqrt(3), i), but no
    // closed form of it is found: refused, not rounded, and the message
    // does not claim that there is none.
    const TCase NoClosedForm = {
        TTask::Cofactor,
        {{"1", "(1+sqrt(5))/2", "i"}, {"1/2-3/4i", "2", "0"}, {"0", "sqrt(3)", "1"}},
        "A number of these steps cannot be written exactly: no closed form in square roots is "
        "found for it (about 2.49002111130171+2.07955089534686i)"};
    // Comparing the whole message fixes the place, the printed number and the reason together,
    // which the type of the exception would not do.
    for (const TCase& C : {Cases[0], Cases[1], NoClosedForm}) {
        try {
            (void)TaskSolution(ExactOf(C.A), C.Task);
            ADD_FAILURE() << C.Message;
        } catch (const EMathError& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
    }
    // The shape is checked first, as for rational entries.
    EXPECT_THROW((void)TaskSolution(ExactOf({{"i", "1", "2"}}), TTask::Eigen), EMatrixError);
}

// ---- P A = L U ----

void ReplayPlu(const std::string& Text, const flint::TFmpqMat& A) {
    const std::vector<TBlock> All = Blocks(Text);
    const long Rows = A.Rows(), Cols = A.Cols();
    ASSERT_EQ(All[0][0], "elimination");
    // Index 1 is the "start" block that ReplayReduction expects. Afterwards i stands behind the
    // last row operation, and U holds the matrix that the recomputed steps ended in.
    size_t i = 1;
    flint::TFmpqMat U(Rows, Cols);
    ReplayReduction(All, i, U);
    flint::TFmpqMat P(Rows, Rows), L(Rows, Rows), Stated(Rows, Cols), PA(Rows, Cols),
        LU(Rows, Cols);
    // Four blocks must remain: P, L, U and the conclusion. Their number is asserted before they
    // are indexed.
    ASSERT_EQ(All.size(), i + 4);
    ASSERT_EQ(All[i][0], "P");
    ReadMatrix(P, All[i]);
    ASSERT_EQ(All[i + 1][0], "L");
    ReadMatrix(L, All[i + 1]);
    ASSERT_EQ(All[i + 2][0], "U");
    ReadMatrix(Stated, All[i + 2]);
    EXPECT_TRUE(fmpq_mat_equal(Stated, U)) << "U is the last matrix";
    // L is square with as many rows as A, while U has the shape of A. The bound min(r, Cols) is
    // for matrices with more rows than columns: in a 4 x 2 matrix, row index 3 has just columns 0
    // and 1 to test.
    for (long r = 0; r < Rows; ++r) {
        EXPECT_TRUE(fmpq_is_one(L.At(r, r)));
        for (long c = r + 1; c < Rows; ++c)
            EXPECT_TRUE(fmpq_is_zero(L.At(r, c)));
        for (long c = 0; c < std::min(r, Cols); ++c)
            EXPECT_TRUE(fmpq_is_zero(U.At(r, c)));
        long Ones = 0;
        for (long c = 0; c < Rows; ++c)
            Ones += fmpq_is_one(P.At(r, c)) ? 1 : 0;
        EXPECT_EQ(Ones, 1);
    }
    // This product links the factors to the input itself; the replay above started from the matrix
    // stated in the text.
    fmpq_mat_mul(PA, P, A);
    fmpq_mat_mul(LU, L, U);
    EXPECT_TRUE(fmpq_mat_equal(PA, LU));
}

TEST(TaskSteps, PluReplays) {
    std::mt19937 Rng(5);
    // The entry in row 1, column 1 is 0, so the elimination cannot begin without a row swap and P
    // is not the identity.
    ReplayPlu(Solved({{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}}, TTask::Plu),
              Exact(TAnalysed({{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}})));
    for (int Trial = 0; Trial < 40; ++Trial) {
        // Rows and columns are drawn separately from 1 to 5, so matrices that are not square occur
        // in both directions.
        TAnalysed In(RandomRows(Rng, 1 + int(Rng() % 5), 1 + int(Rng() % 5)));
        SCOPED_TRACE(PlainText(FractionsOf(Exact(In))));
        ReplayPlu(TaskText(TaskSolution(*In.A, TTask::Plu)), Exact(In));
    }
}

// The text form of P A = L U over any domain, replayed: each operation
// (its factor read exactly) gives the stated matrix, U is the last one, L
// unit lower triangular, P a permutation, and P A = L U exactly.
void ReplayExactPlu(const std::string& Text, const TExactMatrix& A) {
    const std::vector<TBlock> All = Blocks(Text);
    const int Rows = A.Rows(), Cols = A.Cols();
    ASSERT_EQ(All[0][0], "elimination");
    ASSERT_EQ(All[1][0], "start");
    TExactMatrix M = ReadExact(All[1], Rows, Cols);
    EXPECT_EQ(M, A);
    size_t i = 2;
    for (; i < All.size() && All[i][0].rfind("R", 0) == 0; ++i) {
        SCOPED_TRACE(All[i][0]);
        const std::vector<std::string> W = Words(All[i][0]);
        // The last word names the other row in a swap as well as in a row addition, so one line
        // serves both forms.
        const int Row = std::stoi(W[0].substr(1)) - 1, Other = std::stoi(W.back().substr(1)) - 1;
        if (W[1] == "<->") {
            for (int c = 0; c < Cols; ++c) {
                // The cell is copied before it is overwritten; without the copy both rows would
                // end up with the values of row Other.
                const TExactNumber X = M.At(Row, c);
                M.Set(Row, c, M.At(Other, c));
                M.Set(Other, c, X);
            }
        } else {
            // Only row additions may follow here. Scaling a row has three or four words and is
            // refused, since L must keep ones on its diagonal.
            ASSERT_TRUE(W.size() == 5 || W.size() == 6);
            // A factor 1 is left out of the text, giving five words. In "R2 <- R2 - (3+4i) R1" the
            // grouped factor is word 4, and the minus sign before it turns F into -(3+4i).
            TExactNumber F = W.size() == 6 ? ExactNumber(W[4]) : TExactNumber::Fraction(1, 1);
            if (W[3] == "-") F = -F;
            for (int c = 0; c < Cols; ++c)
                M.Set(Row, c, M.At(Row, c) + F * M.At(Other, c));
        }
        EXPECT_EQ(ReadExact(All[i], Rows, Cols), M);
    }
    ASSERT_EQ(All.size(), i + 4);
    const TExactMatrix P = ReadExact(All[i], Rows, Rows), L = ReadExact(All[i + 1], Rows, Rows),
                       U = ReadExact(All[i + 2], Rows, Cols);
    EXPECT_EQ(U, M) << "U is the last matrix";
    for (int r = 0; r < Rows; ++r) {
        EXPECT_EQ(L.At(r, r), TExactNumber::Fraction(1, 1));
        for (int c = r + 1; c < Rows; ++c)
            EXPECT_TRUE(L.At(r, c).IsZero());
        for (int c = 0; c < std::min(r, Cols); ++c)
            EXPECT_TRUE(U.At(r, c).IsZero());
    }
    // The inverse of a permutation matrix is its transpose, so the product must be the unit
    // matrix.
    EXPECT_EQ(P * P.Transposed(), TExactMatrix::Unit(Rows));
    EXPECT_EQ(P * A, L * U);
}

TEST(TaskSteps, PluWorksInTheDomainOfTheEntries) {
    const std::vector<TRows> Cases = {
        {{"0", "1", "2"}, {"i", "0", "3"}, {"4", "-3+i", "8"}}, // a swap first
        {{"1", "sqrt(2)", "1"},
         {"sqrt(2)", "2", "1"},
         {"1", "0", "sqrt(3)"}}, // a column without a pivot
        {{"1", "(1+sqrt(5))/2"}, {"2", "i"}, {"1/2-3/4i", "0"}},
        {{"2+i", "0", "1", "3"},
         {"0", "1", "-i", "0"},
         {"1", "sqrt(2)", "0", "1"},
         {"0", "2", "1", "1/2"}},
    };
    for (const TRows& Rows : Cases) {
        SCOPED_TRACE(Rows[0][1]);
        const TExactMatrix A = ExactOf(Rows);
        ReplayExactPlu(TaskText(TaskSolution(A, TTask::Plu)), A);
    }
    // A sum as a factor is grouped, so the operation reads back as one.
    EXPECT_NE(TaskText(TaskSolution(ExactOf({{"1", "1"}, {"3+4i", "0"}}), TTask::Plu))
                  .find("R2 <- R2 - (3+4i) R1"),
              std::string::npos);
}

// ---- Gram-Schmidt ----

// "C*sqrt(K)", "-sqrt(K)", "sqrt(K)" or a fraction C (K = 1).
void ReadRadical(fmpq* C, fmpz* K, const std::string& Cell) {
    // Splits a cell into a rational coefficient and the whole number under the root. "1/2*sqrt(6)"
    // gives C = 1/2 and K = 6. A cell without a root, 0 included, gets K = 1, and for that reason
    // ReplayGram compares radicals for nonzero cells only.
    const size_t Root = Cell.find("sqrt(");
    fmpz_one(K);
    if (Root == std::string::npos) {
        Read(C, Cell);
        return;
    }
    std::string Coefficient = Cell.substr(0, Root);
    // A missing coefficient stands for 1 and a lone minus for -1. The empty case has to be
    // replaced before back() is called, which is undefined on an empty string.
    if (Coefficient.empty()) Coefficient = "1";
    if (Coefficient == "-") Coefficient = "-1";
    if (Coefficient.back() == '*') Coefficient.pop_back();
    Read(C, Coefficient);
    // Root + 5 skips "sqrt(", and the length leaves out the closing parenthesis: in "1/2*sqrt(6)"
    // Root is 4 and the size 11, so one character is taken from position 9.
    fmpz_set_str(K, Cell.substr(Root + 5, Cell.size() - Root - 6).c_str(), 10);
}

void ReplayGram(const std::string& Text, const flint::TFmpqMat& A) {
    const std::vector<TBlock> All = Blocks(Text);
    const long Rows = A.Rows(), Cols = A.Cols();
    flint::TFmpqMat V(Rows, Cols), Column(Rows, 1), QM(Rows, Cols), RM(Cols, Cols);
    flint::TFmpq Dot, Dot2, R, Stated;
    // Block 0 is the start matrix. Each column then uses two blocks, the vector and its length; i
    // moves once inside the loop and once in its header, so it stands at "Q" when the loop ends.
    size_t i = 1;
    for (long k = 0; k < Cols; ++k, ++i) {
        const std::string K = std::to_string(k + 1);
        const TBlock& B = All.at(i);
        SCOPED_TRACE(B[0]);
        ASSERT_EQ(B[0].rfind("v" + K + " = a" + K, 0), 0u);
        // v_k = a_k - sum r_jk v_j with each stated r_jk recomputed.
        for (long r = 0; r < Rows; ++r)
            fmpq_set(V.At(r, k), A.At(r, k));
        // The coefficients use the original column a_k and not the partly reduced one, as the text
        // states them. In the 2 x 2 example a2 . v1 = 11 and v1 . v1 = 25, so v2 = (1, 2) - 11/25
        // (3, 4) = (-8/25, 6/25). Dot2 cannot be zero, because a zero vector ends the replay
        // earlier.
        for (long j = 0; j < k; ++j) {
            fmpq_zero(Dot);
            fmpq_zero(Dot2);
            for (long r = 0; r < Rows; ++r) {
                fmpq_addmul(Dot, A.At(r, k), V.At(r, j));
                fmpq_addmul(Dot2, V.At(r, j), V.At(r, j));
            }
            fmpq_div(R, Dot, Dot2);
            EXPECT_EQ(Value(B[size_t(1 + j)]), RationalText(R));
            for (long r = 0; r < Rows; ++r)
                fmpq_submul(V.At(r, k), R, V.At(r, j));
        }
        // The vector follows the heading and the k coefficient lines, so 1 + k lines are skipped.
        ReadMatrix(Column, B, size_t(1 + k));
        for (long r = 0; r < Rows; ++r)
            EXPECT_TRUE(fmpq_equal(Column.At(r, 0), V.At(r, k)));
        fmpq_zero(Dot);
        for (long r = 0; r < Rows; ++r)
            fmpq_addmul(Dot, V.At(r, k), V.At(r, k));
        // A zero vector means that a_k depends on the columns before it. The text then ends in
        // "dependent" without Q and R, and nothing more can be read.
        if (fmpq_is_zero(Dot)) {
            EXPECT_EQ(All.back()[0], "dependent");
            return;
        }
        const TBlock& Norm = All.at(++i);
        EXPECT_EQ(Value(Norm[0]), RationalText(Dot));
        // |v_k| = C sqrt(K): C^2 K is the squared length.
        flint::TFmpq C;
        // For the textbook matrix |v2| reads 1/2*sqrt(6), and 1/4 * 6 = 3/2 is the squared length.
        // Squaring keeps the check rational.
        flint::TFmpz Rad;
        ReadRadical(C, Rad, Value(Norm[1]));
        fmpq_mul(C, C, C);
        fmpq_mul_fmpz(C, C, Rad);
        EXPECT_TRUE(fmpq_equal(C, Dot)) << Norm[1];
    }
    // Q and R: column k of Q and row k of R are multiples of one sqrt(K_k),
    // so Q R and Q^T Q are rational: check A = Q R and Q^T Q = I.
    ASSERT_EQ(All.at(i)[0], "Q");
    ASSERT_EQ(All.at(i + 1)[0], "R");
    std::vector<std::vector<std::pair<flint::TFmpq, std::string>>> QC(size_t(Rows * Cols)),
        RC(size_t(Cols * Cols));
    flint::TFmpq C;
    flint::TFmpz Rad;
    std::vector<std::vector<std::string>> QCells, RCells;
    for (long r = 0; r < Rows; ++r)
        QCells.push_back(Words(All[i][size_t(1 + r)]));
    for (long r = 0; r < Cols; ++r)
        RCells.push_back(Words(All[i + 1][size_t(1 + r)]));
    flint::TFmpqMat Qc(Rows, Cols), Rc(Cols, Cols), Product(Rows, Cols), Gram(Cols, Cols);
    std::vector<flint::TFmpz> Ks(static_cast<size_t>(Cols));
    // The diagonal entry of R is the length of v_k, which is not zero once this point is reached,
    // so its radical can stand for column k of Q and row k of R.
    for (long k = 0; k < Cols; ++k) {
        // The radical of column k: that of its diagonal entry of R.
        ReadRadical(Rc.At(k, k), Ks[size_t(k)], RCells[size_t(k)][size_t(k)]);
        for (long r = 0; r < Rows; ++r) {
            ReadRadical(Qc.At(r, k), Rad, QCells[size_t(r)][size_t(k)]);
            // A zero is written "0" and read with K = 1, which says nothing about the radical of
            // its column.
            if (!fmpq_is_zero(Qc.At(r, k))) {
                EXPECT_TRUE(fmpz_equal(Rad, Ks[size_t(k)]));
            }
        }
        for (long j = 0; j < Cols; ++j) {
            ReadRadical(Rc.At(k, j), Rad, RCells[size_t(k)][size_t(j)]);
            if (!fmpq_is_zero(Rc.At(k, j))) {
                EXPECT_TRUE(fmpz_equal(Rad, Ks[size_t(k)]));
            }
            if (j < k) {
                EXPECT_TRUE(fmpq_is_zero(Rc.At(k, j)));
            }
        }
    }
    // (Q R)_rc = sum_k q_rk r_kc K_k; (Q^T Q)_jk = sum_r q_rj q_rk K_j when K_j = K_k.
    for (long r = 0; r < Rows; ++r)
        for (long c = 0; c < Cols; ++c) {
            // In the 2 x 2 example the entry in row 1, column 2 is 3/5 * 11/5 - 4/5 * 2/5 = 33/25
            // - 8/25 = 1, as in A.
            flint::TFmpq Sum, T;
            for (long k = 0; k < Cols; ++k) {
                fmpq_mul(T, Qc.At(r, k), Rc.At(k, c));
                fmpq_mul_fmpz(T, T, Ks[size_t(k)]);
                fmpq_add(Sum, Sum, T);
            }
            EXPECT_TRUE(fmpq_equal(Sum, A.At(r, c))) << "(Q R) at " << r << "," << c;
        }
    for (long j = 0; j < Cols; ++j) {
        // Column 2 of Q for the textbook matrix has the coefficients 1/6, -1/6 and 1/3 with K = 6,
        // and (1/36 + 1/36 + 1/9) * 6 = 1.
        flint::TFmpq Sum, T;
        for (long r = 0; r < Rows; ++r) {
            fmpq_mul(T, Qc.At(r, j), Qc.At(r, j));
            fmpq_mul_fmpz(T, T, Ks[size_t(j)]);
            fmpq_add(Sum, Sum, T);
        }
        EXPECT_TRUE(fmpq_is_one(Sum)) << "column " << j + 1 << " of Q has length 1";
    }
    EXPECT_EQ(All.back()[0], "A = Q R");
}

TEST(TaskSteps, GramSchmidtReplays) {
    EXPECT_EQ(Solved({{"3", "1"}, {"4", "2"}}, TTask::Gram),
              "start\n3 1\n4 2\n\nv1 = a1\n3\n4\n\n|v1|^2 = v1 . v1 = 25\n|v1| = sqrt(25) = 5\n\n"
              "v2 = a2 - 11/25 v1\nr12 = (a2 . v1) / (v1 . v1) = 11 / 25 = 11/25\n-8/25\n6/25\n\n"
              "|v2|^2 = v2 . v2 = 4/25\n|v2| = sqrt(4/25) = 2/5\n\n"
              "Q\n3/5 -4/5\n4/5 3/5\n\nR\n5 11/5\n0 2/5\n\nA = Q R\n");
    const TRows Textbook = {{"1", "1", "0"}, {"1", "0", "1"}, {"0", "1", "1"}};
    const std::string Text = Solved(Textbook, TTask::Gram);
    // The length is written without a fraction under the root: sqrt(3/2) = sqrt(6)/2.
    EXPECT_NE(Text.find("|v2| = sqrt(3/2) = 1/2*sqrt(6)"), std::string::npos) << Text;
    ReplayGram(Text, Exact(TAnalysed(Textbook)));
    std::mt19937 Rng(8);
    for (int Trial = 0; Trial < 40; ++Trial) {
        // There are as many rows as columns, or one more. With fewer rows the columns would be
        // dependent for certain, and Q and R would not be reached.
        const int Cols = 1 + int(Rng() % 4);
        TAnalysed In(RandomRows(Rng, Cols + int(Rng() % 2), Cols, 1));
        SCOPED_TRACE(PlainText(FractionsOf(Exact(In))));
        ReplayGram(TaskText(TaskSolution(*In.A, TTask::Gram)), Exact(In));
    }
    // The second column is twice the first: the coefficient is 10/5 = 2 and v2 = (2, 4) - 2 (1, 2)
    // = 0. The newlines in the search require the word to be a block of its own.
    EXPECT_NE(Solved({{"1", "2"}, {"2", "4"}}, TTask::Gram).find("\n\ndependent\n"),
              std::string::npos);
}

// The text form of Gram-Schmidt over any domain, replayed with the
// conjugate inner product: each r_jk and squared length recomputed from the
// stated vectors, each v_k = a_k - sum r_jk v_j, each length squared back
// to its square, Q^* Q = I, R upper triangular and Q R = A.
void ReplayExactGram(const std::string& Text, const TExactMatrix& A) {
    const std::vector<TBlock> All = Blocks(Text);
    const int Rows = A.Rows(), Cols = A.Cols();
    EXPECT_EQ(ReadExact(All[0], Rows, Cols), A);
    ASSERT_EQ(All[1][0], "u . v = sum conj(ui) vi");
    // The first argument is conjugated, so the order matters. For the column (1, i) the product
    // with itself is 1 + (-i)*i = 2; without the conjugate it would be 0 and the column would look
    // dependent.
    const auto Inner = [](const TExactMatrix& U, const TExactMatrix& V) {
        return (ConjugateTransposed(U) * V).At(0, 0);
    };
    const auto Column = [&A, Rows](int K) {
        TExactMatrix C = TExactMatrix::Zero(Rows, 1);
        for (int r = 0; r < Rows; ++r)
            C.Set(r, 0, A.At(r, K));
        return C;
    };
    std::vector<TExactMatrix> V;
    // Blocks 0 and 1 are the start matrix and the definition of the product, so the first vector
    // is block 2, one later than in the rational form.
    size_t i = 2;
    for (int k = 0; k < Cols; ++k, ++i) {
        SCOPED_TRACE(All[i][0]);
        ASSERT_EQ(All[i][0].rfind("v" + std::to_string(k + 1) + " = a", 0), 0u);
        const TBlock& B = All[i];
        TExactMatrix Expected = Column(k);
        for (int j = 0; j < k; ++j) {
            // For the columns (1, i) and (i, 2) the product is i + (-i)*2 = -i, so the coefficient
            // is -i/2 and v2 = (3/2 i, 3/2). The division is defined because a zero vector returns
            // before the next column.
            const TExactNumber R =
                Inner(V[size_t(j)], Column(k)) / Inner(V[size_t(j)], V[size_t(j)]);
            EXPECT_EQ(ExactNumber(Value(B[size_t(1 + j)])), R) << B[size_t(1 + j)];
            Expected = Expected - V[size_t(j)] * R;
        }
        V.push_back(ReadExact(B, Rows, 1, size_t(1 + k)));
        EXPECT_EQ(V.back(), Expected);
        // The next block decides which way the text goes: after a zero vector it is the
        // conclusion, otherwise the two lines with the squared length and the length.
        if (All[i + 1][0] == "dependent") {
            EXPECT_TRUE(Inner(V.back(), V.back()).IsZero());
            return;
        }
        ++i;
        ASSERT_EQ(All[i].size(), 2u);
        const TExactNumber L2 = ExactNumber(Value(All[i][0])), L = ExactNumber(Value(All[i][1]));
        EXPECT_EQ(L2, Inner(V.back(), V.back()));
        // Squaring alone would also accept the negative root, so the sign is tested as well.
        EXPECT_EQ(L * L, L2);
        EXPECT_GT(L.Sign(), 0);
    }
    ASSERT_EQ(All[i][0], "Q");
    ASSERT_EQ(All[i + 1][0], "R");
    const TExactMatrix Qm = ReadExact(All[i], Rows, Cols), Rm = ReadExact(All[i + 1], Cols, Cols);
    // The full product tests the lengths of the columns and that they are orthogonal to one
    // another, in one comparison.
    EXPECT_EQ(ConjugateTransposed(Qm) * Qm, TExactMatrix::Unit(Cols));
    for (int r = 0; r < Cols; ++r)
        for (int c = 0; c < r; ++c)
            EXPECT_TRUE(Rm.At(r, c).IsZero());
    EXPECT_EQ(Qm * Rm, A);
    EXPECT_EQ(All.back()[0], "A = Q R");
}

TEST(TaskSteps, GramSchmidtWorksInTheDomainOfTheEntries) {
    const std::vector<TRows> Cases = {
        {{"1", "i"}, {"i", "2"}},
        {{"1", "1"}, {"sqrt(2)", "0"}},
        {{"1", "1+i", "0"}, {"i", "0", "1"}, {"0", "2", "3"}},
        {{"1", "i"}, {"0", "1"}, {"1+i", "2"}}, // more rows than columns
        {{"1", "i"}, {"i", "-1"}},              // column 2 is i times column 1
    };
    for (const TRows& Rows : Cases) {
        SCOPED_TRACE(Rows[0][1]);
        const TExactMatrix A = ExactOf(Rows);
        ReplayExactGram(TaskText(TaskSolution(A, TTask::Gram)), A);
    }
}

// ---- Eigenvalues and diagonalization ----

// Each rational eigenvalue's reduction and basis; returns the text's
// conclusion. Checks that the rational roots are roots of det(A - x I)
// with the stated multiplicity, every eigenspace reduction step, and that
// each basis spans the null space of A - x I.
std::string ReplayEigen(const std::string& Text, const flint::TFmpqMat& A) {
    const std::vector<TBlock> All = Blocks(Text);
    const long N = A.Rows();
    flint::TFmpqPoly CharPoly, Factor;
    // FLINT's characteristic polynomial is monic, det(x I - A). It differs from the det(A - x I)
    // of the text by a sign at most, so roots and multiplicities are the same.
    fmpq_mat_charpoly(CharPoly, A);
    size_t i = 0;
    while (i < All.size() && All[i][0] != "roots")
        ++i;
    // The function returns a string, so it cannot use ASSERT_LT. The loop above must have found
    // "roots" for the lines below to have a block to read.
    EXPECT_LT(i, All.size());
    long Degrees = 0;
    for (size_t l = 1; l < All[i].size(); ++l) {
        const std::string& Line = All[i][l];
        // A factor without rational roots accounts for its degree times its multiplicity. In
        // "(roots of x^2 + 1)" the caret directly after the leading x gives degree 2; a caret
        // further along does not belong to the leading term, and the degree is then taken as 1.
        if (Line.find("roots of ") != std::string::npos) {
            // Irrational: counted by their factor's degree (x^d leads it).
            const size_t Of = Line.find("roots of ") + 9;
            const size_t Caret = Line.find('^', Of);
            const int Degree = Caret == Of + 1 ? std::stoi(Line.substr(Caret + 1)) : 1;
            const size_t Each = Line.find("multiplicity ");
            Degrees += Degree * (Each == std::string::npos ? 1 : std::stoi(Line.substr(Each + 13)));
            continue;
        }
        const std::vector<std::string> W = Words(Line);
        flint::TFmpq Root;
        Read(Root, W[2]);
        // A rational root is the third word of its line. Where more words follow, the fifth starts
        // with the multiplicity, and stol ignores what comes after the digits.
        const long Mult = W.size() > 3 ? std::stol(W[4]) : 1;
        // (x - root)^Mult divides the characteristic polynomial, no more.
        fmpq_poly_zero(Factor);
        fmpq_poly_set_coeff_si(Factor, 1, 1);
        flint::TFmpq Minus;
        fmpq_neg(Minus, Root);
        fmpq_poly_set_coeff_fmpq(Factor, 0, Minus);
        flint::TFmpqPoly Q, R, P;
        fmpq_poly_set(P, CharPoly);
        // Divides the factor out Mult times without remainder; one more division must leave one.
        // For (x - 2)^2 (x - 3) and the root 2, two divisions leave x - 3, and the third leaves
        // the remainder -1.
        for (long m = 0; m < Mult; ++m) {
            fmpq_poly_divrem(Q, R, P, Factor);
            EXPECT_TRUE(fmpq_poly_is_zero(R)) << Line;
            fmpq_poly_set(P, Q);
        }
        fmpq_poly_divrem(Q, R, P, Factor);
        EXPECT_FALSE(fmpq_poly_is_zero(R)) << Line;
        Degrees += Mult;
    }
    // A repeated root counts as often as its multiplicity, so the sum must reach the order of the
    // matrix. A root left out shows up here.
    EXPECT_EQ(Degrees, N) << "every eigenvalue is named";
    // The header has no increment for i: ReplayReduction moves it past the row operations, and the
    // last line of the body moves it past the basis.
    for (++i; i < All.size() && All[i][0].rfind("eigenspace ", 0) == 0;) {
        // The second word of the heading is the eigenvalue followed by one punctuation character,
        // which is cut off before it is parsed.
        const std::string Root = Words(All[i][0])[1].substr(0, Words(All[i][0])[1].size() - 1);
        SCOPED_TRACE(All[i][0]);
        flint::TFmpq Lambda;
        Read(Lambda, Root);
        flint::TFmpqMat Shifted(N, N), Reduced(N, N), Check(N, N);
        fmpq_mat_set(Shifted, A);
        for (long d = 0; d < N; ++d)
            fmpq_sub(Shifted.At(d, d), Shifted.At(d, d), Lambda);
        ++i;
        ReplayReduction(All, i, Reduced);
        fmpq_mat_set(Check, Shifted);
        // fmpq_mat_rref returns the rank. The null space then has dimension N - Rank, which is the
        // number of columns the stated basis must have.
        const long Rank = fmpq_mat_rref(Check, Check);
        EXPECT_TRUE(fmpq_mat_equal(Check, Reduced)) << "the reduction ends in the rref";
        EXPECT_EQ(All[i][0], "basis " + Root);
        flint::TFmpqMat Basis(N, N - Rank), Image(N, N - Rank);
        ReadMatrix(Basis, All[i]);
        // A zero product puts the columns in the null space. Together with the full rank tested
        // below, N - Rank independent vectors in a space of that dimension span it.
        fmpq_mat_mul(Image, Shifted, Basis);
        EXPECT_TRUE(fmpq_mat_is_zero(Image));
        flint::TFmpqMat BasisRref(N, N - Rank);
        EXPECT_EQ(fmpq_mat_rref(BasisRref, Basis), N - Rank);
        ++i;
    }
    // The first line after the eigenspaces is the conclusion for TTask::Eigen and the block "P"
    // for a matrix that gets diagonalized. An empty string means that the text ended there.
    return i < All.size() ? All[i][0] : "";
}

TEST(TaskSteps, EigenReplays) {
    const struct {
        TRows A;
        std::string Line; // a line the text holds
    } Cases[] = {
        {{{"2", "0", "0"}, {"1", "2", "0"}, {"0", "0", "3"}},
         "factored det(A - x I) = -(x - 2)^2 (x - 3)"},
        {{{"1", "2"}, {"3", "4"}}, "x = 5/2 +- 1/2*sqrt(33) (roots of x^2 - 5 x - 2)"},
        {{{"0", "-1"}, {"1", "0"}}, "x = +- 1i (roots of x^2 + 1)"},
        {{{"0", "0", "1"}, {"1", "0", "0"}, {"0", "1", "1"}},
         "x = -0.232785615938384-0.792551992515448i, -0.232785615938384+0.792551992515448i, "
         "1.46557123187677 (roots of x^3 - x^2 - 1, 15 digits)"},
        {{{"5"}}, "x = 5"},
    };
    for (const auto& C : Cases) {
        const std::string Text = Solved(C.A, TTask::Eigen);
        EXPECT_NE(Text.find(C.Line), std::string::npos) << Text;
        (void)ReplayEigen(Text, Exact(TAnalysed(C.A)));
    }
    std::mt19937 Rng(12);
    for (int Trial = 0; Trial < 30; ++Trial) {
        const int N = 1 + Trial % 5;
        // Five eighths of the cells become zero by the first draw, so sparse matrices are
        // frequent.
        TAnalysed In(RandomRows(Rng, N, N, 5));
        SCOPED_TRACE(PlainText(FractionsOf(Exact(In))));
        (void)ReplayEigen(TaskText(TaskSolution(*In.A, TTask::Eigen)), Exact(In));
    }
    TAnalysed Nine(TRows(9, std::vector<std::string>(9, "1")));
    EXPECT_THROW((void)TaskSolution(*Nine.A, TTask::Eigen), EAnalysisLimit);
}

TEST(TaskSteps, DiagonalizationChecksPDPInverse) {
    const TRows Diagonalizable = {{"4", "1"}, {"2", "3"}};
    const std::string Text = Solved(Diagonalizable, TTask::Diag);
    EXPECT_EQ(ReplayEigen(Text, Exact(TAnalysed(Diagonalizable))), "P");
    const std::vector<TBlock> All = Blocks(Text);
    flint::TFmpqMat P(2, 2), D(2, 2), PI(2, 2), PD(2, 2), AP(2, 2), I(2, 2);
    // Counted from the end, because the number of elimination steps before varies. The last five
    // blocks are P, D, the inverse of P, one that is not read here, and the conclusion.
    const size_t At = All.size() - 5;
    ReadMatrix(P, All[At]);
    ReadMatrix(D, All[At + 1]);
    ReadMatrix(PI, All[At + 2]);
    // Comparing P D with A P needs no inverse. The inverse stated in the text is tested
    // separately, by P times it giving the unit matrix.
    fmpq_mat_mul(PD, P, D);
    fmpq_mat_mul(AP, Exact(TAnalysed(Diagonalizable)), P);
    EXPECT_TRUE(fmpq_mat_equal(PD, AP)) << "A P = P D";
    fmpq_mat_mul(I, P, PI);
    EXPECT_TRUE(fmpq_mat_is_one(I));
    EXPECT_EQ(All.back()[0], "diagonalizable");

    const struct {
        TRows A;
        std::string End;
    } Cases[] = {
        {{{"2", "0", "0"}, {"1", "2", "0"}, {"0", "0", "3"}},
         "not diagonalizable: eigenvalue 2 has multiplicity 2 but an eigenspace of dimension 1"},
        {{{"1", "2"}, {"3", "4"}}, "not diagonalizable over Q"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Blocks(Solved(C.A, TTask::Diag)).back()[0], C.End);
}

TEST(TaskText, LatexOfEveryTaskCompilesWithPdflatex) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed";
    namespace fs = std::filesystem;
    // The process id keeps runs that go on at the same time out of each other's directory.
    const fs::path Dir =
        fs::temp_directory_path() / ("tessarin-task-latex-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    const TRows Three = {{"2", "-1", "3"}, {"1", "0", "4"}, {"5", "2", "-2"}};
    const TRows Pivots = {{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}};
    const TRows Cubic = {{"0", "0", "1"}, {"1", "0", "0"}, {"0", "1", "1"}};
    std::string Body, Markdown;
    // Solves the task once and renders the same solution as LaTeX and as Markdown. The LaTeX
    // pieces are collected into one document, so pdflatex runs a single time.
    const auto Add = [&](const TRows& Rows, TTask Task) {
        TAnalysed A(Rows);
        const TTaskSolution S = TaskSolution(*A.A, Task);
        Body += TaskLatex(S);
        Markdown += TaskMarkdown(S);
    };
    Add(Three, TTask::Cofactor);
    Add({{"1", "2", "0", "1"}, {"0", "1", "1", "0"}, {"2", "0", "1", "1"}, {"1", "1", "0", "2"}},
        TTask::Cofactor);
    Add({{"2", "1", "3"}, {"1", "3", "5"}}, TTask::Cramer);
    Add({{"1", "2", "3"}, {"2", "4", "6"}}, TTask::Cramer);
    Add(Pivots, TTask::Plu);
    Add({{"1", "1", "0"}, {"1", "0", "1"}, {"0", "1", "1"}}, TTask::Gram);
    Add({{"1", "2"}, {"2", "4"}}, TTask::Gram);
    Add({{"2", "0", "0"}, {"1", "2", "0"}, {"0", "0", "3"}}, TTask::Eigen);
    Add(Cubic, TTask::Eigen);
    Add({{"0", "-1"}, {"1", "0"}}, TTask::Eigen);
    Add({{"4", "1"}, {"2", "3"}}, TTask::Diag);
    Add({{"1", "2"}, {"3", "4"}}, TTask::Diag);
    // The same for entries with roots and complex numbers, which go in as an exact matrix without
    // a TAnalysis.
    const auto AddExact = [&](const TRows& Rows, TTask Task) {
        const TTaskSolution S = TaskSolution(ExactOf(Rows), Task);
        Body += TaskLatex(S);
        Markdown += TaskMarkdown(S);
    };
    AddExact({{"1", "(1+sqrt(5))/2", "i"}, {"1/2-3/4i", "2", "0"}, {"0", "sqrt(5)", "1"}},
             TTask::Cofactor);
    AddExact({{"1", "sqrt(2)*i", "1"}, {"1/2-3/4i", "2", "3+4i"}}, TTask::Cramer);
    AddExact({{"0", "1", "sqrt(2)"}, {"3+4i", "0", "1"}, {"1", "(1+sqrt(5))/2", "i"}}, TTask::Plu);
    AddExact({{"1", "sqrt(2)", "0"}, {"0", "1", "1"}, {"1", "0", "sqrt(2)"}}, TTask::Gram);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before pdflatex opens it.
    std::ofstream(Dir / "tasks.tex") << "\\documentclass{article}\n\\usepackage{amsmath}\n"
                                        "\\usepackage{amssymb}\n\\begin{document}\n"
                                     << Body << "\\end{document}\n";
    // nonstopmode keeps pdflatex from waiting for input, and halt-on-error gives a nonzero status
    // at the first error. The && carries a failed cd into the status too.
    const std::string Command = "cd '" + Dir.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error tasks.tex "
                                "> tasks.out 2>&1";
    const int Status = std::system(Command.c_str());
    EXPECT_EQ(Status, 0) << Body;
    EXPECT_TRUE(fs::exists(Dir / "tasks.pdf"));
    // After a failure the directory stays, with tasks.tex and the messages in tasks.out.
    if (Status == 0) fs::remove_all(Dir);
    // Markdown: every fence is closed.
    size_t Fences = 0;
    // Steps past each mark found so that it is counted once. An odd total would mean that a fence
    // was opened and not closed.
    for (size_t p = 0; (p = Markdown.find("```", p)) != std::string::npos; p += 3)
        ++Fences;
    EXPECT_EQ(Fences % 2, 0u);
}

} // namespace
