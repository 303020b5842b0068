// Matrices with parameters: the exact commands' generic answers, and the
// case analysis "cases rank|inv|solve".
#include "cli/CommandTable.h"

#include "exact/Parametric.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace tessarin {

namespace {

// The texts of M row by row, as TParametricMatrix::OfTexts takes them.
std::vector<std::string> RowTexts(const TCliMatrix& M) {
    std::vector<std::string> Texts;
    Texts.reserve(M.Texts.size());
    for (int r = 0; r < M.Grid.FRows; ++r)
        for (int c = 0; c < M.Grid.FCols; ++c)
            Texts.push_back(M.Texts[std::size_t(c) * std::size_t(M.Grid.FRows) + std::size_t(r)]);
    return Texts;
}

bool AnyParameters(const TCliMatrix& M) {
    return std::any_of(M.Texts.begin(), M.Texts.end(),
                       [](const std::string& Text) { return HasParameters(Text); });
}

template <typename TText> std::string RowsOf(int Rows, int Cols, const TText& Text) {
    std::string Out;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c)
            Out += (c > 0 ? " " : "") + Text(r, c);
        Out += '\n';
    }
    return Out;
}

std::string RowsText(const TParametricMatrix& M) {
    return RowsOf(M.Rows(), M.Cols(), [&](int r, int c) { return M.Text(r, c); });
}

// ------------------------------------------------------------ solving
//
// A solution set is read off a reduced row echelon form R of [A | B] (n
// columns of A, p of B): X0 takes, for each pivot row, its B part into the
// pivot column's row; the null basis has, per free column f, 1 in row f and
// minus R's entries of column f in the pivot rows. Both are kept as picks
// from R, so that the same answer can be written from R at a value of the
// parameter (the generic answer evaluated) and compared with the answer
// computed afresh there.

struct TPick {
    enum { Zero, One, Entry, Negated } Kind = Zero;
    int Row = 0;
    int Col = 0;
};
using TPickMatrix = std::vector<std::vector<TPick>>;

struct TSolveShape {
    std::string Head;               // "unique\n", "none\nleast-squares infinite\n"...
    std::vector<TPickMatrix> Parts; // X, or X0 and N
};

// The pivot column of each nonzero row of R.
template <typename TZero> std::vector<int> PivotCols(int Rows, int Cols, const TZero& IsZero) {
    std::vector<int> Pivots;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (!IsZero(r, c)) {
                Pivots.push_back(c);
                break;
            }
    return Pivots;
}

std::vector<TPickMatrix> SolutionPicks(const std::vector<int>& Pivots, int N, int P) {
    TPickMatrix X0(std::size_t(N), std::vector<TPick>(std::size_t{0} + std::size_t(P)));
    std::vector<bool> IsPivot(std::size_t(N), false);
    for (std::size_t r = 0; r < Pivots.size(); ++r) {
        IsPivot[std::size_t(Pivots[r])] = true;
        for (int j = 0; j < P; ++j)
            X0[std::size_t(Pivots[r])][std::size_t(j)] = {TPick::Entry, int(r), N + j};
    }
    std::vector<int> Free;
    for (int c = 0; c < N; ++c)
        if (!IsPivot[std::size_t(c)]) Free.push_back(c);
    if (Free.empty()) return {X0};
    TPickMatrix Null(std::size_t(N), std::vector<TPick>(Free.size()));
    for (std::size_t k = 0; k < Free.size(); ++k) {
        Null[std::size_t(Free[k])][k] = {TPick::One, 0, 0};
        for (std::size_t r = 0; r < Pivots.size(); ++r)
            Null[std::size_t(Pivots[r])][k] = {TPick::Negated, int(r), Free[k]};
    }
    return {X0, Null};
}

// The shape of the solutions read from R, the form of [A | B] (N columns of
// A); when there are none, from LeastSquares, the form of [A^T A | A^T B].
template <typename TZero>
TSolveShape ShapeOf(int Rows, int N, int P, const TZero& IsZero,
                    const std::function<std::vector<int>()>& LeastSquaresPivots) {
    const std::vector<int> Pivots = PivotCols(Rows, N + P, IsZero);
    TSolveShape Shape;
    if (!Pivots.empty() && Pivots.back() >= N) {
        const std::vector<int> Normal = LeastSquaresPivots();
        // Only at a value that is not real: A^T A X = A^T B uses the
        // transpose, and may have no solution either.
        if (!Normal.empty() && Normal.back() >= N) {
            Shape.Head = "none\nleast-squares none\n";
            return Shape;
        }
        Shape.Head = std::string("none\n") + (int(Normal.size()) == N ? "least-squares unique\n"
                                                                      : "least-squares infinite\n");
        Shape.Parts = SolutionPicks(Normal, N, P);
        return Shape;
    }
    Shape.Head = int(Pivots.size()) == N ? "unique\n" : "infinite\n";
    Shape.Parts = SolutionPicks(Pivots, N, P);
    return Shape;
}

