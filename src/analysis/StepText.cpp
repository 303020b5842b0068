/*
 * Turns row operations, matrices and whole worked solutions into ASCII, Unicode, Markdown, LaTeX
 * and spoken English. Worded builds an operation from a table of notation parts, and Stages groups
 * neighbouring steps on one pivot so that the long forms show one matrix for each group. The
 * worked and staged LaTeX and Markdown forms are first built in full; if the result passes a size
 * limit, it is built again with a Shorten flag handed down to the number writers. Numbers stay
 * text throughout, so signs and fractions are found by looking for "-" and "/".
 */
#include "analysis/StepText.h"

#include <algorithm>
#include <array>

namespace tessarin {

namespace {

// The sign is read from the first character alone; empty text counts as not negative.
bool IsNegative(const std::string& Number) {
    return !Number.empty() && Number[0] == '-';
}

// "-3/4" gives "3/4". Callers write the sign themselves, because its place and its glyph depend on
// the notation.
std::string Magnitude(const std::string& Number) {
    return IsNegative(Number) ? Number.substr(1) : Number;
}

// A solution whose LaTeX or Markdown in full would pass this many bytes is
// written again with the numbers of its intermediate matrices and operations
// shortened: a 20 x 20 inverse of 15-digit decimals has fractions of some 300
// digits at its middle stages, 3.5 MB of LaTeX in full. The start and the
// result stay whole; the plain text form and the window keep every digit.
constexpr size_t MaxWorkedBytes = 2'000'000;
// In the shortened form a run of more digits than this is cut to its ends.
constexpr size_t ShortenedDigits = 24;
// The two ends take 16 digits together, fewer than ShortenedDigits, so they cannot overlap: the
// shortest run that is cut has 25 digits and loses 9.
constexpr size_t KeptDigits = 8;

// Digits cut to their ends with their count, in LaTeX:
//   300 digits -> "12345678\ldots 87654321\,{\scriptstyle(300\text{ digits})}"
std::string LatexShortDigits(const std::string& Digits) {
    // Digits needs at least KeptDigits characters, or the start of the second substr would wrap
    // below zero; LatexPart calls this only above ShortenedDigits.
    return Digits.substr(0, KeptDigits) + "\\ldots " + Digits.substr(Digits.size() - KeptDigits) +
           "\\,{\\scriptstyle(" + std::to_string(Digits.size()) + "\\text{ digits})}";
}

// The limit applies to one run of digits: 24 digits stay whole, 25 are cut.
std::string LatexPart(const std::string& Digits, bool Shorten) {
    return Shorten && Digits.size() > ShortenedDigits ? LatexShortDigits(Digits)
                                                      : LatexDigits(Digits);
}

// A fraction in LaTeX; Fraction "\frac" in a matrix, "\tfrac" in a line.
std::string LatexNumber(const std::string& Number, const char* Fraction = "\\frac",
                        bool Shorten = false) {
    // The sign is taken off first, so that it stands before the fraction and not in the numerator:
    // "-3/4" becomes a minus followed by the fraction of 3 and 4. Numerator and denominator are
    // shortened separately, so one may be cut while the other stays whole.
    const std::string Sign = IsNegative(Number) ? "-" : "";
    const std::string Digits = Magnitude(Number);
    const size_t Slash = Digits.find('/');
    if (Slash == std::string::npos) return Sign + LatexPart(Digits, Shorten);
    return Sign + Fraction + "{" + LatexPart(Digits.substr(0, Slash), Shorten) + "}{" +
           LatexPart(Digits.substr(Slash + 1), Shorten) + "}";
}

// The same in Unicode, for the shortened Markdown form:
//   "-123456789012345678901234567890/7" -> "-12345678…34567890 (30 digits)/7"
std::string ShortNumber(const std::string& Number) {
    const auto Part = [](const std::string& Digits) {
        if (Digits.size() <= ShortenedDigits) return Digits;
        return Digits.substr(0, KeptDigits) + "\u2026" + Digits.substr(Digits.size() - KeptDigits) +
               " (" + std::to_string(Digits.size()) + " digits)";
    };
    // The sign is left out of the digit count and put back in front; the two sides of a slash are
    // cut one by one.
    const std::string Digits = Magnitude(Number);
    const size_t Slash = Digits.find('/');
    const std::string Sign = IsNegative(Number) ? "-" : "";
    if (Slash == std::string::npos) return Sign + Part(Digits);
    return Sign + Part(Digits.substr(0, Slash)) + "/" + Part(Digits.substr(Slash + 1));
}

// A number as a factor of a product: negative ones in parentheses.
std::string LatexFactor(const std::string& Number, bool Shorten = false) {
    // The sized parentheses grow with a fraction inside them. Without them a negative factor after
    // a product dot would read as a subtraction.
    const std::string Text = LatexNumber(Number, "\\frac", Shorten);
    return IsNegative(Number) ? "\\left(" + Text + "\\right)" : Text;
}

std::string PlainFactor(const std::string& Number) {
    return IsNegative(Number) ? "(" + Number + ")" : Number;
}

using TDigitForms = std::array<const char*, 10>;

// N's digits in one of Unicode's small forms.
std::string InDigitForms(int N, const TDigitForms& Forms) {
    // N must not be negative: a "-" would index outside the ten forms. Each form is a string
    // because these characters take several bytes in UTF-8.
    std::string Text;
    for (const char D : std::to_string(N))
        Text += Forms[size_t(D - '0')];
    return Text;
}

std::string Superscript(int N) {
    // The superscripts of 1, 2 and 3 lie apart from the others in Unicode, so they are listed and
    // not computed from a first code.
    static const TDigitForms Forms = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                      "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    return InDigitForms(N, Forms);
}

// The parts of each notation; an operation is worded once, in Worded.
struct TNotation {
    // Number counts from 1, as shown to the reader; Worded adds the 1 to the stored index.
    std::string (*Row)(int Number);
    // Shorten as for MaxWorkedBytes; the ASCII form never shortens.
    std::string (*Factor)(const std::string& Magnitude, bool Shorten);
    // The separators carry their own spaces, since Worded puts none between the parts.
    const char* Swap;
    const char* Assign;
    const char* Plus;
    const char* Minus;
    const char* Negative; // the sign of a negative scale factor
    const char* Times;    // between a factor and a row
};

std::string Worded(const TRowOperation& Op, const TNotation& N, bool Shorten = false) {
    const std::string Row = N.Row(Op.Row + 1);
    const std::string Other = N.Row(Op.Other + 1);
    // A factor 1 is not written: "R4 <- R4 - R1", "R2 <- -R2".
    const std::string Size = Magnitude(Op.Factor);
    // The product sign goes together with the factor, so a size of 1 leaves the bare row name; a
    // minus is still written, as it comes from Negative or Minus below.
    const std::string Times = Size == "1" ? "" : N.Factor(Size, Shorten) + N.Times;
    switch (Op.Kind) {
    case TOperationKind::Swap:
        return Row + N.Swap + Other;
    case TOperationKind::Scale:
        return Row + N.Assign + (IsNegative(Op.Factor) ? N.Negative : "") + Times + Row;
    case TOperationKind::AddMultiple:
        // The sign of the factor becomes the operator and only its size is written. Factor "-3"
        // with Row 1 and Other 0 gives "R2 <- R2 - 3 R1" in AsciiNotation and "R2 <- R2 - 3*R1" in
        // CourseNotation.
        return Row + N.Assign + Row + (IsNegative(Op.Factor) ? N.Minus : N.Plus) + Times + Other;
    }
    return {};
}

// CourseNotation copies fields of this table when it is initialized, so this definition has to
// stay above it.
const TNotation AsciiNotation = {
    .Row = [](int R) { return "R" + std::to_string(R); },
    .Factor = [](const std::string& F, bool) { return F; },
    .Swap = " <-> ",
    .Assign = " <- ",
    .Plus = " + ",
    .Minus = " - ",
    .Negative = "-",
    .Times = " ",
};
// A course's ASCII: the same with "*" for the product.
const TNotation CourseNotation = {
    .Row = AsciiNotation.Row,
    .Factor = AsciiNotation.Factor,
    .Swap = AsciiNotation.Swap,
    .Assign = AsciiNotation.Assign,
    .Plus = AsciiNotation.Plus,
    .Minus = AsciiNotation.Minus,
    .Negative = AsciiNotation.Negative,
    .Times = "*",
};
// A row number of two digits needs braces, or TeX would lower only the first digit: R_{12}, not
// R_12.
const TNotation LatexNotation = {
    .Row =
        [](int R) { return R < 10 ? "R_" + std::to_string(R) : "R_{" + std::to_string(R) + "}"; },
    .Factor = [](const std::string& F, bool Shorten) { return LatexNumber(F, "\\tfrac", Shorten); },
    .Swap = " \\leftrightarrow ",
    .Assign = " \\leftarrow ",
    .Plus = " + ",
    .Minus = " - ",
    .Negative = "-",
    .Times = " ",
};
// Minus, between two terms, has spaces around it, while Negative stands directly before its
// factor.
const TNotation UnicodeNotation = {
    .Row = [](int R) { return "R" + Subscript(R); },
    .Factor = [](const std::string& F, bool Shorten) { return Shorten ? ShortNumber(F) : F; },
    .Swap = " \u2194 ",
    .Assign = " \u2190 ",
    .Plus = " + ",
    .Minus = " \u2212 ",
    .Negative = "\u2212",
    .Times = "\u00B7",
};

// The title ends without a full stop, because the callers go on differently: one adds ". Start:",
// another a full stop, the Markdown form puts it in bold. A single augmented column is called b,
// several are called B.
std::string TaskTitle(const TWorkedSolution& S, bool Latex) {
    const bool OneColumn = S.AugmentedCols == 1;
    switch (S.Task) {
    case TStepTask::Rref:
        return "Reduction of A to reduced row echelon form";
    case TStepTask::Inverse:
        return Latex ? "Gauss-Jordan elimination on $[A \\mid I]$"
                     : "Gauss-Jordan elimination on [A | I]";
    case TStepTask::Solve:
        return Latex ? (OneColumn ? "Gauss-Jordan elimination on $[A \\mid b]$"
                                  : "Gauss-Jordan elimination on $[A \\mid B]$")
                     : (OneColumn ? "Gauss-Jordan elimination on [A | b]"
                                  : "Gauss-Jordan elimination on [A | B]");
    case TStepTask::Determinant:
        return "Row reduction of A to upper triangular form (each swap changes the sign of "
               "the determinant; no row is scaled)";
    }
    return {};
}

// The first column of A without a pivot when the inverse stopped.
int MissingPivotColumn(const TWorkedSolution& S) {
    // With no steps the index is -1, which stands for the start matrix, as in StepDescription.
    const TFractionMatrix& Last = S.MatrixAfter(int(S.Steps.size()) - 1);
    int Col = 0;
    // Each column finished before the stop has its pivot 1 on the diagonal, so the first diagonal
    // entry other than "1" marks the column without one. With a diagonal of 1, 0 the result is 1,
    // spoken as column 2.
    while (Col < Last.Rows && Last.At(Col, Col) == "1")
        ++Col;
    return Col;
}

std::string SpokenNumber(const std::string& Number) {
    return IsNegative(Number) ? "minus " + Number.substr(1) : Number;
}

// The sentence that ends the solution (see ConclusionDescription).
std::string ConclusionSentence(const TWorkedSolution& S) {
    switch (S.Outcome) {
    case TOutcome::Reduced:
        return "This is the reduced row echelon form of A.";
    case TOutcome::Inverted:
        return "The left part is I, so the right part is the inverse of A.";
    case TOutcome::Singular:
        return "Column " + std::to_string(MissingPivotColumn(S) + 1) +
               " of A has no pivot: A is singular and has no inverse.";
    case TOutcome::Unique:
        return "Every column of A has a pivot and no row reads 0 = b with b not 0: the "
               "solution is unique (the right part).";
    case TOutcome::Infinite:
        return "A column of A has no pivot and no row reads 0 = b with b not 0: there are "
               "infinitely many solutions.";
    case TOutcome::None:
        return "A row reads 0 = b with b not 0: there is no solution.";
    case TOutcome::Determinant: {
        const TFractionMatrix& Last = S.MatrixAfter(int(S.Steps.size()) - 1);
        // With the diagonal 2, -3 and one swap the sentence lists "2, minus 3", then names the
        // changed sign and ends in 6: S.Determinant already includes the sign of the swaps, so
        // nothing is multiplied here.
        std::string Text = "The determinant is the product of the diagonal, ";
        for (int i = 0; i < Last.Rows; ++i)
            Text += (i > 0 ? ", " : "") + SpokenNumber(Last.At(i, i));
        if (S.Swaps == 1) Text += ", with its sign changed for the one swap";
        if (S.Swaps > 1)
            Text += ", times minus 1 for each of the " + std::to_string(S.Swaps) + " swaps";
        return Text + ": " + SpokenNumber(S.Determinant) + ".";
    }
    }
    return {};
}

std::string SpokenRow(const TWorkedSolution& S, const TFractionMatrix& M, int Row) {
    std::string Text;
    // Without augmented columns Bar equals M.Cols, which c does not reach, so no bar is spoken. A
    // row 1 0 | 5 becomes "1, 0, bar, 5".
    const int Bar = M.Cols - S.AugmentedCols;
    for (int c = 0; c < M.Cols; ++c) {
        if (c > 0) Text += ", ";
        if (c == Bar && c > 0) Text += "bar, ";
        Text += SpokenNumber(M.At(Row, c));
    }
    return Text;
}

std::string SpokenOperation(const TRowOperation& Op) {
    const std::string Row = "row " + std::to_string(Op.Row + 1);
    const std::string Other = "row " + std::to_string(Op.Other + 1);
    const std::string Factor = Magnitude(Op.Factor);
    switch (Op.Kind) {
    case TOperationKind::Swap:
        return "swap rows " + std::to_string(Op.Row + 1) + " and " + std::to_string(Op.Other + 1);
    case TOperationKind::Scale:
        return "multiply " + Row + " by " + SpokenNumber(Op.Factor);
    case TOperationKind::AddMultiple: {
        // The sign of an addition chooses between "subtract" and "add", so only the size is
        // spoken: factor -3 gives "subtract 3 times row 1 from row 2", factor -1 "subtract row 1
        // from row 2". A scaling speaks its sign with the number.
        const std::string Multiple = Factor == "1" ? Other : Factor + " times " + Other;
        return IsNegative(Op.Factor) ? "subtract " + Multiple + " from " + Row
                                     : "add " + Multiple + " to " + Row;
    }
    }
    return {};
}

// Markdown: a fenced block with right-aligned columns and a bar.
std::string MatrixMarkdown(const TFractionMatrix& M, int AugmentedCols, bool Shorten = false) {
    // Both the measuring pass and the writing pass go through Cell, so the widths belong to the
    // text that is shown, shortened or not.
    const auto Cell = [&](int r, int c) { return Shorten ? ShortNumber(M.At(r, c)) : M.At(r, c); };
    // Widths in characters: "…" is one, three bytes.
    const auto Width = [](const std::string& Text) {
        return size_t(std::count_if(Text.begin(), Text.end(), [](char C) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cast
            // keeps the mask independent of whether char is signed.
            return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
        }));
    };
    std::vector<size_t> Widths(size_t(M.Cols), 0);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            Widths[size_t(c)] = std::max(Widths[size_t(c)], Width(Cell(r, c)));
    const int Bar = M.Cols - AugmentedCols;
    std::string Text = "```\n";
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c) {
            if (c > 0) Text += c == Bar ? " | " : "  ";
            const std::string Shown = Cell(r, c);
            // A column's width is the largest of its cells, so the difference is not negative. In
            // a column with "1" and "-1/2" the width is 4 and "1" gets three spaces.
            Text += std::string(Widths[size_t(c)] - Width(Shown), ' ') + Shown;
        }
        Text += '\n';
    }
    return Text + "```\n";
}

