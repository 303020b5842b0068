// det A by cofactor expansion, each minor expanded again down to order 2, in
// the domain of A's entries (fractions, complex and radical numbers alike).
#include "analysis/TaskNotation.h"

#include "base/Assert.h"

namespace tessarin::tasks {

namespace {

// Names a minor by the positions removed to reach it, outermost first. Each pair counts rows and
// columns within the parent minor, not within A, so "(2,1)(1,1)" removes the first row and column
// of what is left after A loses row 2 and column 1.
struct TMinorName {
    std::string Path; // "(2,1)(1,1)"; empty for A itself
    std::string Text() const { return "A" + Path; }
    std::string Latex() const { return Path.empty() ? "A" : "A_{" + Path + "}"; }
    std::string Said() const {
        if (Path.empty()) return "A";
        std::string Text = "minor";
        // Brackets and commas become pauses for speech: "(2,1)(1,1)" is read as "minor 2 1 1 1".
        for (char C : Path)
            Text += C == '(' ? " " : C == ',' ? " " : C == ')' ? "" : std::string(1, C);
        return Text;
    }
};

// M without Row and Col.
TExactMatrix Minor(const TExactMatrix& M, int Row, int Col) {
    TExactMatrix Sub = TExactMatrix::Zero(M.Rows() - 1, M.Cols() - 1);
    // i and j are the target position and move on only when a row or column is kept. Without row 0
    // and column 1 of a 3 x 3 matrix, source row 1 lands in row 0, and source columns 0 and 2 land
    // in columns 0 and 1.
    for (int r = 0, i = 0; r < M.Rows(); ++r) {
        if (r == Row) continue;
        for (int c = 0, j = 0; c < M.Cols(); ++c)
            if (c != Col) Sub.Set(i, j++, M.At(r, c));
        ++i;
    }
    return Sub;
}

// Computes the value and writes the working in one recursion: Determinant calls Expand, which
// calls Determinant for each minor. The order falls by one each time, so it ends at order 2 or 1.
// Blocks are appended depth first, which is the order they are read in.
class TCofactorWriter {
public:
    TCofactorWriter(const TTaskInput& In, std::vector<TWorkedBlock>& Blocks)
        : FInput(In), FBlocks(Blocks) {}

    // det M with its blocks: expanded along Along (order 2 and up at the
    // top, order 3 and up below), by ad - bc at order 2 below the top, and
    // the entry itself at order 1.
    TExactNumber Determinant(const TExactMatrix& M, const TMinorName& Name,
                             const TLineChoice& Along) {
        FInput.Check();
        const int N = M.Rows();
        // Reached for a 1 x 1 matrix A and for the minors of a 2 x 2 A, since A itself is expanded
        // even at order 2.
        if (N == 1) {
            const std::string V = Q(M.At(0, 0));
            FBlocks.push_back(HeadBlock(
                Line("det " + Name.Text() + " = " + V, "\\det " + Name.Latex() + " = " + Lx(V),
                     "The determinant of " + Name.Said() + " is " + Spoken(V) + ".")));
            return M.At(0, 0);
        }
        // An empty path means A itself, which goes to Expand so that the chosen line is honoured.
        // For a minor of order 2, Along has no effect.
        if (N == 2 && !Name.Path.empty()) return TwoByTwo(M, Name);
        return Expand(M, Name, Along);
    }

private:
    TExactNumber TwoByTwo(const TExactMatrix& M, const TMinorName& Name) {
        TExactNumber Value = M.At(0, 0) * M.At(1, 1) - M.At(0, 1) * M.At(1, 0);
        const std::string A = Q(M.At(0, 0)), B = Q(M.At(0, 1)), C = Q(M.At(1, 0)),
                          D = Q(M.At(1, 1)), V = Q(Value);
        FBlocks.push_back(HeadBlock(Line(
            "det " + Name.Text() + " = " + Px(A) + "*" + Px(D) + " - " + Px(B) + "*" + Px(C) +
                " = " + V,
            "\\det " + Name.Latex() + " = " + LxP(A) + " \\cdot " + LxP(D) + " - " + LxP(B) +
                " \\cdot " + LxP(C) + " = " + Lx(V),
            "The determinant of " + Name.Said() + " is " + Spoken(A) + " times " + Spoken(D) +
                " minus " + Spoken(B) + " times " + Spoken(C) + ", which is " + Spoken(V) + ".")));
        return Value;
    }