// The answer as solve writes it, each pick an entry of R: Entry(r, c) and
// Negated(r, c) its text and its negation's.
std::string SolveText(const TSolveShape& Shape,
                      const std::function<std::string(const TPick&)>& Text) {
    std::string Out = Shape.Head;
    for (std::size_t k = 0; k < Shape.Parts.size(); ++k) {
        if (k > 0) Out += '\n';
        const TPickMatrix& Part = Shape.Parts[k];
        if (Part.empty() || Part[0].empty()) continue;
        Out += RowsOf(int(Part.size()), int(Part[0].size()), [&](int r, int c) {
            const TPick& Pick = Part[std::size_t(r)][std::size_t(c)];
            switch (Pick.Kind) {
            case TPick::Zero:
                return std::string("0");
            case TPick::One:
                return std::string("1");
            default:
                return Text(Pick);
            }
        });
    }
    return Out;
}

bool IsZeroEntry(const TParametricMatrix& M, int r, int c) {
    return M.IsZero(r, c);
}

std::string PickText(const TEchelonAt& Form, const TPick& Pick) {
    const TExactNumber X = Form.At(Pick.Row, Pick.Col);
    return (Pick.Kind == TPick::Negated ? -X : X).Text();
}

// Either kind of matrix, solved from the augmented [A | B].
struct TSolved {
    TSolveShape Shape;
    // The form the picks point into: of [A | B], or of the normal equations.
    bool FromNormal = false;
};

template <typename TMatrixType, typename TBeside, typename TBlock>
TSolved SolveOf(const TMatrixType& Augmented, int N, const TBeside& Beside, const TBlock& Block,
                TMatrixType& Form) {
    const int P = Augmented.Cols() - N;
    const TMatrixType R = Augmented.ReducedRowEchelon();
    TSolved S;
    std::optional<TMatrixType> Normal;
    S.Shape = ShapeOf(
        R.Rows(), N, P, [&](int r, int c) { return IsZeroEntry(R, r, c); },
        [&]() {
            const TMatrixType A = Block(Augmented, 0, 0, Augmented.Rows(), N);
            const TMatrixType B = Block(Augmented, 0, N, Augmented.Rows(), P);
            const TMatrixType At = A.Transposed();
            Normal = Beside(At * A, At * B).ReducedRowEchelon();
            return PivotCols(Normal->Rows(), N + P,
                             [&](int r, int c) { return IsZeroEntry(*Normal, r, c); });
        });
    S.FromNormal = Normal.has_value();
    Form = Normal ? *Normal : R;
    return S;
}

// ------------------------------------------------------------ the answers

// Where the answer at a value is the generic one evaluated there, without
// writing either: a reduced row echelon form R over the rational functions
// that is defined at K, of a matrix whose rank at K is the generic rank, is
// at K the matrix's reduced row echelon form there (R's rows lie in the
// row space at K, and have its count of pivots 1). So the answers agree
// when the generic forms are defined at K and the ranks (the pivot columns)
// agree; the shapes below are those pivot columns, or the rank.
using TShape = std::vector<std::vector<int>>;

// The answer computed afresh at a value of the parameter: its shape, and
// its text, written only when asked.
struct TAt {
    TShape Shape;
    std::function<std::string()> Text;
};
using TAnswerAt = std::function<std::optional<TAt>(const TExactNumber&)>;

struct TGeneric {
    std::string Text;
    TShape Shape;
    std::vector<TParametricMatrix> Forms;      // that must be defined at a value
    std::vector<TParametricMatrix> Eliminated; // whose pivots bound the cases
};

TAnswerAt RankAt(const TParametricMatrix& M) {
    return [M](const TExactNumber& K) -> std::optional<TAt> {
        const std::optional<TEchelonAt> R = M.ReducedRowEchelonAt(K);
        if (!R) return std::nullopt;
        const std::size_t Rank = R->PivotCols.size();
        return TAt{{{int(Rank)}}, [Rank]() { return std::to_string(Rank) + '\n'; }};
    };
}