// det A as the signed product of the diagonal of the last matrix, ending
// "= VALUE".
std::string DiagonalProductUnicode(const TWorkedSolution& S) {
    const TFractionMatrix& Last = S.MatrixAfter(int(S.Steps.size()) - 1);
    std::string Text = "det A = ";
    // The sign of the swaps stays an unevaluated power, so the reader can see where it comes from.
    // The diagonal 2, -3 after one swap gives (−1)¹ · 2 · (-3) = 6.
    if (S.Swaps > 0) Text += "(\u22121)" + Superscript(S.Swaps) + " \u00B7 ";
    for (int i = 0; i < Last.Rows; ++i) {
        if (i > 0) Text += " \u00B7 ";
        Text += PlainFactor(Last.At(i, i));
    }
    return Text + " = " + S.Determinant;
}

// The same as aligned lines of about LineDigits digits each.
std::string DiagonalProductLatex(const TWorkedSolution& S, bool Shorten) {
    constexpr size_t LineDigits = 60;
    const TFractionMatrix& Last = S.MatrixAfter(int(S.Steps.size()) - 1);
    std::string Text = "\\begin{align*}\n\\det A &= ";
    if (S.Swaps > 0) Text += "(-1)^{" + std::to_string(S.Swaps) + "} \\cdot ";
    size_t Digits = 0;
    for (int i = 0; i < Last.Rows; ++i) {
        // A line is broken only once it has passed the limit, so it may overrun by one factor.
        // With factors of 40 characters the second still fits after 40, and the third starts a new
        // line after 80.
        if (i > 0) Text += Digits > LineDigits ? " \\\\\n&\\quad \\cdot " : " \\cdot ";
        if (Digits > LineDigits) Digits = 0;
        Text += LatexFactor(Last.At(i, i), Shorten);
        // The full length is counted even when the factor is written shortened, so the lines break
        // in the same places in both forms.
        Digits += Last.At(i, i).size();
    }
    Text += Digits + S.Determinant.size() > LineDigits ? " \\\\\n&= " : " = ";
    return Text + LatexNumber(S.Determinant, "\\frac", Shorten) + "\n\\end{align*}\n";
}

