/*
 * Writes a finished worked solution as text in several notations, without working anything out
 * again. The block functions take the matching notation of the head and lines, then lay out the
 * matrix or the row reduction, and the whole-solution functions join the blocks in order and add
 * the conclusion. What kind of number a cell holds is told from its characters alone, so a change
 * to the cell notation of TaskSteps.h needs a matching change in the tests and conversions here.
 */
#include "analysis/TaskText.h"

#include "analysis/ClosedFormText.h"
#include "analysis/StepText.h"
#include "analysis/TaskNotation.h"
#include "text/AlignedColumns.h"

#include <algorithm>
#include <cctype>

namespace tessarin {

namespace {

bool IsNegative(const std::string& Number) {
    return !Number.empty() && Number[0] == '-';
}

// The sign is taken off first so that it stands before the fraction: "-2/3" gives "-\frac{2}{3}".
// Without a slash the number comes back as it is, and an empty text stays empty, which CellLatex
// relies on for a root without a coefficient.
std::string FractionLatex(const std::string& Number) {
    const std::string Sign = IsNegative(Number) ? "-" : "";
    const std::string Digits = IsNegative(Number) ? Number.substr(1) : Number;
    const size_t Slash = Digits.find('/');
    if (Slash == std::string::npos) return Sign + Digits;
    return Sign + "\\frac{" + Digits.substr(0, Slash) + "}{" + Digits.substr(Slash + 1) + "}";
}

// Looks at the characters only, not at their order, so a lone "-" passes too.
bool IsFraction(const std::string& Cell) {
    return !Cell.empty() && Cell.find_first_not_of("-/0123456789") == std::string::npos;
}

// Gram-Schmidt's "C*sqrt(K)": C a fraction (or "-" or nothing), K digits.
bool IsScaledRoot(const std::string& Cell) {
    // The 5 is the length of "sqrt(" and the 6 counts the closing parenthesis as well:
    // "2/5*sqrt(5)" has 11 characters and its root at 4, so K is the 11 - 4 - 6 = 1 character "5".
    const size_t Root = Cell.find("sqrt(");
    if (Root == std::string::npos || Cell.back() != ')') return false;
    const std::string K = Cell.substr(Root + 5, Cell.size() - Root - 6);
    std::string C = Cell.substr(0, Root);
    // Without a '*' only nothing or a bare minus may stand before the root, so "3+sqrt(2)" is
    // refused here and CellLatex passes it on to the general conversion.
    if (!C.empty() && C.back() == '*')
        C.pop_back();
    else if (!C.empty() && C != "-")
        return false;
    return !K.empty() && K.find_first_not_of("0123456789") == std::string::npos &&
           (C.empty() || C == "-" || IsFraction(C));
}

// A cell of TaskSteps.h in LaTeX: a fraction, "C*sqrt(K)", a linear
// polynomial in x such as "-1/2-x", or an algebraic number ("3+4i",
// "(1+sqrt(5))/2").
std::string CellLatex(const std::string& Cell) {
    if (IsFraction(Cell)) return FractionLatex(Cell);
    if (IsScaledRoot(Cell)) {
        const size_t Root = Cell.find("sqrt(");
        std::string Coefficient = Cell.substr(0, Root);
        if (!Coefficient.empty() && Coefficient.back() == '*') Coefficient.pop_back();
        const std::string K = Cell.substr(Root + 5, Cell.size() - Root - 6);
        return (Coefficient == "-" ? "-" : FractionLatex(Coefficient)) + "\\sqrt{" + K + "}";
    }
    // The character before x is taken to be the minus and is written back with the lambda: in
    // "1/2-x" x is at 4, so the constant is the first 3 characters, "1/2"; in "-x" nothing is left
    // of it.
    const size_t X = Cell.find('x');
    if (X != std::string::npos) {
        // "A-x" or "-x".
        const std::string Constant = X >= 1 ? Cell.substr(0, X - 1) : "";
        return (Constant.empty() ? "" : FractionLatex(Constant)) + "-\\lambda";
    }
    return tasks::Lx(Cell);
}

// A single cell with a root, an x, an i or a parenthesis makes MatrixOfCellsLatex write the whole
// matrix cell by cell.
bool PlainFractions(const TFractionMatrix& M) {
    return std::ranges::all_of(M.Cells, [](const std::string& Cell) {
        return Cell.find_first_of("sxi(") == std::string::npos;
    });
}

std::string MatrixOfCellsLatex(const TFractionMatrix& M, int Augmented) {
    if (PlainFractions(M)) return MatrixLatex(M, Augmented);
    // Three columns of which one is augmented give "rr|r".
    std::string Alignment(size_t(M.Cols - Augmented), 'r');
    if (Augmented > 0) Alignment += "|" + std::string(size_t(Augmented), 'r');
    std::string Text = "\\left[\\begin{array}{" + Alignment + "}\n";
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c)
            Text += (c > 0 ? " & " : "") + CellLatex(M.At(r, c));
        Text += r + 1 < M.Rows ? " \\\\\n" : "\n";
    }
    return Text + "\\end{array}\\right]";
}