TGeneric GenericRank(const TParametricMatrix& M) {
    const long Rank = M.Rank();
    return {std::to_string(Rank) + '\n', {{int(Rank)}}, {}, {M}};
}

// From the form of [A | I].
TAnswerAt InverseAt(const TParametricMatrix& WithUnit) {
    return [WithUnit](const TExactNumber& K) -> std::optional<TAt> {
        auto R = std::make_shared<const std::optional<TEchelonAt>>(WithUnit.ReducedRowEchelonAt(K));
        if (!*R) return std::nullopt;
        const int N = WithUnit.Rows();
        const bool Invertible = int((*R)->PivotCols.size()) == N && (*R)->PivotCols.back() == N - 1;
        return TAt{{{int(Invertible)}}, [R, N, Invertible]() {
                       if (!Invertible) return std::string("Matrix is singular\n");
                       return RowsOf(N, N, [&](int r, int c) { return (*R)->At(r, N + c).Text(); });
                   }};
    };
}

TGeneric GenericInverse(const TParametricMatrix& M) {
    const std::optional<TParametricMatrix> Inverse = M.Inverse();
    if (!Inverse) return {"Matrix is singular\n", {{0}}, {}, {M}};
    return {RowsText(*Inverse), {{1}}, {*Inverse}, {M}};
}

// From the form of [A | B], and of [A^T A | A^T B] when there is no solution.
TAnswerAt SolveAt(const TParametricMatrix& Augmented, int N) {
    const int P = Augmented.Cols() - N;
    const TParametricMatrix A = Augmented.Block(0, 0, Augmented.Rows(), N);
    const TParametricMatrix At = A.Transposed();
    const TParametricMatrix Normal =
        TParametricMatrix::Beside(At * A, At * Augmented.Block(0, N, Augmented.Rows(), P));
    return [Augmented, Normal, N, P](const TExactNumber& K) -> std::optional<TAt> {
        auto R = std::make_shared<std::optional<TEchelonAt>>(Augmented.ReducedRowEchelonAt(K));
        if (!*R) return std::nullopt;
        auto NormalForm = std::make_shared<std::optional<TEchelonAt>>();
        const TSolveShape Shape =
            ShapeOf((*R)->Rows(), N, P, [&](int r, int c) { return (*R)->IsZero(r, c); },
                    [&]() {
                        *NormalForm = Normal.ReducedRowEchelonAt(K);
                        return (*NormalForm)->PivotCols;
                    });
        TShape Pivots{(*R)->PivotCols};
        if (*NormalForm) Pivots.push_back((*NormalForm)->PivotCols);
        return TAt{Pivots, [R, NormalForm, Shape]() {
                       const TEchelonAt& Form = *NormalForm ? **NormalForm : **R;
                       return SolveText(Shape,
                                        [&](const TPick& Pick) { return PickText(Form, Pick); });
                   }};
    };
}

std::vector<int> PivotsOf(const TParametricMatrix& R) {
    return PivotCols(R.Rows(), R.Cols(), [&](int r, int c) { return R.IsZero(r, c); });
}

TGeneric GenericSolve(const TParametricMatrix& Augmented, int N) {
    TParametricMatrix Form = Augmented;
    const auto Block = [](const TParametricMatrix& M, int Row, int Col, int Rows, int Cols) {
        return M.Block(Row, Col, Rows, Cols);
    };
    const TSolved Solved = SolveOf(Augmented, N, TParametricMatrix::Beside, Block, Form);
    const TParametricMatrix Negated = -Form;
    TGeneric G;
    G.Text = SolveText(Solved.Shape, [&](const TPick& Pick) {
        return (Pick.Kind == TPick::Negated ? Negated : Form).Text(Pick.Row, Pick.Col);
    });
    G.Eliminated = {Augmented};
    if (Solved.FromNormal) {
        const TParametricMatrix R = Augmented.ReducedRowEchelon();
        G.Shape = {PivotsOf(R), PivotsOf(Form)};
        G.Forms = {R, Form};
        const TParametricMatrix A = Augmented.Block(0, 0, Augmented.Rows(), N);
        const TParametricMatrix At = A.Transposed();
        G.Eliminated.push_back(TParametricMatrix::Beside(
            At * A, At * Augmented.Block(0, N, Augmented.Rows(), Augmented.Cols() - N)));
    } else {
        G.Shape = {PivotsOf(Form)};
        G.Forms = {Form};
    }
    return G;
}