// Declared here because CofactorLatex needs it before its definition; the unnamed namespaces of
// one source file are the same namespace, so both name one function.
std::string MatrixLatexShortened(const TFractionMatrix& M, int AugmentedCols, int PivotRow,
                                 int PivotCol, bool Shorten);

// Writes three steps of one sum: the entries times their minors as determinants, the entries times
// the minors' values, and the value. E.Terms has to start with column 0, since that term opens the
// first line with "\det A".
std::string CofactorLatex(const TCofactorExpansion& E, bool Shorten) {
    std::string Text = "\\noindent Cofactor expansion along the first row:\n\\begin{align*}\n";
    for (const TCofactorTerm& T : E.Terms) {
        Text += T.Col == 0 ? "\\det A &= " : "\\\\\n&\\quad ";
        // Cofactor signs alternate from plus at column 0. They are written apart from the entry's
        // own sign, so an entry -2 in column 1 reads as minus (-2).
        Text += T.Col % 2 == 0 ? (T.Col == 0 ? "" : "+ ") : "- ";
        std::string Body = MatrixLatexShortened(T.Minor, 0, -1, -1, Shorten);
        // The minor as a determinant: bars instead of brackets.
        Body.replace(0, std::string("\\left[").size(), "\\left|");
        // This relies on MatrixLatexShortened ending exactly with its closing bracket; a newline
        // after it would make this cut the wrong characters.
        Body.replace(Body.size() - std::string("\\right]").size(), std::string::npos, "\\right|");
        Text += LatexFactor(T.Entry, Shorten) + " " + Body;
    }
    Text += "\\\\\n&= ";
    for (const TCofactorTerm& T : E.Terms) {
        if (T.Col > 0) Text += T.Col % 2 == 0 ? " + " : " - ";
        Text +=
            LatexFactor(T.Entry, Shorten) + " \\cdot " + LatexFactor(T.MinorDeterminant, Shorten);
    }
    return Text + "\\\\\n&= " + LatexNumber(E.Value, "\\frac", Shorten) + "\n\\end{align*}\n";
}