// The bar is a cell of its own at the same place in every row, so AlignedColumns lines it up like
// a column. With 4 columns and 1 augmented it comes before column index 3.
std::vector<std::string> AlignedRows(const TFractionMatrix& M, int Augmented) {
    std::vector<std::vector<std::string>> Rows;
    for (int r = 0; r < M.Rows; ++r) {
        std::vector<std::string> Row;
        for (int c = 0; c < M.Cols; ++c) {
            if (Augmented > 0 && c == M.Cols - Augmented) Row.emplace_back("|");
            Row.push_back(M.At(r, c));
        }
        Rows.push_back(std::move(Row));
    }
    return AlignedColumns(Rows);
}

// Reads a cell character by character: "2/5*sqrt(5)" becomes "2 over 5 root 5" and "-1/2-x"
// becomes "minus 1 over 2 minus lambda".
std::string SpokenCell(const std::string& Cell) {
    std::string Text;
    for (size_t i = 0; i < Cell.size(); ++i) {
        const char C = Cell[i];
        if (C == '-')
            Text += i == 0 ? "minus " : " minus ";
        else if (C == '+')
            Text += " plus ";
        else if (C == '/')
            Text += " over ";
        else if (C == '*')
            Text += " ";
        else if (Cell.compare(i, 5, "sqrt(") == 0) {
            Text += "root ";
            // With the loop's own step this passes all five characters of "sqrt(".
            i += 4;
        } else if (C == ')')
            continue;
        else if (C == 'x')
            Text += "lambda";
        else
            Text += C;
    }
    return Text;
}

} // namespace

// Index counts from 0 and must be below the number of blocks; it is not checked here or in the
// other block functions.
std::string BlockText(const TTaskSolution& Solution, int Index) {
    const TWorkedBlock& B = Solution.Blocks[size_t(Index)];
    std::string Text = B.Head.Text + "\n";
    for (const TWorkedLine& L : B.Lines)
        Text += L.Text + "\n";
    if (B.Matrix) Text += PlainText(*B.Matrix);
    // The added newline leaves an empty line between the head part and the first block of the
    // reduction.
    if (B.Reduction) Text += "\n" + WorkedText(*B.Reduction);
    return Text;
}

std::string TaskText(const TTaskSolution& Solution) {
    std::string Text;
    for (int i = 0; i < int(Solution.Blocks.size()); ++i) {
        if (i > 0) Text += '\n';
        Text += BlockText(Solution, i);
    }
    if (!Solution.Conclusion.Text.empty()) {
        Text += '\n';
        Text += Solution.Conclusion.Text + "\n";
    }
    return Text;
}

std::string BlockLatex(const TTaskSolution& Solution, int Index) {
    const TWorkedBlock& B = Solution.Blocks[size_t(Index)];
    std::string Text = "\\noindent " + B.Head.Latex + "\n";
    // The newline before each line makes an empty line in the source, which starts a new paragraph
    // in LaTeX.
    for (const TWorkedLine& L : B.Lines)
        Text += "\n\\noindent\\quad " + L.Latex + "\n";
    // The "&" is the alignment point of align*: a matrix named Q is written "Q &= ...", one
    // without a name only "& ...".
    if (B.Matrix)
        Text += "\\begin{align*}\n" + (B.MatrixLatexName.empty() ? "" : B.MatrixLatexName + " ") +
                "&" + (B.MatrixLatexName.empty() ? "" : "= ") +
                MatrixOfCellsLatex(*B.Matrix, B.AugmentedCols) + "\n\\end{align*}\n";
    if (B.Reduction) Text += StagesLatex(*B.Reduction);
    return Text + "\n";
}

