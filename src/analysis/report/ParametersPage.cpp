/*
 * Answers questions about a matrix whose entries are functions of parameters. FillParameters reads
 * the texts into one TParametricMatrix, adds the generic answers, and with exactly one parameter
 * goes on to the cases, where the matrix is reduced afresh at each candidate value. Case sentences
 * are built in TSentence, which grows the shown, copied and LaTeX forms side by side, while
 * formulas start from one plain text that is turned into the other two. The page input lists its
 * texts column by column and TParametricMatrix takes them row by row, so they are reordered on the
 * way.
 */
#include "analysis/report/ParametersPage.h"

#include "analysis/ClosedFormText.h"
#include "analysis/report/ReportItems.h"
#include "exact/ExactLatex.h"
#include "exact/Parametric.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

namespace {

// The three writings of a case sentence: shown, copied, LaTeX.
struct TSentence {
    std::string Shown, Plain, Latex;
    // For words that read the same in all three forms; a value goes through AddValue instead.
    void Add(const std::string& Text) {
        Shown += Text;
        Plain += Text;
        Latex += Text;
    }
    void AddValue(const std::string& K, const char* Relation, const TExactNumber& Value) {
        // Compared as a string_view because == on two char pointers would compare addresses. Any
        // Relation other than "=" is written as "not equal".
        const bool Equal = std::string_view(Relation) == "=";
        Shown += K + (Equal ? " = " : " \u2260 ") + UnicodeNumberText(Value.Text());
        Plain += K + (Equal ? " = " : " != ") + Value.Text();
        Latex += "$" + K + (Equal ? " = " : " \\neq ") + ExactLatex(Value) + "$";
    }
};

TReportItem SentenceItem(const std::string& Name, const std::string& Title, const TSentence& S) {
    TReportItem Item = TextItem(Name, Title, S.Shown, S.Plain);
    // TextItem sets just the shown and copied forms. The LaTeX is a sentence with its formulas
    // between dollar signs, and Prose lets the window wrap it.
    Item.Latex = S.Latex;
    Item.Prose = true;
    return Item;
}

// LaTeX of a rational function's text: implicit products, braced powers.
std::string LatexParametricText(const std::string& Text) {
    std::string Out;
    for (size_t k = 0; k < Text.size(); ++k) {
        const char C = Text[k];
        if (C == '*') {
            Out += ' ';
        } else if (C == '^') {
            // The whole run of digits goes into the braces, as LaTeX would raise just the first
            // one otherwise: "k^12*a" gives "k^{12} a". k is left on the last digit for the loop
            // to step past.
            size_t End = k + 1;
            while (End < Text.size() && std::isdigit(static_cast<unsigned char>(Text[End])))
                ++End;
            Out += "^{" + Text.substr(k + 1, End - k - 1) + "}";
            k = End - 1;
        } else {
            Out += C;
        }
    }
    return Out;
}

TReportItem FunctionItem(const std::string& Name, const std::string& Title,
                         const std::string& Text) {
    TReportItem Item = TextItem(Name, Title, UnicodeParametricText(Text), Text);
    Item.Latex = LatexParametricText(Text);
    return Item;
}

TReportItem ParametricMatrixItem(const std::string& Name, const std::string& Title,
                                 const TParametricMatrix& M) {
    // M is captured by reference, which holds because FormsMatrixItem calls the function for each
    // cell before it returns.
    return FormsMatrixItem(Name, Title, M.Rows(), M.Cols(), [&M](int r, int c) {
        std::string Text = M.Text(r, c);
        std::string Shown = UnicodeParametricText(Text);
        std::string Latex = LatexParametricText(Text);
        return TCellForms{std::move(Text), std::move(Shown), std::move(Latex)};
    });
}

// det(x I - A) from its coefficients, highest degree first.
std::string CharacteristicText(const std::vector<TRationalFunction>& Coefficients) {
    std::string Out;
    // The list must hold at least one coefficient, as N is its size less one. Coefficients 1, -2*k
    // and k^2-1 have N = 2 and give "x^2", then "-2*k*x", then "+k^2-1", so "x^2-2*k*x+k^2-1".
    const size_t N = Coefficients.size() - 1;
    for (size_t k = 0; k <= N; ++k) {
        if (Coefficients[k].IsZero()) continue;
        const std::string C = Coefficients[k].Text();
        const size_t Degree = N - k;
        // A sum multiplies x in parentheses: (k^2-1)*x.
        const bool Sum = Degree > 0 && C.find_first_of("+-/", 1) != std::string::npos;
        // A coefficient's own leading minus serves as the sign between terms, unless the
        // coefficient is a sum: that one goes in parentheses and needs a plus before them, as in
        // "+(-k+1)*x". The search for a sum starts at position 1 so that a leading minus alone
        // does not count.
        if (!Out.empty() && (Sum || C[0] != '-')) Out += '+';
        if (Degree == 0) {
            Out += C;
            continue;
        }
        // A coefficient of 1 or -1 is not written before x, just its sign. The constant term has
        // left the loop body by now, so a constant 1 is still written.
        if (C == "-1") {
            Out += '-';
        } else if (Sum) {
            Out.append("(").append(C).append(")*");
        } else if (C != "1") {
            Out.append(C).append("*");
        }
        Out += 'x';
        if (Degree > 1) Out.append("^").append(std::to_string(Degree));
    }
    // Zero coefficients are skipped, so a list of nothing but zeros would leave the text empty.
    return Out.empty() ? "0" : Out;
}

// The answer at one value: its words, or empty where the matrix is not
// defined there.
using TAnswerAt = std::function<std::optional<std::string>(const TExactNumber&)>;

// "for k ≠ a and k ≠ b: G; for k = a: X; for k = b: Y", or "G for every k"
// when no real value is exceptional. Values are the candidates; a value
// whose answer is the generic one is left out.
TSentence CasesSentence(const std::string& K, const std::vector<TExactNumber>& Values,
                        const std::string& Generic, const TAnswerAt& At,
                        const std::function<void()>& Poll) {
    // First the candidates are narrowed to those whose answer differs from Generic, then the
    // sentence is written from that list. For [k 1 / 1 k] the generic answer is "rank 2"; the
    // values -1 and 1 both give "rank 1", so both stay and are named twice, once as excluded and
    // once with their answer.
    std::vector<std::pair<TExactNumber, std::string>> Cases;
    for (const TExactNumber& Value : Values) {
        if (!Value.IsReal()) continue;
        // Each answer is an exact computation of its own, so the job can be stopped between two
        // values.
        Poll();
        const std::optional<std::string> Answer = At(Value);
        // A value where the matrix is undefined counts as a case too, since this text differs from
        // the generic answers passed in.
        const std::string Text = Answer ? *Answer : "not defined (an entry divides by 0)";
        if (Text != Generic) Cases.emplace_back(Value, Text);
    }
    TSentence S;
    if (Cases.empty()) {
        S.Add(Generic + " for every " + K + ".");
        return S;
    }
    // The exclusions are joined by "and" because the generic answer needs all of them to hold at
    // once.
    S.Add("for ");
    for (size_t n = 0; n < Cases.size(); ++n) {
        if (n > 0) S.Add(" and ");
        S.AddValue(K, "!=", Cases[n].first);
    }
    S.Add(": " + Generic);
    for (const auto& [Value, Text] : Cases) {
        S.Add("; for ");
        S.AddValue(K, "=", Value);
        S.Add(": " + Text);
    }
    S.Add(".");
    return S;
}

TSentence RankCases(const TParametricMatrix& M, const std::function<void()>& Poll) {
    // CasesSentence compares whole texts, so the generic answer and the one made at a value below
    // must be worded alike; otherwise ordinary values would be listed as exceptions.
    const std::string Generic = "rank " + std::to_string(M.Rank());
    return CasesSentence(
        M.Parameters(), TParametricMatrix::CaseValues({M}), Generic,
        [&](const TExactNumber& Value) -> std::optional<std::string> {
            const std::optional<TEchelonAt> R = M.ReducedRowEchelonAt(Value);
            if (!R) return std::nullopt;
            // The rank at a value is the number of pivot columns of the matrix reduced there.
            return "rank " + std::to_string(R->PivotCols.size());
        },
        Poll);
}

TSentence InverseCases(const TParametricMatrix& M, const std::function<void()>& Poll) {
    const std::string& K = M.Parameters();
    TSentence S;
    // M must be square. Without a generic inverse no value can give one, so there are no cases to
    // look for.
    if (!M.Inverse()) {
        S.Add("A is singular for every " + K + ".");
        return S;
    }
    // Candidates fall into three groups: undefined, where an entry divides by 0; singular, with
    // fewer pivots than rows; and the rest, which agree with the generic answer and are not
    // mentioned.
    std::vector<TExactNumber> Singular, Undefined;
    for (const TExactNumber& Value : TParametricMatrix::CaseValues({M})) {
        if (!Value.IsReal()) continue;
        Poll();
        const std::optional<TEchelonAt> R = M.ReducedRowEchelonAt(Value);
        if (!R)
            Undefined.push_back(Value);
        else if (int(R->PivotCols.size()) < M.Rows())
            Singular.push_back(Value);
    }
    // With 0 singular and 1 undefined the sentence is "A is invertible unless k = 0; at k = 1 an
    // entry divides by 0." With 1 undefined and nothing singular it is "A is invertible for every
    // k where it is defined; at k = 1 an entry divides by 0."
    if (Singular.empty()) {
        S.Add("A is invertible for every " + K);
    } else {
        S.Add("A is invertible unless ");
        for (size_t n = 0; n < Singular.size(); ++n) {
            // The last value is joined by "or", those before it by commas: three values read "k =
            // a, k = b or k = c".
            if (n > 0) S.Add(n + 1 < Singular.size() ? ", " : " or ");
            S.AddValue(K, "=", Singular[n]);
        }
    }
    if (!Undefined.empty()) {
        S.Add(Singular.empty() ? " where it is defined; at " : "; at ");
        for (size_t n = 0; n < Undefined.size(); ++n) {
            if (n > 0) S.Add(n + 1 < Undefined.size() ? ", " : " and ");
            S.AddValue(K, "=", Undefined[n]);
        }
        S.Add(" an entry divides by 0");
    }
    S.Add(".");
    return S;
}

// How many solutions A X = B has, from the ranks of A (N columns) and [A | B].
std::string SolutionCount(size_t RankA, size_t RankAugmented, int N) {
    // A column of B that raises the rank cannot be reached by A's columns. With N = 2, ranks 1 and
    // 2 mean no solution, 2 and 2 one solution, and 1 and 1 infinitely many, as an unknown stays
    // free.
    if (RankA < RankAugmented) return "no solution";
    return int(RankA) == N ? "one solution" : "infinitely many solutions";
}

TSentence SolveCases(const TParametricMatrix& A, const TParametricMatrix& Augmented,
                     const std::function<void()>& Poll) {
    const int N = A.Cols();
    const std::string Generic = SolutionCount(size_t(A.Rank()), size_t(Augmented.Rank()), N);
    // Candidates are taken from both matrices, because the rank of [A | B] can drop at a value
    // where A's does not, and either change can alter the count.
    return CasesSentence(
        A.Parameters(), TParametricMatrix::CaseValues({A, Augmented}), Generic,
        [&](const TExactNumber& Value) -> std::optional<std::string> {
            const std::optional<TEchelonAt> RA = A.ReducedRowEchelonAt(Value);
            const std::optional<TEchelonAt> R = Augmented.ReducedRowEchelonAt(Value);
            if (!RA || !R) return std::nullopt;
            return SolutionCount(RA->PivotCols.size(), R->PivotCols.size(), N);
        },
        Poll);
}

// [A | B] for B the memory register, when it has A's rows and is not all 0
// (the register's state before anything is stored in it).
std::optional<TParametricMatrix> WithRightSide(const TParametricMatrix& A, const TPageInput& In) {
    // The null test must come first, as the row count is read through the same optional.
    if (!In.Memory || In.Memory->M.FRows != A.Rows()) return std::nullopt;
    const TExactCells& B = *In.Memory;
    if (std::ranges::all_of(B.Texts, [](const std::string& Text) { return Text == "0"; }))
        return std::nullopt;
    // The combined matrix is built row by row: the entries of A's row r, then those of B's.
    // B.Texts lies column by column, so row r of column c is at c * rows + r.
    std::vector<std::string> Texts;
    for (int r = 0; r < A.Rows(); ++r) {
        for (int c = 0; c < A.Cols(); ++c)
            Texts.push_back(A.Text(r, c));
        for (int c = 0; c < B.M.FCols; ++c)
            Texts.push_back(B.Texts[size_t(c) * size_t(B.M.FRows) + size_t(r)]);
    }
    return TParametricMatrix::OfTexts(A.Rows(), A.Cols() + B.M.FCols, Texts);
}

// The parameter texts row by row, as TParametricMatrix takes them.
std::vector<std::string> ByRows(const TPageInput& In) {
    // ParameterTexts must hold Rows * Cols texts, column by column. In a 2 by 3 grid the entry in
    // the first row and second column moves from index 2 to index 1.
    const int Rows = In.Grid.M.FRows, Cols = In.Grid.M.FCols;
    std::vector<std::string> Texts(size_t(Rows) * size_t(Cols));
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r)
            Texts[size_t(r) * size_t(Cols) + size_t(c)] =
                In.ParameterTexts[size_t(c) * size_t(Rows) + size_t(r)];
    return Texts;
}