// Text, Sum and Values hold the minors, the formula and the numbers. For [1 2 / 3 4] they end in
// 1·det M₁₁ − 2·det M₁₂, then 1·4 − 2·3, then -2.
std::string CofactorMarkdown(const TCofactorExpansion& E) {
    std::string Text = "Cofactor expansion along the first row:\n\n";
    std::string Sum = "det A = ";
    for (const TCofactorTerm& T : E.Terms) {
        const std::string Name = "M" + Subscript(1) + Subscript(T.Col + 1);
        if (T.Col > 0) Sum += T.Col % 2 == 0 ? " + " : " \u2212 ";
        Sum += PlainFactor(T.Entry) + "\u00B7det " + Name;
        Text += Name;
        Text += ", without row 1 and column " + std::to_string(T.Col + 1) + ", det " + Name + " = ";
        Text += T.MinorDeterminant + ":\n\n";
        Text += MatrixMarkdown(T.Minor, 0) + "\n";
    }
    std::string Values = "= ";
    for (const TCofactorTerm& T : E.Terms) {
        if (T.Col > 0) Values += T.Col % 2 == 0 ? " + " : " \u2212 ";
        Values += PlainFactor(T.Entry) + "\u00B7" + PlainFactor(T.MinorDeterminant);
    }
    // A backslash ends a line without ending the paragraph.
    return Text + Sum + "\\\n" + Values + "\\\n= " + E.Value + "\n";
}

