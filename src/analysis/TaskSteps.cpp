#include "analysis/TaskSteps.h"

#include "analysis/AnalysisAccess.h"
#include "analysis/Eigenvalues.h"
#include "analysis/ExactBasis.h"
#include "analysis/ExactValue.h"
#include "analysis/Polynomials.h"
#include "base/Assert.h"

#include <flint/fmpz_factor.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace tessarin {

namespace {

// ---- Numbers in each notation ----

// Each piece appended in turn, for text built inside loops.
template <typename... TParts> std::string Cat(const TParts&... Parts) {
    std::string Text;
    ((Text += Parts), ...);
    return Text;
}

bool IsNegative(const std::string& Number) {
    return !Number.empty() && Number[0] == '-';
}

// A fraction in LaTeX: "-3/2" -> "-\frac{3}{2}".
std::string Lx(const std::string& Number) {
    const std::string Sign = IsNegative(Number) ? "-" : "";
    const std::string Digits = IsNegative(Number) ? Number.substr(1) : Number;
    const size_t Slash = Digits.find('/');
    if (Slash == std::string::npos) return Sign + Digits;
    return Sign + "\\tfrac{" + Digits.substr(0, Slash) + "}{" + Digits.substr(Slash + 1) + "}";
}

// Negative numbers in parentheses, as factors of a product.
std::string Px(const std::string& Number) {
    return IsNegative(Number) ? "(" + Number + ")" : Number;
}
std::string LxP(const std::string& Number) {
    return IsNegative(Number) ? "\\left(" + Lx(Number) + "\\right)" : Lx(Number);
}

std::string Spoken(const std::string& Number) {
    std::string Text = IsNegative(Number) ? "minus " + Number.substr(1) : Number;
    const size_t Slash = Text.find('/');
    if (Slash != std::string::npos) Text.replace(Slash, 1, " over ");
    return Text;
}

std::string Q(const fmpq* Value) {
    return RationalText(Value);
}

// A line the same in ASCII and Unicode, with its LaTeX math and spoken form.
TWorkedLine Line(std::string Text, const std::string& LatexMath, std::string SpokenText) {
    // A "*" would start emphasis in Markdown.
    std::string Unicode;
    for (const char C : Text)
        Unicode += C == '*' ? std::string("\u00B7") : std::string(1, C);
    return {std::move(Text), "$" + LatexMath + "$", std::move(Unicode), std::move(SpokenText)};
}

TWorkedBlock HeadBlock(TWorkedLine Head) {
    TWorkedBlock Block;
    Block.Head = std::move(Head);
    return Block;
}

TWorkedBlock MatrixBlock(TWorkedLine Head, std::string LatexName, TFractionMatrix M,
                         int Augmented = 0) {
    TWorkedBlock Block;
    Block.Head = std::move(Head);
    Block.MatrixLatexName = std::move(LatexName);
    Block.Matrix = std::move(M);
    Block.AugmentedCols = Augmented;
    return Block;
}

TWorkedBlock StartBlock(const TFractionMatrix& M, int Augmented = 0) {
    return MatrixBlock({"start", "Start:", "Start:", "Start."}, Augmented > 0 ? "[A \\mid b]" : "A",
                       M, Augmented);
}

void RequireSquare(const TAnalysis& A, const char* What) {
    if (!A.IsSquare())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

void Copy(flint::TFmpqMat& To, const flint::TFmpqMat& From) {
    fmpq_mat_set(To, From);
}

// ---- Square roots of rationals ----

// sqrt(Value) for Value > 0 as Coefficient * sqrt(Radical), Radical an
// integer >= 1 from which FLINT's factoring took every square factor (for
// numbers of up to 128 bits; a longer one keeps what it has).
void SquareRoot(fmpq* Coefficient, fmpz* Radical, const fmpq* Value) {
    // sqrt(p/q) = sqrt(p q) / q.
    flint::TFmpz N, M;
    fmpz_mul(N, fmpq_numref(Value), fmpq_denref(Value));
    fmpz_one(M);
    if (fmpz_is_square(N)) {
        fmpz_sqrt(M, N);
        fmpz_one(Radical);
    } else if (fmpz_bits(N) <= 128) {
        fmpz_factor_t Factors;
        fmpz_factor_init(Factors);
        fmpz_factor(Factors, N);
        fmpz_one(Radical);
        flint::TFmpz Power;
        for (slong i = 0; i < Factors->num; ++i) {
            fmpz_pow_ui(Power, Factors->p + i, Factors->exp[i] / 2);
            fmpz_mul(M, M, Power);
            if (Factors->exp[i] % 2 != 0) fmpz_mul(Radical, Radical, Factors->p + i);
        }
        fmpz_factor_clear(Factors);
    } else {
        fmpz_set(Radical, N);
    }
    fmpq_set_fmpz_frac(Coefficient, M, fmpq_denref(Value));
}

// C sqrt(K) in each notation: "2/5*sqrt(5)", "-sqrt(2)", "3/4" (K = 1).
struct TRadicalText {
    std::string Text, Latex, Spoken;
};

TRadicalText RadicalText(const fmpq* C, const fmpz* K) {
    const std::string Coefficient = Q(C);
    if (fmpz_is_one(K) || fmpq_is_zero(C))
        return {Coefficient, Lx(Coefficient), Spoken(Coefficient)};
    char* Digits = fmpz_get_str(nullptr, 10, K);
    const std::string Root = Digits;
    flint_free(Digits);
    std::string Text, Latex, Said;
    if (fmpq_is_one(C)) {
        Text = "sqrt(" + Root + ")";
        Latex = "\\sqrt{" + Root + "}";
        Said = "root " + Root;
    } else if (Coefficient == "-1") {
        Text = "-sqrt(" + Root + ")";
        Latex = "-\\sqrt{" + Root + "}";
        Said = "minus root " + Root;
    } else {
        Text = Coefficient + "*sqrt(" + Root + ")";
        Latex = Lx(Coefficient) + "\\sqrt{" + Root + "}";
        Said = Spoken(Coefficient) + " root " + Root;
    }
    return {Text, Latex, Said};
}

// ---- Cofactor expansion ----

struct TLineChoice {
    bool IsRow = true;
    long Index = 0;
};

long ZerosIn(const flint::TFmpqMat& M, const TLineChoice& L) {
    long Zeros = 0;
    for (long k = 0; k < M.Rows(); ++k)
        Zeros += fmpq_is_zero(L.IsRow ? M.At(L.Index, k) : M.At(k, L.Index)) ? 1 : 0;
    return Zeros;
}

// The line with the most zeros; ties go to rows before columns, then to the
// first.
TLineChoice BestLine(const flint::TFmpqMat& M) {
    TLineChoice Best;
    long Most = -1;
    for (int IsRow = 1; IsRow >= 0; --IsRow)
        for (long i = 0; i < M.Rows(); ++i) {
            const TLineChoice L{IsRow == 1, i};
            const long Zeros = ZerosIn(M, L);
            if (Zeros > Most) {
                Most = Zeros;
                Best = L;
            }
        }
    return Best;
}

void Minor(flint::TFmpqMat& Into, const flint::TFmpqMat& M, long Row, long Col) {
    for (long r = 0, i = 0; r < M.Rows(); ++r) {
        if (r == Row) continue;
        for (long c = 0, j = 0; c < M.Cols(); ++c)
            if (c != Col) fmpq_set(Into.At(i, j++), M.At(r, c));
        ++i;
    }
}

std::string Cell(long Row, long Col) {
    return "(" + std::to_string(Row + 1) + "," + std::to_string(Col + 1) + ")";
}

struct TMinorName {
    std::string Path; // "(2,1)(1,1)"; empty for A itself
    std::string Text() const { return "A" + Path; }
    std::string Latex() const { return Path.empty() ? "A" : "A_{" + Path + "}"; }
    std::string Said() const {
        if (Path.empty()) return "A";
        std::string Text = "minor";
        for (char C : Path)
            Text += C == '(' ? " " : C == ',' ? " " : C == ')' ? "" : std::string(1, C);
        return Text;
    }
};

class TCofactorWriter {
public:
    TCofactorWriter(const TAnalysis& A, std::vector<TWorkedBlock>& Blocks)
        : FAnalysis(A), FBlocks(Blocks) {}

    // det M into Value, with its blocks: expanded along Along (order 2 and
    // up at the top, order 3 and up below), by ad - bc at order 2 below the
    // top, and the entry itself at order 1.
    void Determinant(fmpq* Value, const flint::TFmpqMat& M, const TMinorName& Name,
                     const TLineChoice& Along) {
        TAnalysisAccess::Poll(FAnalysis);
        const long N = M.Rows();
        if (N == 1) {
            fmpq_set(Value, M.At(0, 0));
            const std::string V = Q(Value);
            FBlocks.push_back(HeadBlock(
                Line("det " + Name.Text() + " = " + V, "\\det " + Name.Latex() + " = " + Lx(V),
                     "The determinant of " + Name.Said() + " is " + Spoken(V) + ".")));
            return;
        }
        if (N == 2 && !Name.Path.empty()) {
            TwoByTwo(Value, M, Name);
            return;
        }
        Expand(Value, M, Name, Along);
    }

private:
    void TwoByTwo(fmpq* Value, const flint::TFmpqMat& M, const TMinorName& Name) {
        flint::TFmpq T;
        fmpq_mul(Value, M.At(0, 0), M.At(1, 1));
        fmpq_mul(T, M.At(0, 1), M.At(1, 0));
        fmpq_sub(Value, Value, T);
        const std::string A = Q(M.At(0, 0)), B = Q(M.At(0, 1)), C = Q(M.At(1, 0)),
                          D = Q(M.At(1, 1)), V = Q(Value);
        FBlocks.push_back(HeadBlock(Line(
            "det " + Name.Text() + " = " + Px(A) + "*" + Px(D) + " - " + Px(B) + "*" + Px(C) +
                " = " + V,
            "\\det " + Name.Latex() + " = " + LxP(A) + " \\cdot " + LxP(D) + " - " + LxP(B) +
                " \\cdot " + LxP(C) + " = " + Lx(V),
            "The determinant of " + Name.Said() + " is " + Spoken(A) + " times " + Spoken(D) +
                " minus " + Spoken(B) + " times " + Spoken(C) + ", which is " + Spoken(V) + ".")));
    }

    void Expand(fmpq* Value, const flint::TFmpqMat& M, const TMinorName& Name,
                const TLineChoice& Along) {
        const long N = M.Rows();
        const std::string Which =
            (Along.IsRow ? "row " : "column ") + std::to_string(Along.Index + 1);
        TWorkedBlock Head =
            HeadBlock({"det " + Name.Text() + " along " + Which,
                       "Cofactor expansion of $\\det " + Name.Latex() + "$ along " + Which + ":",
                       "det " + Name.Text() + " along " + Which + ":",
                       "Expand the determinant of " + Name.Said() + " along " + Which + "."});
        struct TTerm {
            long Row, Col;
            bool Minus;
            std::string Entry;
            TMinorName Name;
        };
        std::vector<TTerm> Terms;
        for (long k = 0; k < N; ++k) {
            const long Row = Along.IsRow ? Along.Index : k, Col = Along.IsRow ? k : Along.Index;
            if (fmpq_is_zero(M.At(Row, Col))) continue;
            const bool Minus = (Row + Col) % 2 != 0;
            TTerm T{Row, Col, Minus, Q(M.At(Row, Col)), {Name.Path + Cell(Row, Col)}};
            Head.Lines.push_back(
                {std::string(Minus ? "- " : "+ ") + T.Entry + " " + T.Name.Text(),
                 std::string("$") + (Minus ? "-" : "+") + " " + LxP(T.Entry) + " \\cdot \\det " +
                     T.Name.Latex() + "$",
                 std::string(Minus ? "\u2212" : "+") + T.Entry + "\u00B7det " + T.Name.Text(),
                 std::string(Minus ? "minus " : "plus ") + Spoken(T.Entry) +
                     " times the determinant of " + T.Name.Said()});
            Terms.push_back(std::move(T));
        }
        if (Terms.empty())
            Head.Lines.push_back({"0", "every entry of the line is 0", "every entry is 0",
                                  "Every entry of the line is 0."});
        FBlocks.push_back(std::move(Head));

        fmpq_zero(Value);
        std::string Sum, SumLatex, SumSaid;
        flint::TFmpqMat Sub(N - 1, N - 1);
        flint::TFmpq SubValue, Term;
        for (const TTerm& T : Terms) {
            Minor(Sub, M, T.Row, T.Col);
            FBlocks.push_back(
                MatrixBlock({T.Name.Text(),
                             "$" + T.Name.Latex() + "$, without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + ":",
                             T.Name.Text() + ", without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + ":",
                             T.Name.Said() + ", without row " + std::to_string(T.Row + 1) +
                                 " and column " + std::to_string(T.Col + 1) + "."},
                            T.Name.Latex(), FractionsOf(Sub)));
            Determinant(SubValue, Sub, T.Name, BestLine(Sub));
            fmpq_mul(Term, SubValue, M.At(T.Row, T.Col));
            if (T.Minus)
                fmpq_sub(Value, Value, Term);
            else
                fmpq_add(Value, Value, Term);
            const std::string D = Q(SubValue);
            Sum += std::string(T.Minus ? " - " : " + ") + T.Entry + "*" + Px(D);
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
    }

    const TAnalysis& FAnalysis;
    std::vector<TWorkedBlock>& FBlocks;
};

TTaskSolution Cofactor(TAnalysis& Analysis, TCofactorLine Along) {
    RequireSquare(Analysis, "determinant");
    const flint::TFmpqMat& A = TAnalysisAccess::Exact(Analysis);
    const long N = A.Rows();
    if (N > MaxCofactorOrder)
        throw EAnalysisLimit("Cofactor expansion is written out up to order " +
                             std::to_string(MaxCofactorOrder) +
                             "; use the row reduction (det) for order " + std::to_string(N));
    TLineChoice Chosen = BestLine(A);
    if (Along.Kind != TCofactorLine::TKind::Best) {
        const bool IsRow = Along.Kind == TCofactorLine::TKind::Row;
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
    S.Blocks.push_back(StartBlock(FractionsOf(A)));
    flint::TFmpq Value, Check;
    TCofactorWriter(Analysis, S.Blocks).Determinant(Value, A, {}, Chosen);
    fmpq_mat_det(Check, A);
    TESSARIN_ASSERT(fmpq_equal(Value, Check));
    const std::string V = Q(Value);
    S.Conclusion =
        Line("det = " + V, "\\det A = " + Lx(V), "The determinant is " + Spoken(V) + ".");
    S.Conclusion.Latex = "The determinant is $" + Lx(V) + "$.";
    S.Conclusion.Unicode = "det A = " + V;
    return S;
}

// ---- Cramer's rule ----

// The blocks of unknown I (from 0): A_i, its determinant Di and x_i = Xi.
void CramerUnknown(TTaskSolution& S, long Index, TFractionMatrix Ai, const std::string& D,
                   const std::string& Di, const std::string& Xi) {
    const std::string I = std::to_string(Index + 1);
    S.Blocks.push_back(MatrixBlock({"A" + I, "$A_{" + I + "}$, column " + I + " replaced by $b$:",
                                    "A" + I + ", column " + I + " replaced by b:",
                                    "A " + I + ", A with column " + I + " replaced by b."},
                                   "A_{" + I + "}", std::move(Ai)));
    S.Blocks.push_back(HeadBlock(Line("det A" + I + " = " + Di, "\\det A_{" + I + "} = " + Lx(Di),
                                      "The determinant of A " + I + " is " + Spoken(Di) + ".")));
    S.Blocks.push_back(HeadBlock(
        Line("x" + I + " = det A" + I + " / det A = " + Di + " / " + Px(D) + " = " + Xi,
             "x_{" + I + "} = \\frac{\\det A_{" + I + "}}{\\det A} = \\frac{" + Lx(Di) + "}{" +
                 Lx(D) + "} = " + Lx(Xi),
             "x " + I + " is " + Spoken(Di) + " over " + Spoken(D) + ", " + Spoken(Xi) + ".")));
}

TTaskSolution Cramer(TAnalysis& Analysis, TAnalysis* RightHandSide) {
    const flint::TFmpqMat& Whole = TAnalysisAccess::Exact(Analysis);
    long N = Whole.Cols();
    const long Rows = Whole.Rows();
    flint::TFmpqMat B(Rows, 1);
    if (RightHandSide) {
        if (RightHandSide->Rows() != Rows)
            throw EMatrixError("Number of rows of the right-hand side must equal the number "
                               "of rows of the matrix");
        if (RightHandSide->Cols() != 1)
            throw EMatrixError("Cramer's rule takes one right-hand side column");
        const flint::TFmpqMat& From = TAnalysisAccess::Exact(*RightHandSide);
        for (long r = 0; r < Rows; ++r)
            fmpq_set(B.At(r, 0), From.At(r, 0));
    } else {
        if (N < 2) throw EMatrixError("The matrix needs a column besides the right-hand side");
        --N;
        for (long r = 0; r < Rows; ++r)
            fmpq_set(B.At(r, 0), Whole.At(r, N));
    }
    if (N != Rows) throw EMatrixError("Matrix must be square to calculate determinant");
    flint::TFmpqMat A(N, N), Both(N, N + 1);
    for (long r = 0; r < N; ++r) {
        for (long c = 0; c < N; ++c) {
            fmpq_set(A.At(r, c), Whole.At(r, c));
            fmpq_set(Both.At(r, c), Whole.At(r, c));
        }
        fmpq_set(Both.At(r, N), B.At(r, 0));
    }
    TTaskSolution S;
    S.Task = TTask::Cramer;
    S.Title = {"cramer",
               "Cramer's rule: $x_i = \\det A_i / \\det A$, $A_i$ being $A$ with column "
               "$i$ replaced by $b$",
               "Cramer's rule: xᵢ = det Aᵢ / det A, Aᵢ being A with column i replaced by b",
               "Cramer's rule: each unknown x i is det A i over det A, A i being A with column i "
               "replaced by b."};
    S.Blocks.push_back(StartBlock(FractionsOf(Both), 1));
    flint::TFmpq Det, DetI, X;
    fmpq_mat_det(Det, A);
    const std::string D = Q(Det);
    S.Blocks.push_back(HeadBlock(
        Line("det A = " + D, "\\det A = " + Lx(D), "The determinant of A is " + Spoken(D) + ".")));
    if (fmpq_is_zero(Det)) {
        S.Conclusion = {"singular",
                        "$\\det A = 0$: Cramer's rule does not apply (there is no unique "
                        "solution).",
                        "det A = 0: Cramer's rule does not apply (there is no unique solution).",
                        "The determinant of A is 0: Cramer's rule does not apply."};
        return S;
    }
    flint::TFmpqMat Ai(N, N);
    std::string Solution;
    for (long i = 0; i < N; ++i) {
        TAnalysisAccess::Poll(Analysis);
        Copy(Ai, A);
        for (long r = 0; r < N; ++r)
            fmpq_set(Ai.At(r, i), B.At(r, 0));
        fmpq_mat_det(DetI, Ai);
        fmpq_div(X, DetI, Det);
        const std::string Xi = Q(X);
        CramerUnknown(S, i, FractionsOf(Ai), D, Q(DetI), Xi);
        if (i > 0) Solution += ", ";
        Solution += Xi;
    }
    S.Conclusion = {"unique", "$\\det A \\ne 0$: the solution is unique, $x = (" + Solution + ")$.",
                    "det A ≠ 0: the solution is unique, x = (" + Solution + ").",
                    "The determinant of A is not 0: the solution is unique."};
    return S;
}

// ---- P A = L U ----

TTaskSolution Plu(TAnalysis& Analysis) {
    const flint::TFmpqMat& A = TAnalysisAccess::Exact(Analysis);
    const long Rows = A.Rows(), Cols = A.Cols();
    TTaskSolution S;
    S.Task = TTask::Plu;
    S.Title = {"plu",
               "$P A = L U$ by elimination: each multiplier goes into $L$, each swap into $P$",
               "P A = L U by elimination: each multiplier goes into L, each swap into P",
               "P A equals L U by elimination: each multiplier goes into L, each swap into P."};
    TWorkedBlock Elimination =
        HeadBlock({"elimination", "Elimination below each pivot:", "Elimination below each pivot:",
                   "Elimination below each pivot."});
    Elimination.Reduction = WorkedReduction(Analysis, FractionsOf(A), TStepTask::Determinant);
    // L and P from the operations: a multiplier m of R_r <- R_r - m R_p is
    // L's entry (r, p); a swap swaps the rows of P and the multipliers found
    // so far.
    flint::TFmpqMat P(Rows, Rows), L(Rows, Rows), U(Rows, Cols);
    fmpq_mat_one(P);
    for (const TStep& Step : Elimination.Reduction->Steps) {
        const TRowOperation& Op = Step.Operation;
        if (Op.Kind == TOperationKind::Swap) {
            fmpq_mat_swap_rows(P, nullptr, Op.Row, Op.Other);
            for (long c = 0; c < std::min(Op.Row, Op.Other); ++c)
                fmpq_swap(L.At(Op.Row, c), L.At(Op.Other, c));
        } else {
            TESSARIN_ASSERT(Op.Kind == TOperationKind::AddMultiple);
            ExactTextToRational(L.At(Op.Row, Op.Other), Op.Factor);
            fmpq_neg(L.At(Op.Row, Op.Other), L.At(Op.Row, Op.Other));
        }
    }
    for (long i = 0; i < Rows; ++i)
        fmpq_one(L.At(i, i));
    const TFractionMatrix Last =
        Elimination.Reduction->MatrixAfter(int(Elimination.Reduction->Steps.size()) - 1);
    for (long r = 0; r < Rows; ++r)
        for (long c = 0; c < Cols; ++c)
            ExactTextToRational(U.At(r, c), Last.At(static_cast<int>(r), static_cast<int>(c)));
    S.Blocks.push_back(std::move(Elimination));
    const auto Named = [](const char* Name, const char* Said) {
        return TWorkedLine{Name, std::string("$") + Name + "$:", Name + std::string(":"), Said};
    };
    S.Blocks.push_back(
        MatrixBlock(Named("P", "P, the identity with the swaps."), "P", FractionsOf(P)));
    S.Blocks.push_back(MatrixBlock(Named("L", "L, the multipliers below a diagonal of ones."), "L",
                                   FractionsOf(L)));
    S.Blocks.push_back(
        MatrixBlock(Named("U", "U, the last matrix of the elimination."), "U", FractionsOf(U)));
    flint::TFmpqMat PA(Rows, Cols), LU(Rows, Cols);
    fmpq_mat_mul(PA, P, A);
    fmpq_mat_mul(LU, L, U);
    TESSARIN_ASSERT(fmpq_mat_equal(PA, LU));
    S.Conclusion = {"P A = L U", "Check: $P A = L U$.", "Check: P A = L U.", "P A equals L U."};
    return S;
}

// ---- Gram-Schmidt ----

TFractionMatrix ColumnOf(const flint::TFmpqMat& M, long Col) {
    TFractionMatrix V{int(M.Rows()), 1, {}};
    for (long r = 0; r < M.Rows(); ++r)
        V.Cells.push_back(Q(M.At(r, Col)));
    return V;
}

void Dot(fmpq* Into, const flint::TFmpqMat& X, long I, const flint::TFmpqMat& Y, long J) {
    fmpq_zero(Into);
    for (long r = 0; r < X.Rows(); ++r)
        fmpq_addmul(Into, X.At(r, I), Y.At(r, J));
}

// r_jk = (a_k . v_j) / (v_j . v_j) = N / D = R, indices J and K from 1.
TWorkedLine ProjectionLine(const std::string& J, const std::string& K, const std::string& N,
                           const std::string& D, const std::string& R) {
    return Line("r" + J + K + " = (a" + K + " . v" + J + ") / (v" + J + " . v" + J + ") = " + N +
                    " / " + D + " = " + R,
                "r_{" + J + K + "} = \\frac{a_{" + K + "} \\cdot v_{" + J + "}}{v_{" + J +
                    "} \\cdot v_{" + J + "}} = \\frac{" + Lx(N) + "}{" + Lx(D) + "} = " + Lx(R),
                "r " + J + " " + K + " is " + Spoken(N) + " over " + Spoken(D) + ", " + Spoken(R) +
                    ".");
}

// " - R vJ" (or "+" for a negative R) onto the sum of projections.
void AddProjection(std::string& Sum, std::string& SumLatex, const std::string& R,
                   const std::string& J) {
    const bool Negative = IsNegative(R);
    const std::string Magnitude = Negative ? R.substr(1) : R;
    Sum += Cat(Negative ? " + " : " - ", Magnitude, " v", J);
    SumLatex += Cat(Negative ? " + " : " - ", Lx(Magnitude), " v_{", J, "}");
}

TWorkedLine VectorHead(const std::string& K, const std::string& Sum, const std::string& SumLatex,
                       bool Projected) {
    TWorkedLine Head =
        Line("v" + K + " = a" + K + Sum, "v_{" + K + "} = a_{" + K + "}" + SumLatex,
             "v " + K + " is a " + K + (Projected ? " minus its projections." : "."));
    Head.Latex += ":";
    return Head;
}

TWorkedLine DependentEnd(const std::string& K) {
    return {"dependent",
            "$v_{" + K + "} = 0$: column " + K +
                " of $A$ depends on the columns before it, so $A$ has no $Q R$ with orthonormal "
                "columns in $Q$.",
            "v" + K + " = 0: column " + K +
                " of A depends on the columns before it, so A has no Q R with orthonormal "
                "columns in Q.",
            "v " + K + " is 0: column " + K + " of A depends on the columns before it."};
}

// |v_K|^2 = L and |v_K| = sqrt(L) = Length.
TWorkedBlock NormBlock(const std::string& K, const std::string& L, const TRadicalText& Length) {
    TWorkedBlock Norm = HeadBlock(
        Line("|v" + K + "|^2 = v" + K + " . v" + K + " = " + L,
             "\\lVert v_{" + K + "} \\rVert^2 = v_{" + K + "} \\cdot v_{" + K + "} = " + Lx(L),
             "The squared length of v " + K + " is " + Spoken(L) + "."));
    Norm.Lines.push_back(
        Line("|v" + K + "| = sqrt(" + L + ") = " + Length.Text,
             "\\lVert v_{" + K + "} \\rVert = \\sqrt{" + Lx(L) + "} = " + Length.Latex,
             "Its length is " + Length.Spoken + "."));
    return Norm;
}

TTaskSolution Gram(TAnalysis& Analysis) {
    const flint::TFmpqMat& A = TAnalysisAccess::Exact(Analysis);
    const long Rows = A.Rows(), Cols = A.Cols();
    if (Cols > MaxGramColumns)
        throw EAnalysisLimit("Gram-Schmidt is worked out for up to " +
                             std::to_string(MaxGramColumns) + " columns; this matrix has " +
                             std::to_string(Cols));
    TTaskSolution S;
    S.Task = TTask::Gram;
    S.Title = {
        "gram",
        "Gram-Schmidt on the columns $a_k$ of $A$: $v_k = a_k - \\sum_{j<k} r_{jk} v_j$ "
        "with $r_{jk} = (a_k \\cdot v_j) / (v_j \\cdot v_j)$, then $q_k = v_k / \\lVert v_k "
        "\\rVert$ and $A = Q R$",
        "Gram-Schmidt on the columns aₖ of A: vₖ = aₖ − Σ rⱼₖ vⱼ with rⱼₖ = (aₖ·vⱼ)/(vⱼ·vⱼ), "
        "then qₖ = vₖ/‖vₖ‖ and A = Q R",
        "Gram-Schmidt on the columns of A, then A equals Q R."};
    S.Blocks.push_back(StartBlock(FractionsOf(A)));
    flint::TFmpqMat V(Rows, Cols), Coefficients(Cols, Cols);
    std::vector<flint::TFmpq> Lengths2(static_cast<size_t>(Cols));
    // |v_k| = LengthC[k] sqrt(LengthK[k]).
    std::vector<flint::TFmpq> LengthC(static_cast<size_t>(Cols));
    std::vector<flint::TFmpz> LengthK(static_cast<size_t>(Cols));
    flint::TFmpq Num, Den;
    for (long k = 0; k < Cols; ++k) {
        TAnalysisAccess::Poll(Analysis);
        const std::string K = std::to_string(k + 1);
        for (long r = 0; r < Rows; ++r)
            fmpq_set(V.At(r, k), A.At(r, k));
        TWorkedBlock Block;
        std::string Sum, SumLatex;
        for (long j = 0; j < k; ++j) {
            const std::string J = std::to_string(j + 1);
            Dot(Num, A, k, V, j);
            fmpq_div(Coefficients.At(j, k), Num, Lengths2[size_t(j)]);
            const std::string R = Q(Coefficients.At(j, k));
            Block.Lines.push_back(ProjectionLine(J, K, Q(Num), Q(Lengths2[size_t(j)]), R));
            for (long r = 0; r < Rows; ++r)
                fmpq_submul(V.At(r, k), Coefficients.At(j, k), V.At(r, j));
            if (!fmpq_is_zero(Coefficients.At(j, k))) AddProjection(Sum, SumLatex, R, J);
        }
        Block.Head = VectorHead(K, Sum, SumLatex, k > 0);
        Block.MatrixLatexName = Cat("v_{", K, "}");
        Block.Matrix = ColumnOf(V, k);
        S.Blocks.push_back(std::move(Block));
        flint::TFmpq& L2 = Lengths2[size_t(k)];
        Dot(L2, V, k, V, k);
        if (fmpq_is_zero(L2)) {
            S.Conclusion = DependentEnd(K);
            return S;
        }
        SquareRoot(LengthC[size_t(k)], LengthK[size_t(k)], L2);
        const TRadicalText Length = RadicalText(LengthC[size_t(k)], LengthK[size_t(k)]);
        S.Blocks.push_back(NormBlock(K, Q(L2), Length));
    }
    // q_k = v_k / |v_k| and R = diag(|v_k|) times the unit upper triangular
    // matrix of the r_jk: with |v_k| = c_k sqrt(K_k), column k of Q and row
    // k of R are rational multiples of sqrt(K_k).
    TFractionMatrix Qm{int(Rows), int(Cols), std::vector<std::string>(size_t(Rows * Cols))};
    TFractionMatrix Rm{int(Cols), int(Cols), std::vector<std::string>(size_t(Cols * Cols), "0")};
    flint::TFmpq Entry;
    for (long k = 0; k < Cols; ++k) {
        const flint::TFmpq& C = LengthC[size_t(k)];
        const flint::TFmpz& Radical = LengthK[size_t(k)];
        // 1 / (c sqrt(K)) = sqrt(K) / (c K).
        flint::TFmpq Inverse;
        fmpq_mul_fmpz(Inverse, C, Radical);
        fmpq_inv(Inverse, Inverse);
        for (long r = 0; r < Rows; ++r) {
            fmpq_mul(Entry, V.At(r, k), Inverse);
            Qm.Cells[size_t(r * Cols + k)] = RadicalText(Entry, Radical).Text;
        }
        Rm.Cells[size_t(k * Cols + k)] = RadicalText(C, Radical).Text;
        for (long j = k + 1; j < Cols; ++j) {
            fmpq_mul(Entry, Coefficients.At(k, j), C);
            Rm.Cells[size_t(k * Cols + j)] = RadicalText(Entry, Radical).Text;
        }
    }
    S.Blocks.push_back(
        MatrixBlock({"Q", "$Q$, the columns $q_k = v_k / \\lVert v_k \\rVert$:",
                     "Q, the columns qₖ = vₖ/‖vₖ‖:", "Q, each v divided by its length."},
                    "Q", std::move(Qm)));
    S.Blocks.push_back(
        MatrixBlock({"R",
                     "$R$, $r_{kk} = \\lVert v_k \\rVert$ and $r_{jk} "
                     "\\lVert v_j \\rVert$ above:",
                     "R, rₖₖ = ‖vₖ‖ and rⱼₖ‖vⱼ‖ above:", "R, the lengths on the diagonal."},
                    "R", std::move(Rm)));
    S.Conclusion = {"A = Q R", "Then $A = Q R$, the columns of $Q$ orthonormal.",
                    "Then A = Q R, the columns of Q orthonormal.",
                    "A equals Q R, the columns of Q orthonormal."};
    return S;
}

// ---- Eigenvalues ----

// A polynomial in x from FLINT: PolynomialText of its coefficients.
std::string PolyText(const fmpq_poly_struct* P) {
    std::vector<std::string> Coefficients;
    flint::TFmpq C;
    for (slong i = fmpq_poly_degree(P); i >= 0; --i) {
        fmpq_poly_get_coeff_fmpq(C, P, i);
        Coefficients.push_back(Q(C));
    }
    if (Coefficients.empty()) return "0";
    return PolynomialText(Coefficients);
}

// "x^2 - 5/2 x" -> "\lambda^{2} - \tfrac{5}{2} \lambda".
std::string PolyLatex(const std::string& Text) {
    std::string Out;
    for (size_t i = 0; i < Text.size();) {
        const char C = Text[i];
        if (C == 'x') {
            Out += "\\lambda";
            ++i;
        } else if (C == '^') {
            size_t j = i + 1;
            while (j < Text.size() && std::isdigit(static_cast<unsigned char>(Text[j])))
                ++j;
            Out += "^{" + Text.substr(i + 1, j - i - 1) + "}";
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(C))) {
            size_t j = i;
            while (j < Text.size() &&
                   (std::isdigit(static_cast<unsigned char>(Text[j])) || Text[j] == '/'))
                ++j;
            Out += Lx(Text.substr(i, j - i));
            i = j;
        } else {
            Out += C;
            ++i;
        }
    }
    return Out;
}

std::string PolySaid(const std::string& Text) {
    std::string Out;
    for (const char C : Text) {
        if (C == '^')
            Out += " to the ";
        else if (C == '-')
            Out += " minus ";
        else if (C == '+')
            Out += " plus ";
        else if (C == '/')
            Out += " over ";
        else if (C == '(' || C == ')')
            Out += ' ';
        else
            Out += C;
    }
    return Out;
}

TWorkedLine PolyLine(const std::string& Lhs, const std::string& LhsLatex, const std::string& Text) {
    return Line(Lhs + " = " + Text, LhsLatex + " = " + PolyLatex(Text),
                Lhs + " is " + PolySaid(Text) + ".");
}

// A term of det B along a line: the sign, the entry E and the minor's name.
TWorkedLine PolyTerm(bool Minus, const std::string& E, const std::string& Name,
                     const std::string& Latex) {
    const bool HasX = E.find('x') != std::string::npos;
    const std::string EText = HasX ? "(" + E + ")" : E;
    return {std::string(Minus ? "- " : "+ ") + EText + " " + Name,
            std::string("$") + (Minus ? "-" : "+") + " " +
                (HasX ? "(" + PolyLatex(E) + ")" : LxP(E)) + " \\cdot \\det " + Latex + "$",
            std::string(Minus ? "\u2212" : "+") + EText + "\u00B7det " + Name,
            std::string(Minus ? "minus " : "plus ") + PolySaid(E) + " times the determinant of " +
                Name};
}

using TPolyMatrix = std::vector<std::vector<flint::TFmpqPoly>>;

// det by expansion along the first row, skipping zeros; n! at worst, so for
// the small orders MaxEigenOrder allows.
void PolyDeterminant(fmpq_poly_struct* Into, const TPolyMatrix& M, const TAnalysis& Poller) {
    const size_t N = M.size();
    if (N == 1) {
        fmpq_poly_set(Into, M[0][0]);
        return;
    }
    TAnalysisAccess::Poll(Poller);
    fmpq_poly_zero(Into);
    flint::TFmpqPoly Sub, Term;
    for (size_t j = 0; j < N; ++j) {
        if (fmpq_poly_is_zero(M[0][j])) continue;
        TPolyMatrix Minor(N - 1, std::vector<flint::TFmpqPoly>(N - 1));
        for (size_t r = 1; r < N; ++r)
            for (size_t c = 0, k = 0; c < N; ++c)
                if (c != j) fmpq_poly_set(Minor[r - 1][k++], M[r][c]);
        PolyDeterminant(Sub, Minor, Poller);
        fmpq_poly_mul(Term, Sub, M[0][j]);
        if (j % 2 == 0)
            fmpq_poly_add(Into, Into, Term);
        else
            fmpq_poly_sub(Into, Into, Term);
    }
}

// An entry of A - x I without blanks: "2-x", "-x", "-1/2-x", "3".
std::string ShiftedCell(const fmpq* Entry, bool Diagonal) {
    if (!Diagonal) return Q(Entry);
    return fmpq_is_zero(Entry) ? "-x" : Q(Entry) + "-x";
}

struct TEigenvalueSet {
    std::vector<std::pair<std::string, long>> Rational; // value, multiplicity
    std::vector<std::string> Irrational;                // "roots of x^2 - 2"
    bool AllRational = true;
};

// -P for a product of factors or a polynomial: "-x (x - 2)^2", "-(x^2 - 2)".
std::string Negated(const std::string& Factored) {
    int Depth = 0;
    for (size_t i = 0; i + 2 < Factored.size(); ++i) {
        Depth += Factored[i] == '(' ? 1 : Factored[i] == ')' ? -1 : 0;
        if (Depth == 0 && Factored[i] == ' ' && (Factored[i + 1] == '+' || Factored[i + 1] == '-'))
            return "-(" + Factored + ")";
    }
    return "-" + Factored;
}

// Roots of one monic irreducible factor F of degree 2 in closed form.
TWorkedLine QuadraticRoots(const fmpq_poly_struct* F, const std::string& FText, long Multiplicity) {
    flint::TFmpq B, C, Disc, T, Half, Coefficient;
    fmpq_poly_get_coeff_fmpq(B, F, 1);
    fmpq_poly_get_coeff_fmpq(C, F, 0);
    // x = -b/2 +- sqrt(b^2 - 4c)/2.
    fmpq_mul(Disc, B, B);
    fmpq_mul_si(T, C, 4);
    fmpq_sub(Disc, Disc, T);
    const bool Complex = fmpq_sgn(Disc) < 0;
    if (Complex) fmpq_neg(Disc, Disc);
    flint::TFmpz Radical;
    SquareRoot(Coefficient, Radical, Disc);
    flint::TFmpz Two;
    fmpz_set_si(Two, 2);
    fmpq_div_fmpz(Coefficient, Coefficient, Two);
    fmpq_div_fmpz(Half, B, Two);
    fmpq_neg(Half, Half);
    const TRadicalText Root = RadicalText(Coefficient, Radical);
    const std::string Mid = Q(Half), D = Q(Disc);
    const std::string I = Complex ? "i" : "";
    const std::string Mult =
        Multiplicity > 1 ? " (multiplicity " + std::to_string(Multiplicity) + ")" : "";
    const std::string Base = fmpq_is_zero(Half) ? "" : Mid + " ";
    TWorkedLine L;
    L.Text = "x = " + Base + "+- " + Root.Text + I + Mult + " (roots of " + FText + ")";
    L.Unicode = "λ = " + Base + "± " + Root.Text + I + Mult + " (roots of " + FText + ")";
    L.Latex = "$\\lambda = " + (fmpq_is_zero(Half) ? "" : Lx(Mid) + " ") + "\\pm " + Root.Latex +
              (Complex ? "\\,i" : "") + "$" + Mult + ", the roots of $" + PolyLatex(FText) +
              "$ (discriminant $" + (Complex ? "-" : "") + Lx(D) + "$)";
    L.Spoken = "The roots of " + PolySaid(FText) + " are " +
               (Base.empty() ? "" : Spoken(Mid) + " ") + "plus or minus " + Root.Spoken +
               (Complex ? " i" : "") + Mult + ".";
    return L;
}

// The roots of a monic irreducible factor of degree 3 or more, certified to
// 15 digits: the eigenvalues of its companion matrix.
TWorkedLine CertifiedRoots(const fmpq_poly_struct* F, const std::string& FText, long Multiplicity,
                           const TAnalysis& Poller) {
    const long D = fmpq_poly_degree(F);
    flint::TFmpqMat Companion(D, D);
    flint::TFmpq C;
    for (long i = 0; i < D; ++i) {
        if (i + 1 < D) fmpq_one(Companion.At(i + 1, i));
        fmpq_poly_get_coeff_fmpq(C, F, i);
        fmpq_neg(Companion.At(i, D - 1), C);
    }
    const std::vector<TEigenvalue> Values = CertifiedEigenvalues(
        Companion, [&Poller] { TAnalysisAccess::Poll(Poller); }, TAnalysis::MaxEigenCoefficientBits,
        TAnalysisAccess::IsolationLimits);
    std::string List;
    for (const TEigenvalue& V : Values)
        List += (List.empty() ? "" : ", ") + EigenvalueText(V);
    const std::string Mult =
        Multiplicity > 1 ? " (each of multiplicity " + std::to_string(Multiplicity) + ")" : "";
    return {"x = " + List + Mult + " (roots of " + FText + ", 15 digits)",
            "The roots of $" + PolyLatex(FText) +
                "$ have no closed form here; to 15 certified "
                "digits: $" +
                List + "$" + Mult + ".",
            "λ = " + List + Mult + " (roots of " + FText + ", 15 certified digits)",
            "The roots of " + PolySaid(FText) + " to 15 digits: " + List + Mult + "."};
}

TWorkedLine RationalRoot(const std::string& V, long Mult) {
    const std::string M = Mult > 1 ? " (multiplicity " + std::to_string(Mult) + ")" : "";
    return {"x = " + V + M, "$\\lambda = " + Lx(V) + "$" + M, "λ = " + V + M,
            "lambda is " + Spoken(V) + M + "."};
}

// The head of the row reduction of A - V I.
TWorkedBlock EigenspaceHead(const std::string& V) {
    const bool Negative = IsNegative(V);
    const std::string Name = Negative ? "A + " + V.substr(1) + " I" : "A - " + V + " I";
    const std::string NameLatex =
        Negative ? "A + " + Lx(V.substr(1)) + " I" : "A - " + Lx(V) + " I";
    return HeadBlock(
        {"eigenspace " + V + ": rref " + Name,
         "Eigenspace of $\\lambda = " + Lx(V) + "$: row reduction of $" + NameLatex + "$:",
         "Eigenspace of λ = " + V + ": row reduction of " + Name + ":",
         "The eigenspace of " + Spoken(V) + ": row reduction of " + Name + "."});
}

TWorkedBlock BasisBlock(const std::string& V, long Dimension, const TFractionMatrix& Basis) {
    const std::string Dim = std::to_string(Dimension);
    return MatrixBlock(
        {"basis " + V,
         "A basis of the eigenspace of $\\lambda = " + Lx(V) + "$ (dimension " + Dim +
             "), one vector per column:",
         "Basis of the eigenspace of λ = " + V + " (dimension " + Dim + "), one vector per column:",
         "The eigenspace of " + Spoken(V) + " has dimension " + Dim + "."},
        "", Basis);
}

// The eigenvalue steps; Set gets the rational eigenvalues and whether every
// eigenvalue is rational, Bases each rational eigenspace's basis.
void EigenSteps(TAnalysis& Analysis, TTaskSolution& S, TEigenvalueSet& Set,
                std::vector<TFractionMatrix>& Bases) {
    RequireSquare(Analysis, "eigenvalues");
    const flint::TFmpqMat& A = TAnalysisAccess::Exact(Analysis);
    const long N = A.Rows();
    if (N > MaxEigenOrder)
        throw EAnalysisLimit("The eigenvalue steps are written out up to order " +
                             std::to_string(MaxEigenOrder) + "; this matrix has order " +
                             std::to_string(N));
    S.Blocks.push_back(StartBlock(FractionsOf(A)));
    // B = A - x I, as polynomials and as cells.
    TPolyMatrix B(static_cast<size_t>(N), std::vector<flint::TFmpqPoly>(static_cast<size_t>(N)));
    TFractionMatrix Cells{int(N), int(N), {}};
    for (long r = 0; r < N; ++r)
        for (long c = 0; c < N; ++c) {
            fmpq_poly_set_fmpq(B[size_t(r)][size_t(c)], A.At(r, c));
            if (r == c) fmpq_poly_set_coeff_si(B[size_t(r)][size_t(c)], 1, -1);
            Cells.Cells.push_back(ShiftedCell(A.At(r, c), r == c));
        }
    S.Blocks.push_back(MatrixBlock(
        {"B = A - x I", "$B = A - \\lambda I$:", "B = A − λI:", "B is A minus lambda I."}, "B",
        Cells));
    // Expansion along the line of A with the most zeros.
    const TLineChoice Along = BestLine(A);
    const std::string Which = (Along.IsRow ? "row " : "column ") + std::to_string(Along.Index + 1);
    TWorkedBlock Expansion = HeadBlock(
        {"det B along " + Which, "Cofactor expansion of $\\det B$ along " + Which + ":",
         "det B along " + Which + ":", "Expand the determinant of B along " + Which + "."});
    flint::TFmpqPoly Det, Sub, Term;
    std::vector<TWorkedBlock> Minors;
    for (long k = 0; k < N; ++k) {
        const long Row = Along.IsRow ? Along.Index : k, Col = Along.IsRow ? k : Along.Index;
        const fmpq_poly_struct* Entry = B[size_t(Row)][size_t(Col)];
        if (fmpq_poly_is_zero(Entry)) continue;
        const bool Minus = (Row + Col) % 2 != 0;
        const std::string Name = Cat("B", Cell(Row, Col)), Latex = Cat("B_{", Cell(Row, Col), "}");
        Expansion.Lines.push_back(PolyTerm(Minus, Cells.At(int(Row), int(Col)), Name, Latex));
        if (N == 1) {
            fmpq_poly_set(Det, Entry);
            break;
        }
        TPolyMatrix M(size_t(N - 1), std::vector<flint::TFmpqPoly>(size_t(N - 1)));
        TFractionMatrix MinorCells{int(N - 1), int(N - 1), {}};
        for (long r = 0, i = 0; r < N; ++r) {
            if (r == Row) continue;
            for (long c = 0, j = 0; c < N; ++c)
                if (c != Col) {
                    fmpq_poly_set(M[size_t(i)][size_t(j++)], B[size_t(r)][size_t(c)]);
                    MinorCells.Cells.push_back(Cells.At(int(r), int(c)));
                }
            ++i;
        }
        PolyDeterminant(Sub, M, Analysis);
        fmpq_poly_mul(Term, Sub, Entry);
        if (Minus)
            fmpq_poly_sub(Det, Det, Term);
        else
            fmpq_poly_add(Det, Det, Term);
        Minors.push_back(MatrixBlock({Name, "$" + Latex + "$:", Name + ":", Name + "."}, Latex,
                                     std::move(MinorCells)));
        Minors.push_back(HeadBlock(PolyLine("det " + Name, "\\det " + Latex, PolyText(Sub))));
    }
    if (N == 1) fmpq_poly_set(Det, B[0][0]);
    // Order 1 has no minors: det B is its one entry.
    if (N > 1) S.Blocks.push_back(std::move(Expansion));
    for (TWorkedBlock& M : Minors)
        S.Blocks.push_back(std::move(M));
    // det(A - x I) = (-1)^N det(x I - A).
    {
        flint::TFmpqPoly CharPoly;
        fmpq_mat_charpoly(CharPoly, A);
        if (N % 2 != 0) fmpq_poly_neg(CharPoly, CharPoly);
        TESSARIN_ASSERT(fmpq_poly_equal(CharPoly, Det));
    }
    const std::string Expanded = PolyText(Det);
    S.Blocks.push_back(HeadBlock(PolyLine("det(A - x I)", "\\det(A - \\lambda I)", Expanded)));
    std::string Factored = FactoredCharacteristicPolynomial(Analysis);
    if (N % 2 != 0) Factored = Negated(Factored);
    TWorkedBlock FactorBlock =
        HeadBlock(PolyLine("det(A - x I)", "\\det(A - \\lambda I)", Factored));
    FactorBlock.Head.Text = "factored " + FactorBlock.Head.Text;
    FactorBlock.Head.Latex = "Factored over $\\mathbb{Q}$: " + FactorBlock.Head.Latex;
    FactorBlock.Head.Unicode = "Factored over ℚ: " + FactorBlock.Head.Unicode;
    FactorBlock.Head.Spoken = "Factored over the rationals, " + FactorBlock.Head.Spoken;
    S.Blocks.push_back(std::move(FactorBlock));

    // The roots, factor by factor, rational ones ascending.
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, Det);
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    TAnalysisAccess::Poll(Analysis);
    std::vector<std::pair<flint::TFmpq, long>> Rational;
    TWorkedBlock Roots =
        HeadBlock({"roots", "The roots of $\\det(A - \\lambda I)$, the eigenvalues:",
                   "The roots, the eigenvalues:", "The roots are the eigenvalues."});
    std::vector<TWorkedLine> Irrational;
    for (slong i = 0; i < Factors->num; ++i) {
        const fmpz_poly_struct* F = Factors->p + i;
        const long Mult = Factors->exp[i];
        flint::TFmpqPoly Monic;
        fmpq_poly_set_fmpz_poly(Monic, F);
        fmpq_poly_make_monic(Monic, Monic);
        if (fmpz_poly_degree(F) == 1) {
            flint::TFmpq Root;
            fmpq_poly_get_coeff_fmpq(Root, Monic, 0);
            fmpq_neg(Root, Root);
            Rational.emplace_back(Root, Mult);
            continue;
        }
        Set.AllRational = false;
        const std::string FText = PolyText(Monic);
        Set.Irrational.push_back("roots of " + FText);
        Irrational.push_back(fmpz_poly_degree(F) == 2
                                 ? QuadraticRoots(Monic, FText, Mult)
                                 : CertifiedRoots(Monic, FText, Mult, Analysis));
    }
    std::sort(Rational.begin(), Rational.end(),
              [](const auto& X, const auto& Y) { return fmpq_cmp(X.first, Y.first) < 0; });
    for (const auto& [Root, Mult] : Rational) {
        Roots.Lines.push_back(RationalRoot(Q(Root), Mult));
        Set.Rational.emplace_back(Q(Root), Mult);
    }
    for (TWorkedLine& L : Irrational)
        Roots.Lines.push_back(std::move(L));
    S.Blocks.push_back(std::move(Roots));

    // Each rational eigenspace: the null space of A - x I by row reduction.
    flint::TFmpqMat Shifted(N, N), Reduced(N, N);
    for (const auto& [Root, Mult] : Rational) {
        const std::string V = Q(Root);
        Copy(Shifted, A);
        for (long i = 0; i < N; ++i)
            fmpq_sub(Shifted.At(i, i), Shifted.At(i, i), Root);
        TWorkedBlock Reduction = EigenspaceHead(V);
        Reduction.Reduction = WorkedReduction(Analysis, FractionsOf(Shifted), TStepTask::Rref);
        S.Blocks.push_back(std::move(Reduction));
        const long Rank = fmpq_mat_rref(Reduced, Shifted);
        TFractionMatrix Basis = CanonicalNullBasis(Reduced, N);
        S.Blocks.push_back(BasisBlock(V, N - Rank, Basis));
        Bases.push_back(std::move(Basis));
    }
}

std::string EigenvalueList(const TEigenvalueSet& Set) {
    std::string List;
    for (const auto& [V, M] : Set.Rational)
        for (long i = 0; i < M; ++i)
            List += (List.empty() ? "" : ", ") + V;
    for (const std::string& Roots : Set.Irrational)
        List += (List.empty() ? "" : ", ") + Roots;
    return List;
}

// "2, roots of x^2 - 2" -> "$2$, the roots of $\lambda^{2} - 2$".
std::string PolyLatexList(const std::string& List) {
    std::string Out;
    size_t Start = 0;
    while (Start <= List.size()) {
        size_t End = List.find(", ", Start);
        if (End == std::string::npos) End = List.size();
        const std::string Item = List.substr(Start, End - Start);
        Out += Out.empty() ? "" : ", ";
        Out += Item.rfind("roots of ", 0) == 0 ? "the roots of $" + PolyLatex(Item.substr(9)) + "$"
                                               : "$" + Lx(Item) + "$";
        Start = End + 2;
    }
    return Out;
}

TTaskSolution Eigen(TAnalysis& Analysis) {
    TTaskSolution S;
    S.Task = TTask::Eigen;
    S.Title = {"eigen",
               "Eigenvalues as the roots of $\\det(A - \\lambda I)$, each rational eigenspace by "
               "row reduction of $A - \\lambda I$",
               "Eigenvalues as the roots of det(A − λI), each rational eigenspace by row reduction "
               "of A − λI",
               "Eigenvalues as the roots of det of A minus lambda I, and each rational eigenspace "
               "by row reduction."};
    TEigenvalueSet Set;
    std::vector<TFractionMatrix> Bases;
    EigenSteps(Analysis, S, Set, Bases);
    const std::string List = EigenvalueList(Set);
    S.Conclusion = {"eigenvalues " + List, "The eigenvalues: " + PolyLatexList(List) + ".",
                    "The eigenvalues: " + List + ".", "The eigenvalues: " + PolySaid(List) + "."};
    return S;
}

TTaskSolution Diag(TAnalysis& Analysis) {
    TTaskSolution S;
    S.Task = TTask::Diag;
    S.Title = {"diag",
               "Diagonalization: the eigenvalues and eigenspaces, then $P$ of eigenvectors, $D$ "
               "of eigenvalues and the check $P D P^{-1} = A$",
               "Diagonalization: the eigenvalues and eigenspaces, then P of eigenvectors, D of "
               "eigenvalues and the check P D P⁻¹ = A",
               "Diagonalization: eigenvalues, eigenspaces, then P, D and the check."};
    TEigenvalueSet Set;
    std::vector<TFractionMatrix> Bases;
    EigenSteps(Analysis, S, Set, Bases);
    const flint::TFmpqMat& A = TAnalysisAccess::Exact(Analysis);
    const long N = A.Rows();
    if (!Set.AllRational) {
        S.Conclusion = {"not diagonalizable over Q",
                        "Not every eigenvalue is rational: $A$ is not diagonalizable over "
                        "$\\mathbb{Q}$ (it may be over $\\mathbb{R}$ or $\\mathbb{C}$).",
                        "Not every eigenvalue is rational: A is not diagonalizable over ℚ (it may "
                        "be over ℝ or ℂ).",
                        "Not every eigenvalue is rational: A is not diagonalizable over the "
                        "rationals."};
        return S;
    }
    long Vectors = 0;
    for (const TFractionMatrix& B : Bases)
        Vectors += B.Cols;
    for (size_t i = 0; i < Bases.size(); ++i)
        if (Bases[i].Cols < Set.Rational[i].second) {
            const std::string V = Set.Rational[i].first;
            const std::string Why =
                "eigenvalue " + V + " has multiplicity " + std::to_string(Set.Rational[i].second) +
                " but an eigenspace of dimension " + std::to_string(Bases[i].Cols);
            S.Conclusion = {"not diagonalizable: " + Why,
                            "The " + Why + ": $A$ is not diagonalizable.",
                            "The " + Why + ": A is not diagonalizable.",
                            "The " + Why + ": A is not diagonalizable."};
            return S;
        }
    TESSARIN_ASSERT(Vectors == N);
    flint::TFmpqMat P(N, N), D(N, N), PInverse(N, N), Product(N, N);
    long Col = 0;
    for (size_t i = 0; i < Bases.size(); ++i) {
        flint::TFmpq Value;
        ExactTextToRational(Value, Set.Rational[i].first);
        for (int c = 0; c < Bases[i].Cols; ++c, ++Col) {
            for (int r = 0; r < N; ++r)
                ExactTextToRational(P.At(r, Col), Bases[i].At(r, c));
            fmpq_set(D.At(Col, Col), Value);
        }
    }
    const int Invertible = fmpq_mat_inv(PInverse, P);
    TESSARIN_ASSERT(Invertible);
    fmpq_mat_mul(Product, P, D);
    fmpq_mat_mul(Product, Product, PInverse);
    TESSARIN_ASSERT(fmpq_mat_equal(Product, A));
    S.Blocks.push_back(
        MatrixBlock({"P", "$P$, the basis vectors as columns:", "P, the basis vectors as columns:",
                     "P, the eigenvectors as columns."},
                    "P", FractionsOf(P)));
    S.Blocks.push_back(MatrixBlock({"D", "$D$, their eigenvalues:", "D, their eigenvalues:",
                                    "D, their eigenvalues on the diagonal."},
                                   "D", FractionsOf(D)));
    S.Blocks.push_back(
        MatrixBlock({"P^-1", "$P^{-1}$:", "P⁻¹:", "P inverse."}, "P^{-1}", FractionsOf(PInverse)));
    S.Blocks.push_back(MatrixBlock({"P D P^-1", "Check: $P D P^{-1} = A$:", "Check: P D P⁻¹ = A:",
                                    "Check: P D P inverse equals A."},
                                   "P D P^{-1}", FractionsOf(Product)));
    S.Conclusion = {"diagonalizable", "$A = P D P^{-1}$: $A$ is diagonalizable.",
                    "A = P D P⁻¹: A is diagonalizable.", "A is diagonalizable."};
    return S;
}

} // namespace

TTaskSolution TaskSolution(TAnalysis& A, TTask Task, TCofactorLine Along,
                           TAnalysis* RightHandSide) {
    switch (Task) {
    case TTask::Cofactor:
        return Cofactor(A, Along);
    case TTask::Cramer:
        return Cramer(A, RightHandSide);
    case TTask::Plu:
        return Plu(A);
    case TTask::Gram:
        return Gram(A);
    case TTask::Eigen:
        return Eigen(A);
    case TTask::Diag:
        return Diag(A);
    }
    return {};
}

} // namespace tessarin