std::string TaskLatex(const TTaskSolution& Solution) {
    std::string Text = "\\noindent " + Solution.Title.Latex + ".\n\n";
    for (int i = 0; i < int(Solution.Blocks.size()); ++i)
        Text += BlockLatex(Solution, i);
    return Text + "\\noindent " + Solution.Conclusion.Latex + "\n\n";
}

std::string BlockMarkdown(const TTaskSolution& Solution, int Index) {
    const TWorkedBlock& B = Solution.Blocks[size_t(Index)];
    std::string Text = B.Head.Unicode + "\n\n";
    for (const TWorkedLine& L : B.Lines)
        Text += "- " + L.Unicode + "\n";
    // The empty line ends the list; without it the text that follows could be read as part of the
    // last item.
    if (!B.Lines.empty()) Text += "\n";
    if (B.Matrix) {
        Text += "```\n";
        for (const std::string& Row : AlignedRows(*B.Matrix, B.AugmentedCols))
            Text += Row + "\n";
        Text += "```\n\n";
    }
    if (B.Reduction) Text += StagesMarkdown(*B.Reduction) + "\n";
    return Text;
}

std::string TaskMarkdown(const TTaskSolution& Solution) {
    std::string Text = "**" + Solution.Title.Unicode + "**\n\n";
    for (int i = 0; i < int(Solution.Blocks.size()); ++i)
        Text += BlockMarkdown(Solution, i);
    return Text + Solution.Conclusion.Unicode + "\n";
}

// Leaves out the head line. Newlines go before a piece rather than after it, so the result doesn't
// end with an empty line.
std::string BlockShown(const TTaskSolution& Solution, int Index) {
    const TWorkedBlock& B = Solution.Blocks[size_t(Index)];
    std::string Text;
    for (const TWorkedLine& L : B.Lines)
        Text += (Text.empty() ? "" : "\n") + UnicodeLineText(L.Unicode);
    const auto AddRows = [&Text](const std::vector<std::string>& Rows) {
        for (const std::string& Row : Rows)
            Text += (Text.empty() ? "" : "\n") + Row;
    };
    if (B.Matrix) AddRows(AlignedRows(*B.Matrix, B.AugmentedCols));
    if (B.Reduction) {
        const TWorkedSolution& R = *B.Reduction;
        AddRows(AlignedRows(R.Start, R.AugmentedCols));
        for (const TStep& Step : R.Steps)
            Text += "\n" + OperationUnicode(Step.Operation);
        // Without operations the start is also the end, and it has already been written above.
        if (!R.Steps.empty())
            AddRows(AlignedRows(R.MatrixAfter(int(R.Steps.size()) - 1), R.AugmentedCols));
    }
    return Text;
}

std::string BlockDescription(const TTaskSolution& Solution, int Index) {
    const TWorkedBlock& B = Solution.Blocks[size_t(Index)];
    std::string Text = B.Head.Spoken;
    // A full stop is added only where the spoken line lacks one, so that lines don't run together
    // or end in two.
    for (const TWorkedLine& L : B.Lines)
        Text += " " + L.Spoken + (L.Spoken.empty() || L.Spoken.back() == '.' ? "" : ".");
    const auto Rows = [&Text](const TFractionMatrix& M) {
        for (int r = 0; r < M.Rows; ++r) {
            Text += " Row " + std::to_string(r + 1) + ": ";
            for (int c = 0; c < M.Cols; ++c)
                Text += (c > 0 ? ", " : "") + SpokenCell(M.At(r, c));
            Text += ".";
        }
    };
    if (B.Matrix) Rows(*B.Matrix);
    if (B.Reduction) {
        const TWorkedSolution& R = *B.Reduction;
        Text += " " + std::to_string(R.Steps.size()) + " row operations, ending with:";
        // With no operations the index is -1, the value TRecorder also passes before its first
        // step, where it stands for the starting matrix.
        Rows(R.MatrixAfter(int(R.Steps.size()) - 1));
    }
    return Text;
}

} // namespace tessarin