// The operations of Stage (none for the start) and the matrix after them,
// the pivot boxed; Shorten as for MaxWorkedBytes.
std::string StageLatex(const TWorkedSolution& S, const TStage& Stage, bool Shorten = false) {
    if (Stage.Count == 0)
        return "\\begin{align*}\n&" +
               MatrixLatexShortened(S.Start, S.AugmentedCols, -1, -1, Shorten) +
               "\n\\end{align*}\n";
    // A stage shows only the matrix after its last step. The pivot in the heading can be taken
    // from that step too, because all steps of a stage share it.
    const TStep& Last = S.Steps[size_t(Stage.First + Stage.Count - 1)];
    std::string Text = "\\noindent Pivot in row " + std::to_string(Last.PivotRow + 1) +
                       ", column " + std::to_string(Last.PivotCol + 1) + ":";
    for (int i = Stage.First; i < Stage.First + Stage.Count; ++i)
        Text += (i == Stage.First ? " $" : ", \\quad $") +
                Worded(S.Steps[size_t(i)].Operation, LatexNotation, Shorten) + "$";
    return Text + "\n\\begin{align*}\n&" +
           MatrixLatexShortened(Last.After, S.AugmentedCols, Last.PivotRow, Last.PivotCol,
                                Shorten) +
           "\n\\end{align*}\n";
}