TReportItem ProseItem(const std::string& Name, const std::string& Title, const std::string& Text) {
    TReportItem Item = TextItem(Name, Title, Text);
    Item.Prose = true;
    return Item;
}

} // namespace

std::string UnicodeParametricText(std::string_view Text) {
    std::string Out;
    static const char* const Superscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                               "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    // The cast is needed because isdigit is undefined for a negative char.
    const auto IsDigit = [](char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; };
    for (size_t k = 0; k < Text.size(); ++k) {
        const char C = Text[k];
        if (C == '-') {
            Out += "\u2212";
        } else if (C == '^') {
            // The caret itself is dropped and each digit of the exponent is raised, so "k^12"
            // becomes k¹².
            while (k + 1 < Text.size() && IsDigit(Text[k + 1]))
                Out += Superscripts[Text[++k] - '0'];
        } else if (C == '*') {
            // 2*k and (k-1)*(k+1) read as products without a sign.
            const bool Before = k > 0 && (IsDigit(Text[k - 1]) || Text[k - 1] == ')');
            const bool After =
                k + 1 < Text.size() &&
                (std::isalpha(static_cast<unsigned char>(Text[k + 1])) != 0 || Text[k + 1] == '(');
            // The sign goes only between a digit or ")" and a letter or "(". In "2*k*(k-1)" the
            // first product loses it, while the second follows a letter and keeps a dot. Two
            // numbers keep it as well, or "2*3" would read as 23.
            if (!(Before && After)) Out += "\u00B7";
        } else {
            Out += C;
        }
    }
    return Out;
}