// The blocks of cases: the generic answer, then each value where the
// answer computed there differs from the generic one evaluated there.
void WriteCases(std::ostream& Out, const TParametricMatrix& M, const TGeneric& Generic,
                const TAnswerAt& Exact, bool Complex) {
    const std::string& K = M.Parameters();
    std::vector<std::pair<std::string, std::string>> Blocks;
    for (const TExactNumber& Value : TParametricMatrix::CaseValues(Generic.Eliminated)) {
        if (!Complex && !Value.IsReal()) continue;
        const std::optional<TAt> At = Exact(Value);
        if (!At) {
            Blocks.emplace_back(K + " = " + Value.Text() + ":\n",
                                "not defined: an entry divides by 0\n");
            continue;
        }
        const bool Same =
            At->Shape == Generic.Shape &&
            std::all_of(Generic.Forms.begin(), Generic.Forms.end(),
                        [&](const TParametricMatrix& F) { return F.IsDefinedAt(Value); });
        if (!Same) Blocks.emplace_back(K + " = " + Value.Text() + ":\n", At->Text());
    }
    Out << (Blocks.empty() ? "for all " : "for all other ") << K << ":\n" << Generic.Text;
    for (const auto& [Condition, Answer] : Blocks)
        Out << '\n' << Condition << Answer;
}

TParametricMatrix ParametricOf(const TCliMatrix& M) {
    return TParametricMatrix::OfTexts(M.Grid.FRows, M.Grid.FCols, RowTexts(M));
}

// A and B side by side; without B, A's last column is B. N is A's
// column count.
TParametricMatrix AugmentedOf(const TCliMatrix& A, const TCliMatrix* B, int& N) {
    if (B == nullptr) {
        N = A.Grid.FCols - 1;
        if (N < 1) throw EMatrixError("The system needs a column of A and one of B");
        return ParametricOf(A);
    }
    if (B->Grid.FRows != A.Grid.FRows) throw EMatrixError("B must have as many rows as A");
    N = A.Grid.FCols;
    const std::vector<std::string> TextsA = RowTexts(A);
    const std::vector<std::string> TextsB = RowTexts(*B);
    std::vector<std::string> Texts;
    for (int r = 0; r < A.Grid.FRows; ++r) {
        for (int c = 0; c < A.Grid.FCols; ++c)
            Texts.push_back(TextsA[std::size_t(r) * std::size_t(A.Grid.FCols) + std::size_t(c)]);
        for (int c = 0; c < B->Grid.FCols; ++c)
            Texts.push_back(TextsB[std::size_t(r) * std::size_t(B->Grid.FCols) + std::size_t(c)]);
    }
    return TParametricMatrix::OfTexts(A.Grid.FRows, A.Grid.FCols + B->Grid.FCols, Texts);
}

TParametricMatrix AugmentedOf(const std::vector<std::string>& Operands, std::ostream& Err, int& N) {
    const TCliMatrix A = ReadCliMatrix(Operands.empty() ? "" : Operands[0], Err);
    if (Operands.size() < 2) return AugmentedOf(A, nullptr, N);
    const TCliMatrix B = ReadCliMatrix(Operands[1], Err);
    return AugmentedOf(A, &B, N);
}

// [M | I], M square.
TParametricMatrix WithUnit(const TParametricMatrix& M) {
    std::vector<std::string> Texts;
    for (int r = 0; r < M.Rows(); ++r) {
        for (int c = 0; c < M.Cols(); ++c)
            Texts.push_back(M.Text(r, c));
        for (int c = 0; c < M.Rows(); ++c)
            Texts.emplace_back(r == c ? "1" : "0");
    }
    return TParametricMatrix::OfTexts(M.Rows(), 2 * M.Rows(), Texts);
}