std::string StageMarkdown(const TWorkedSolution& S, const TStage& Stage, bool Shorten = false) {
    // The start is written in full even when Shorten is set.
    if (Stage.Count == 0) return "Start:\n\n" + MatrixMarkdown(S.Start, S.AugmentedCols);
    const TStep& Last = S.Steps[size_t(Stage.First + Stage.Count - 1)];
    std::string Text = "**Pivot in row " + std::to_string(Last.PivotRow + 1) + ", column " +
                       std::to_string(Last.PivotCol + 1) + ":** ";
    for (int i = Stage.First; i < Stage.First + Stage.Count; ++i)
        Text += (i == Stage.First ? "" : ", ") +
                Worded(S.Steps[size_t(i)].Operation, UnicodeNotation, Shorten);
    return Text + "\n\n" + MatrixMarkdown(Last.After, S.AugmentedCols, Shorten);
}

} // namespace

std::string Subscript(int N) {
    static const TDigitForms Forms = {"\u2080", "\u2081", "\u2082", "\u2083", "\u2084",
                                      "\u2085", "\u2086", "\u2087", "\u2088", "\u2089"};
    return InDigitForms(N, Forms);
}

// Shorten keeps its default false in this and the next three functions, so a single operation is
// written with all its digits.
std::string OperationText(const TRowOperation& Operation) {
    return Worded(Operation, AsciiNotation);
}

std::string OperationLatex(const TRowOperation& Operation) {
    return Worded(Operation, LatexNotation);
}

std::string OperationCourseText(const TRowOperation& Operation) {
    return Worded(Operation, CourseNotation);
}

std::string OperationUnicode(const TRowOperation& Operation) {
    return Worded(Operation, UnicodeNotation);
}

// A pivot position outside the matrix, such as -1, -1, boxes nothing.
std::string MatrixLatex(const TFractionMatrix& M, int AugmentedCols, int PivotRow, int PivotCol) {
    return MatrixLatexShortened(M, AugmentedCols, PivotRow, PivotCol, false);
}

namespace {

std::string MatrixLatexShortened(const TFractionMatrix& M, int AugmentedCols, int PivotRow,
                                 int PivotCol, bool Shorten) {
    // Three columns of which one is augmented give "rr|r". AugmentedCols must not exceed M.Cols,
    // or the string length would wrap to a huge number.
    std::string Alignment(size_t(M.Cols - AugmentedCols), 'r');
    if (AugmentedCols > 0) Alignment += "|" + std::string(size_t(AugmentedCols), 'r');
    std::string Text = "\\left[\\begin{array}{" + Alignment + "}\n";
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c) {
            if (c > 0) Text += " & ";
            const std::string Cell = LatexNumber(M.At(r, c), "\\frac", Shorten);
            Text += r == PivotRow && c == PivotCol ? "\\boxed{" + Cell + "}" : Cell;
        }
        Text += r + 1 < M.Rows ? " \\\\\n" : "\n";
    }
    // No newline at the end: the callers add their own, and CofactorLatex replaces the closing
    // bracket by position.
    return Text + "\\end{array}\\right]";
}

// The note that heads a shortened LaTeX or Markdown form.
const char* const ShortenedNote =
    "Numbers of more than 24 digits in the intermediate matrices and operations are "
    "shortened to their first and last 8 digits and their digit count; the start and the "
    "result are in full.";
// The note of a LaTeX form that TeX could not hold otherwise (see
// MaxLatexDisplayBytes).
const char* const AllShortenedNote =
    "Numbers of more than 24 digits are shortened to their first and last 8 digits and "
    "their digit count everywhere, the start and the result too: in full, a matrix would "
    "be more than TeX can hold. The text form has every digit.";

} // namespace

std::vector<TStage> Stages(const TWorkedSolution& Solution) {
    std::vector<TStage> All;
    for (int i = 0; i < int(Solution.Steps.size()); ++i) {
        const TStep& Step = Solution.Steps[size_t(i)];
        // Only the step just before is compared, so a stage is an unbroken run. Pivots (0, 0), (0,
        // 0), (1, 1) give the stages {0, 2} and {2, 1}; a solution without steps gives none. Each
        // step falls into exactly one stage.
        const bool Same = i > 0 && Solution.Steps[size_t(i - 1)].PivotRow == Step.PivotRow &&
                          Solution.Steps[size_t(i - 1)].PivotCol == Step.PivotCol;
        if (Same)
            ++All.back().Count;
        else
            All.push_back({i, 1});
    }
    return All;
}