    // Works in two passes: the first lists all terms of the expansion as one block, the second
    // works out each minor and adds it up. The reader thus sees the whole formula before the
    // detail of its first minor.
    TExactNumber Expand(const TExactMatrix& M, const TMinorName& Name, const TLineChoice& Along) {
        const int N = M.Rows();
        const std::string Which =
            (Along.IsRow ? "row " : "column ") + std::to_string(Along.Index + 1);
        TWorkedBlock Head =
            HeadBlock({"det " + Name.Text() + " along " + Which,
                       "Cofactor expansion of $\\det " + Name.Latex() + "$ along " + Which + ":",
                       "det " + Name.Text() + " along " + Which + ":",
                       "Expand the determinant of " + Name.Said() + " along " + Which + "."});
        // One nonzero entry of the line, kept from the first pass to the second. Row and Col count
        // from 0 within M; Minus is the sign of the position, separate from the sign of the entry.
        struct TTerm {
            int Row, Col;
            bool Minus;
            std::string Entry;
            TMinorName Name;
        };
        std::vector<TTerm> Terms;
        const int Index = int(Along.Index);
        for (int k = 0; k < N; ++k) {
            const int Row = Along.IsRow ? Index : k, Col = Along.IsRow ? k : Index;
            // A zero entry contributes nothing, so its minor is neither shown nor expanded. This
            // is what makes a line with many zeros cheap.
            if (M.At(Row, Col).IsZero()) continue;
            // Counting from 0 or from 1 gives the same parity, as both indices shift by one: row
            // 0, column 1 sums to 1, and row 1, column 2 to 3, both odd, hence minus.
            const bool Minus = (Row + Col) % 2 != 0;
            TTerm T{Row, Col, Minus, Q(M.At(Row, Col)), {Name.Path + Cell(Row, Col)}};
            Head.Lines.push_back(
                {std::string(Minus ? "- " : "+ ") + Grouped(T.Entry) + " " + T.Name.Text(),
                 std::string("$") + (Minus ? "-" : "+") + " " + LxP(T.Entry) + " \\cdot \\det " +
                     T.Name.Latex() + "$",
                 std::string(Minus ? "\u2212" : "+") + Grouped(T.Entry) + "\u00B7det " +
                     T.Name.Text(),
                 std::string(Minus ? "minus " : "plus ") + Spoken(T.Entry) +
                     " times the determinant of " + T.Name.Said()});
            Terms.push_back(std::move(T));
        }
        if (Terms.empty())
            Head.Lines.push_back({"0", "every entry of the line is 0", "every entry is 0",
                                  "Every entry of the line is 0."});
        // Must be appended before the second pass, because the recursion adds the minors' blocks
        // to the same list.
        FBlocks.push_back(std::move(Head));

        // Starts as the zero of the sum, and is the result as it stands when the line has no
        // nonzero entry.
        TExactNumber Value;
        std::string Sum, SumLatex, SumSaid;
        for (const TTerm& T : Terms) {
            const TExactMatrix Sub = Minor(M, T.Row, T.Col);
            FBlocks.push_back(
                MatrixBlock({T.Name.Text(),
                             "$" + T.Name.Latex() + "$, without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + ":",
                             T.Name.Text() + ", without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + ":",
                             T.Name.Said() + ", without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + "."},
                            T.Name.Latex(), CellsOf(Sub)));
            // Each minor picks its own line; the caller's choice applies only to the matrix it was
            // given for. The call appends the minor's working between its matrix and the closing
            // sum.
            const TExactNumber SubValue = Determinant(Sub, T.Name, BestLine(Sub));
            const TExactNumber Term = M.At(T.Row, T.Col) * SubValue;
            // For rows 2, 1 and 4, 3 along row 1, Value goes from 0 to 2 times 3 = 6, then to 6
            // minus 1 times 4 = 2.
            Value = T.Minus ? Value - Term : Value + Term;
            const std::string D = Q(SubValue);
            Sum += std::string(T.Minus ? " - " : " + ") + Grouped(T.Entry) + "*" + Px(D);
            SumLatex += std::string(T.Minus ? " - " : " + ") + LxP(T.Entry) + " \\cdot " + LxP(D);
            SumSaid += std::string(T.Minus ? " minus " : " plus ") + Spoken(T.Entry) + " times " +
                       Spoken(D);
        }
        const std::string V = Q(Value);
        if (Terms.empty()) Sum = SumLatex = " 0";
        FBlocks.push_back(HeadBlock(Line("det " + Name.Text() + " =" + Sum + " = " + V,
                                         "\\det " + Name.Latex() + " =" + SumLatex + " = " + Lx(V),
                                         "So the determinant of " + Name.Said() + " is" + SumSaid +
                                             ", which is " + Spoken(V) + ".")));
        return Value;
    }

    // Both are references, so the input and the block list must outlive the writer.
    const TTaskInput& FInput;
    std::vector<TWorkedBlock>& FBlocks;
};

} // namespace

TTaskSolution Cofactor(TTaskInput& In, TCofactorLine Along) {
    const TExactMatrix& A = In.Value();
    RequireSquare(A, "determinant");
    const int N = A.Rows();
    // The work grows as a factorial: without zeros, order N leads to N!/2 minors of order 2, which
    // is 12 for order 4 and 60 for order 5.
    if (N > MaxCofactorOrder)
        throw EAnalysisLimit("Cofactor expansion is written out up to order " +
                             std::to_string(MaxCofactorOrder) +
                             "; use the row reduction (det) for order " + std::to_string(N));
    TLineChoice Chosen = BestLine(A);
    if (Along.Kind != TCofactorLine::TKind::Best) {
        const bool IsRow = Along.Kind == TCofactorLine::TKind::Row;
        // Index counts from 0 but the message counts from 1: index 3 at order 3 is reported as row
        // or column 4.
        if (Along.Index < 0 || Along.Index >= N)
            throw EMatrixError(std::string("The matrix has no ") + (IsRow ? "row " : "column ") +
                               std::to_string(Along.Index + 1));
        Chosen = {IsRow, Along.Index};
    }
    TTaskSolution S;
    S.Task = TTask::Cofactor;
    S.Title = {"cofactor", "Determinant by cofactor expansion", "Determinant by cofactor expansion",
               "Determinant by cofactor expansion. Minors of order 3 and more are expanded "
               "again along their own line with the most zeros; minors of order 2 as a d minus "
               "b c."};
    S.Blocks.push_back(StartBlock(CellsOf(A)));
    // The empty name marks A as the top of the recursion. The writer appends straight to S.Blocks,
    // after the start block.
    const TExactNumber Value = TCofactorWriter(In, S.Blocks).Determinant(A, {}, Chosen);
    // Compares the expansion with the matrix's own determinant, so a wrong sign or a dropped term
    // would show up here.
    TESSARIN_ASSERT(Value == A.Determinant());
    const std::string V = Q(Value);
    S.Conclusion =
        Line("det = " + V, "\\det A = " + Lx(V), "The determinant is " + Spoken(V) + ".");
    // Replaces the bare formula set by Line with a sentence, the value alone in math mode. It has
    // to follow the assignment above, which overwrites the whole conclusion.
    S.Conclusion.Latex = "The determinant is $" + Lx(V) + "$.";
    S.Conclusion.Unicode = "det A = " + V;
    return S;
}

} // namespace tessarin::tasks