void FillParametersOnly(const TPageKind& Kind, const TPageInput& In, TReportPage& Out) {
    std::string First;
    const int Rows = In.Grid.M.FRows;
    // The texts lie column by column, so the first entry is the first in that order. With 2 rows,
    // index 3 is row 2, column 2. The search stops once First is filled.
    for (size_t k = 0; k < In.ParameterTexts.size() && First.empty(); ++k)
        if (HasParameters(In.ParameterTexts[k]))
            First = "row " + std::to_string(int(k) % Rows + 1) + ", column " +
                    std::to_string(int(k) / Rows + 1) + " holds " + In.ParameterTexts[k];
    Out.Items.push_back(ProseItem(
        "ParametersOnly", "Not available for this matrix",
        "The " + Kind.Name + " page takes numbers only, and this matrix holds parameters (" +
            First +
            "). The Parameters page gives the determinant, rank, inverse and characteristic "
            "polynomial for every value of them, and for one parameter the values where "
            "the answers change."));
}

void FillParameters(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out) {
    // Used in two cases: no parameter texts at all, and texts that turn out to name no parameter
    // once they are read.
    const TReportItem None =
        ProseItem("ParametersNone", "No parameters",
                  "No entry holds a parameter. Type one into a cell (k, 2k+1, 1/(k-1)) for the "
                  "answers that hold for every value of it and the values where they change.");
    if (In.ParameterTexts.empty()) {
        Out.Items.push_back(None);
        return;
    }
    // Kept outside the try so that it outlives it; M below refers into it. If the texts cannot be
    // read, the error is the page's one item.
    std::optional<TParametricMatrix> Read;
    try {
        Read = TParametricMatrix::OfTexts(In.Grid.M.FRows, In.Grid.M.FCols, ByRows(In));
    } catch (const EError& E) {
        Out.Items.push_back(ProseItem("ParametersInput", "Input", E.what()));
        return;
    }
    const TParametricMatrix& M = *Read;
    const std::string& Names = M.Parameters();
    if (Names.empty()) {
        Out.Items.push_back(None);
        return;
    }
    std::string Listed;
    for (size_t n = 0; n < Names.size(); ++n)
        Listed += (n == 0 ? "" : n + 1 < Names.size() ? ", " : " and ") + std::string(1, Names[n]);
    Out.Items.push_back(ProseItem(
        "ParametersAbout", "For every value",
        "The entries hold the parameter" + std::string(Names.size() > 1 ? "s " : " ") + Listed +
            ". These answers hold for all values of " + (Names.size() > 1 ? "them" : "it") +
            " but finitely many, where a denominator below vanishes."));
    Out.Items.push_back(ParametricMatrixItem("ParametersInput", "A", M));
    // Determinant, inverse, characteristic polynomial and the invertible cases need a square
    // matrix; rank and A X = B do not.
    const bool Square = M.Rows() == M.Cols();
    if (Square) {
        Poll();
        AddItem(Out, "ParametricDeterminant", "Determinant", [&] {
            const TRationalFunction Det = M.Determinant();
            TReportItem Item = FunctionItem("ParametricDeterminant", "Determinant", Det.Text());
            const std::string Factored = Det.FactoredText();
            // The factored form is added only when it says something new, not when it is the same
            // text or that text in parentheses. For "k^2-1" with "(k-1)*(k+1)" the box and Copy
            // get two lines, the LaTeX one equation.
            if (Factored != Det.Text() && Factored != "(" + Det.Text() + ")") {
                Item.Text += "\n= " + UnicodeParametricText(Factored);
                Item.Copy = Det.Text() + "\n" + Factored;
                Item.Latex =
                    LatexParametricText(Det.Text()) + " = " + LatexParametricText(Factored);
            }
            return Item;
        });
    }
    Poll();
    AddItem(Out, "ParametricRank", "Rank", [&] {
        const std::string Rank = std::to_string(M.Rank());
        return TextItem("ParametricRank", "Rank", Rank, Rank);
    });
    if (Square) {
        Poll();
        AddItem(Out, "ParametricInverse", "Inverse", [&] {
            const std::optional<TParametricMatrix> Inverse = M.Inverse();
            return Inverse ? ParametricMatrixItem("ParametricInverse", "Inverse", *Inverse)
                           : TextItem("ParametricInverse", "Inverse", "singular for every value");
        });
        Poll();
        AddItem(Out, "ParametricCharpoly", "Characteristic polynomial det(xI \u2212 A)", [&] {
            return FunctionItem("ParametricCharpoly", "Characteristic polynomial det(xI \u2212 A)",
                                CharacteristicText(M.CharacteristicPolynomial()));
        });
    }
    // The cases substitute one value for one parameter, so with more of them the page ends here,
    // after the generic answers.
    if (Names.size() > 1) {
        Out.Items.push_back(
            ProseItem("ParametricCases", "Cases", "Case analysis needs exactly one parameter"));
        return;
    }
    Poll();
    AddItem(Out, "RankCases", "Rank by cases",
            [&] { return SentenceItem("RankCases", "Rank by cases", RankCases(M, Poll)); });
    if (Square) {
        Poll();
        AddItem(Out, "InverseCases", "Invertible when", [&] {
            return SentenceItem("InverseCases", "Invertible when", InverseCases(M, Poll));
        });
    }
    Poll();
    AddItem(Out, "SolveCases", "A X = B, B the memory register", [&] {
        // Built inside AddItem, so an error in joining A and B becomes this item's text and the
        // items above stay.
        const std::optional<TParametricMatrix> Augmented = WithRightSide(M, In);
        if (!Augmented)
            return ProseItem("SolveCases", "A X = B",
                             "Store a right-hand side B with as many rows as A in the memory "
                             "register for the cases of A X = B.");
        return SentenceItem("SolveCases", "A X = B, B the memory register",
                            SolveCases(M, *Augmented, Poll));
    });
}

} // namespace tessarin