std::string StepDescription(const TWorkedSolution& Solution, int Index) {
    const TFractionMatrix& M = Solution.MatrixAfter(Index);
    if (Index < 0) {
        std::string Text = TaskTitle(Solution, false) + ". Start: " + std::to_string(M.Rows) +
                           " rows, " + std::to_string(M.Cols) + " columns.";
        for (int r = 0; r < M.Rows; ++r)
            Text += " Row " + std::to_string(r + 1) + ": " + SpokenRow(Solution, M, r) + ".";
        return Text;
    }
    const TStep& Step = Solution.Steps[size_t(Index)];
    const TRowOperation& Op = Step.Operation;
    std::string Text =
        "Step " + std::to_string(Index + 1) + " of " + std::to_string(Solution.Steps.size()) +
        ", pivot in row " + std::to_string(Step.PivotRow + 1) + ", column " +
        std::to_string(Step.PivotCol + 1) + ": " + SpokenOperation(Op) + ". Row " +
        std::to_string(Op.Row + 1) + " is now " + SpokenRow(Solution, M, Op.Row) + ".";
    // A swap changes a second row, so that one is read out too; the other operations leave
    // Op.Other as it was.
    if (Op.Kind == TOperationKind::Swap)
        Text += " Row " + std::to_string(Op.Other + 1) + " is now " +
                SpokenRow(Solution, M, Op.Other) + ".";
    return Text;
}

std::string ConclusionDescription(const TWorkedSolution& Solution) {
    return ConclusionSentence(Solution);
}

std::string ConclusionText(const TWorkedSolution& Solution) {
    switch (Solution.Outcome) {
    case TOutcome::Reduced:
    case TOutcome::Inverted:
        // Here the last matrix is itself the answer, so there is no closing word, and WorkedText
        // adds nothing after it.
        return {};
    case TOutcome::Singular:
        return "singular";
    case TOutcome::Unique:
        return "unique";
    case TOutcome::Infinite:
        return "infinite";
    case TOutcome::None:
        return "none";
    case TOutcome::Determinant:
        return "det = " + Solution.Determinant;
    }
    return {};
}

std::string StepText(const TWorkedSolution& Solution, int Index) {
    if (Index < 0) return "start\n" + PlainText(Solution.Start);
    const TStep& Step = Solution.Steps[size_t(Index)];
    return OperationText(Step.Operation) + "\n" + PlainText(Step.After);
}

std::string StepLatex(const TWorkedSolution& Solution, int Index) {
    // One step is written as a stage of length 1, and the start as one of length 0, so single
    // steps and whole solutions share their layout.
    const TStage Stage = Index < 0 ? TStage{0, 0} : TStage{Index, 1};
    std::string Text = StageLatex(Solution, Stage);
    if (Text.size() <= MaxLatexDisplayBytes) return Text;
    // The whole display is cut, the start and a result included, because here the limit is on the
    // display itself and not on the length of a solution.
    return "\\noindent " + std::string(AllShortenedNote) + "\n" + StageLatex(Solution, Stage, true);
}

std::string StepMarkdown(const TWorkedSolution& Solution, int Index) {
    return Index < 0 ? StageMarkdown(Solution, {0, 0}) : StageMarkdown(Solution, {Index, 1});
}

std::string WorkedText(const TWorkedSolution& Solution) {
    // Appended piece by piece: a 20 x 20 inverse of long decimals is tens of
    // megabytes.
    std::string Text = StepText(Solution, -1);
    for (int i = 0; i < int(Solution.Steps.size()); ++i) {
        Text += '\n';
        Text += StepText(Solution, i);
    }
    const std::string Conclusion = ConclusionText(Solution);
    if (!Conclusion.empty()) {
        Text += '\n';
        Text += Conclusion;
        Text += '\n';
    }
    return Text;
}