void RunCases(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err) {
    std::vector<std::string> Operands = Arguments;
    const auto Flag = std::find(Operands.begin(), Operands.end(), "--complex");
    const bool Complex = Flag != Operands.end();
    if (Complex) Operands.erase(Flag);
    if (Operands.empty()) throw EUsage("cases needs rank, inv or solve");
    const std::string& What = Operands[0];
    const std::vector<std::string> Files(Operands.begin() + 1, Operands.end());
    if (What != "rank" && What != "inv" && What != "solve")
        throw EUsage("cases takes rank, inv or solve, not '" + What + "'");
    if (What != "solve" && Files.size() > 1) throw EUsage("too many arguments");
    if (Files.size() > 2) throw EUsage("too many arguments");
    int N = 0;
    const TParametricMatrix M = What == "solve"
                                    ? AugmentedOf(Files, Err, N)
                                    : ParametricOf(ReadCliMatrix(SingleFileOperand(Files), Err));
    if (M.Parameters().size() > 1) throw ENoAnswer("Case analysis needs exactly one parameter");
    if (What == "inv" && M.Rows() != M.Cols())
        throw EMatrixError("Matrix must be square to calculate inverse");
    const TGeneric Generic = What == "rank"  ? GenericRank(M)
                             : What == "inv" ? GenericInverse(M)
                                             : GenericSolve(M, N);
    if (M.Parameters().empty()) {
        Out << "for all k:\n" << Generic.Text;
        return;
    }
    const TAnswerAt Exact = What == "rank"  ? RankAt(M)
                            : What == "inv" ? InverseAt(WithUnit(M))
                                            : SolveAt(M, N);
    WriteCases(Out, M, Generic, Exact, Complex);
}

} // namespace

bool RunParametric(const std::string& Command, const TCliMatrix& Input, std::ostream& Out) {
    if (!AnyParameters(Input)) return false;
    const TParametricMatrix M = ParametricOf(Input);
    if (Command == "exact-det") {
        const TRationalFunction Det = M.Determinant();
        Out << Det.Text() << '\n' << Det.FactoredText() << '\n';
    } else if (Command == "exact-inv") {
        const std::optional<TParametricMatrix> Inverse = M.Inverse();
        if (!Inverse) throw ENoAnswer("Matrix is singular");
        Out << RowsText(*Inverse);
    } else if (Command == "exact-adj") {
        Out << RowsText(M.Adjoint());
    } else if (Command == "rank") {
        Out << M.Rank() << '\n';
    } else if (Command == "rref") {
        Out << RowsText(M.ReducedRowEchelon());
    } else if (Command == "charpoly") {
        const std::vector<TRationalFunction> Coefficients = M.CharacteristicPolynomial();
        for (std::size_t k = 0; k < Coefficients.size(); ++k)
            Out << (k > 0 ? " " : "") << Coefficients[k].Text();
        Out << '\n';
    } else {
        throw ENoAnswer(Command + " does not take parameters; exact-det, exact-inv, exact-adj, "
                                  "rank, rref, charpoly, solve and cases do");
    }
    return true;
}

bool RunParametricSolve(const TCliMatrix& A, const TCliMatrix* B, std::ostream& Out) {
    if (!AnyParameters(A) && (B == nullptr || !AnyParameters(*B))) return false;
    int N = 0;
    const TParametricMatrix Augmented = AugmentedOf(A, B, N);
    Out << GenericSolve(Augmented, N).Text;
    return true;
}

TCliArea CaseArea() {
    TCliArea Area;
    Area.Commands = {{"cases", RunCases}};
    Area.Help = "Parameters: an entry may hold one-letter parameters other than i and e, with\n"
                "rational coefficients (k, 2k+1, k^2-1, (k+1)/(k-1), a*b). exact-det (the\n"
                "determinant expanded, then factored over the rationals), exact-inv, exact-adj,\n"
                "rank, rref and charpoly answer over the rational functions in them, written\n"
                "in the number grammar (-k^2+4, (k+1)/(k^2-4)):\n"
                "  cases rank|inv|solve [FILE [BFILE]] [--complex]\n"
                "             the answer of rank, exact-inv or solve for every value of the\n"
                "             one parameter: blocks separated by one empty line, each a\n"
                "             condition line and the answer; first \"for all other k:\" with\n"
                "             the generic answer, then \"k = VALUE:\" for each value where the\n"
                "             answer differs, exactly (3/2, (3+sqrt(21))/6), in increasing\n"
                "             order; with --complex the values that are not real follow, by\n"
                "             real then imaginary part (least squares there use A^T, not\n"
                "             its conjugate). \"for all k:\" when the answer never differs;\n"
                "             more than one parameter is refused (exit status 1)\n";
    return Area;
}

} // namespace tessarin