namespace {

// Which numbers a LaTeX form shortens: none; those of the intermediate
// stages (past MaxWorkedBytes); or all, when a display would pass
// MaxLatexDisplayBytes otherwise.
enum class TShortened { None, Intermediate, All };

// The LaTeX form, and in Largest the size of its largest display (a stage
// with its operations, or a determinant's product or expansion).
std::string WorkedLatexForm(const TWorkedSolution& Solution, TShortened How, size_t& Largest) {
    const bool All = How == TShortened::All;
    std::string Text = "\\noindent " + TaskTitle(Solution, true) + ".\n";
    if (How != TShortened::None)
        Text += "\\noindent " + std::string(All ? AllShortenedNote : ShortenedNote) + "\n";
    // Reset on each call, because WorkedLatex passes the same variable to one build after another.
    Largest = 0;
    // Only displays go through Add. The title, the note and the closing sentence are ordinary text
    // and do not count towards Largest.
    const auto Add = [&](const std::string& Display) {
        Largest = std::max(Largest, Display.size());
        Text += Display;
    };
    Add(StageLatex(Solution, {0, 0}, All));
    // The function needs its qualified name here: the local variable Stages hides it from its own
    // initializer onwards.
    const std::vector<TStage> Stages = tessarin::Stages(Solution);
    // The last stage holds the result, so Intermediate leaves it whole: of three stages the first
    // two are shortened. All shortens every one.
    for (size_t i = 0; i < Stages.size(); ++i)
        Add(StageLatex(Solution, Stages[i],
                       All || (How == TShortened::Intermediate && i + 1 < Stages.size())));
    if (Solution.Outcome == TOutcome::Determinant) {
        Add(DiagonalProductLatex(Solution, All));
        if (Solution.Cofactors) Add(CofactorLatex(*Solution.Cofactors, All));
    } else {
        Text += "\\noindent " + ConclusionSentence(Solution) + "\n";
    }
    return Text;
}

// Unlike the LaTeX form this has no level that shortens everything: the start, the last stage, the
// determinant's product and the cofactors keep their digits.
std::string WorkedMarkdownForm(const TWorkedSolution& Solution, bool Shorten) {
    std::string Text = "**" + TaskTitle(Solution, false) + "**\n\n";
    if (Shorten) Text += std::string(ShortenedNote) + "\n\n";
    Text += StepMarkdown(Solution, -1);
    const std::vector<TStage> All = Stages(Solution);
    for (size_t i = 0; i < All.size(); ++i) {
        Text += '\n';
        Text += StageMarkdown(Solution, All[i], Shorten && i + 1 < All.size());
    }
    if (Solution.Outcome == TOutcome::Determinant) {
        Text += "\n" + DiagonalProductUnicode(Solution) + "\n";
        if (Solution.Cofactors) Text += "\n" + CofactorMarkdown(*Solution.Cofactors);
    } else {
        Text += "\n" + ConclusionSentence(Solution) + "\n";
    }
    return Text;
}

} // namespace

std::string WorkedLatex(const TWorkedSolution& Solution) {
    size_t Largest = 0;
    std::string Text = WorkedLatexForm(Solution, TShortened::None, Largest);
    // Two separate limits: a short text may still hold one display that is too large, and a long
    // one may consist of small displays.
    if (Text.size() <= MaxWorkedBytes && Largest <= MaxLatexDisplayBytes) return Text;
    Text = WorkedLatexForm(Solution, TShortened::Intermediate, Largest);
    // The intermediate form keeps the start, the last stage and the closing product whole, so one
    // of them can still be too large; then everything is shortened, and that form is returned
    // without another test.
    if (Largest <= MaxLatexDisplayBytes) return Text;
    return WorkedLatexForm(Solution, TShortened::All, Largest);
}

std::string WorkedMarkdown(const TWorkedSolution& Solution) {
    std::string Text = WorkedMarkdownForm(Solution, false);
    return Text.size() <= MaxWorkedBytes ? Text : WorkedMarkdownForm(Solution, true);
}

namespace {

// The start and the stages, each but the last shortened when Shorten.
std::string StagesLatexForm(const TWorkedSolution& Solution, bool Shorten) {
    // The start goes through StepLatex, which applies the display limit to it on its own, whatever
    // Shorten says.
    std::string Text = StepLatex(Solution, -1);
    const std::vector<TStage> All = Stages(Solution);
    for (size_t i = 0; i < All.size(); ++i)
        Text += StageLatex(Solution, All[i], Shorten && i + 1 < All.size());
    return Text;
}

std::string StagesMarkdownForm(const TWorkedSolution& Solution, bool Shorten) {
    std::string Text = StepMarkdown(Solution, -1);
    const std::vector<TStage> All = Stages(Solution);
    for (size_t i = 0; i < All.size(); ++i) {
        Text += '\n';
        Text += StageMarkdown(Solution, All[i], Shorten && i + 1 < All.size());
    }
    return Text;
}

} // namespace

std::string StagesLatex(const TWorkedSolution& Solution) {
    std::string Text = StagesLatexForm(Solution, false);
    // The test is on the joined length of the start and the stages; the note is added only to the
    // second, shortened build.
    if (Text.size() <= MaxWorkedBytes) return Text;
    return "\\noindent " + std::string(ShortenedNote) + "\n" + StagesLatexForm(Solution, true);
}

std::string StagesMarkdown(const TWorkedSolution& Solution) {
    std::string Text = StagesMarkdownForm(Solution, false);
    if (Text.size() <= MaxWorkedBytes) return Text;
    return std::string(ShortenedNote) + "\n\n" + StagesMarkdownForm(Solution, true);
}

} // namespace tessarin
