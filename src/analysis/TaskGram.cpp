// Gram-Schmidt on the columns of A, each projection and length, then Q R;
// over complex and radical entries with the conjugate inner product.
#include "analysis/TaskNotation.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"
#include "exact/MatrixForms.h"
#include "exact/Rational.h"

namespace tessarin::tasks {

namespace {

// Turns one column into a matrix of texts with a single column, the form a block displays.
TFractionMatrix ColumnOf(const flint::TFmpqMat& M, long Col) {
    TFractionMatrix V{int(M.Rows()), 1, {}};
    for (long r = 0; r < M.Rows(); ++r)
        V.Cells.push_back(Q(M.At(r, Col)));
    return V;
}

// The plain product without conjugation, enough for rational entries. Into is cleared first, so it
// must not be an entry of either column.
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
    // The projection is subtracted, so the sign shown is the opposite of that of R: R = 2 with J =
    // 1 adds " - 2 v1", and R = -1/2 adds " + 1/2 v1". The first character can be cut off because
    // R is a single rational number.
    const bool Negative = IsNegative(R);
    const std::string Magnitude = Negative ? R.substr(1) : R;
    Sum += Cat(Negative ? " + " : " - ", Magnitude, " v", J);
    SumLatex += Cat(Negative ? " + " : " - ", Lx(Magnitude), " v_{", J, "}");
}

TWorkedLine VectorHead(const std::string& K, const std::string& Sum, const std::string& SumLatex,
                       bool Projected) {
    // For the first column Sum is empty and Projected is false, which leaves just "v1 = a1".
    TWorkedLine Head =
        Line("v" + K + " = a" + K + Sum, "v_{" + K + "} = a_{" + K + "}" + SumLatex,
             "v " + K + " is a " + K + (Projected ? " minus its projections." : "."));
    Head.Latex += ":";
    return Head;
}

// If v_K is zero, a_K equals the sum of its projections, a combination of the earlier vectors.
// Both variants of the task stop with this conclusion, keeping the blocks written so far.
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
    // The squared length is the head and the root follows as a line, because the square is what
    // the later projections divide by.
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

// Called before any block is written and for both variants, as the number of projections grows
// with the square of the number of columns.
void RequireColumns(long Cols) {
    if (Cols > MaxGramColumns)
        throw EAnalysisLimit("Gram-Schmidt is worked out for up to " +
                             std::to_string(MaxGramColumns) + " columns; this matrix has " +
                             std::to_string(Cols));
}

// Shared by the rational and the algebraic variant, which differ only in how they compute the
// cells.
TWorkedBlock QBlock(TFractionMatrix Qm) {
    return MatrixBlock({"Q", "$Q$, the columns $q_k = v_k / \\lVert v_k \\rVert$:",
                        "Q, the columns qₖ = vₖ/‖vₖ‖:", "Q, each v divided by its length."},
                       "Q", std::move(Qm));
}

TWorkedBlock RBlock(TFractionMatrix Rm) {
    return MatrixBlock({"R",
                        "$R$, $r_{kk} = \\lVert v_k \\rVert$ and $r_{jk} "
                        "\\lVert v_j \\rVert$ above:",
                        "R, rₖₖ = ‖vₖ‖ and rⱼₖ‖vⱼ‖ above:", "R, the lengths on the diagonal."},
                       "R", std::move(Rm));
}

const TWorkedLine QrEnd = {"A = Q R", "Then $A = Q R$, the columns of $Q$ orthonormal.",
                           "Then A = Q R, the columns of Q orthonormal.",
                           "A equals Q R, the columns of Q orthonormal."};

// r_jk = (v_j . a_k) / (v_j . v_j) = N / D = R, the inner product
// conjugating v_j; indices J and K from 1.
TWorkedLine ConjugateProjectionLine(const std::string& J, const std::string& K,
                                    const std::string& N, const std::string& D,
                                    const std::string& R) {
    // v is named first here, unlike in ProjectionLine, because the product conjugates its first
    // vector and swapping the two would conjugate the result.
    return Line("r" + J + K + " = (v" + J + " . a" + K + ") / (v" + J + " . v" + J +
                    ") = " + Grouped(N) + " / " + Px(D) + " = " + R,
                "r_{" + J + K + "} = \\frac{v_{" + J + "} \\cdot a_{" + K + "}}{v_{" + J +
                    "} \\cdot v_{" + J + "}} = \\frac{" + Lx(N) + "}{" + Lx(D) + "} = " + Lx(R),
                "r " + J + " " + K + " is " + Spoken(N) + " over " + Spoken(D) + ", " + Spoken(R) +
                    ".");
}

// Column Col of M, conjugated.
std::vector<TExactNumber> Conjugated(const TExactMatrix& M, int Col) {
    // The column is copied into a matrix of its own so that conjugate transposition turns it into
    // a single row, which is then read along row 0.
    TExactMatrix Column = TExactMatrix::Zero(M.Rows(), 1);
    for (int r = 0; r < M.Rows(); ++r)
        Column.Set(r, 0, M.At(r, Col));
    const TExactMatrix Star = ConjugateTransposed(Column);
    std::vector<TExactNumber> Out;
    Out.reserve(size_t(M.Rows()));
    for (int r = 0; r < M.Rows(); ++r)
        Out.push_back(Star.At(0, r));
    return Out;
}

// sum conj(u_r) v_r, conj(u) given, over column Col of V.
TExactNumber Inner(const std::vector<TExactNumber>& U, const TExactMatrix& V, int Col) {
    // U has to be conjugated already, through Conjugated. For u = (1, i) the conjugate is (1, -i)
    // and u . u = 1 + 1 = 2, whereas without conjugation the sum would be 1 - 1 = 0 for a nonzero
    // vector.
    TExactNumber Sum;
    for (int r = 0; r < V.Rows(); ++r)
        Sum = Sum + U[size_t(r)] * V.At(r, Col);
    return Sum;
}

// The steps of the rational task in the domain of A's entries, each
// r_jk = (v_j . a_k) / (v_j . v_j) with the conjugate inner product; the
// lengths and Q are the exact layer's closed forms.
TTaskSolution AlgebraicGram(TTaskInput& In, TTaskSolution S) {
    const TExactMatrix& A = In.Value();
    const int Rows = A.Rows(), Cols = A.Cols();
    S.Blocks.push_back(StartBlock(CellsOf(A)));
    S.Blocks.push_back(HeadBlock(
        {"u . v = sum conj(ui) vi",
         "The inner product is $u \\cdot v = \\sum_i \\overline{u_i}\\, v_i$, conjugating the "
         "first vector:",
         "The inner product is u·v = Σ conj(uᵢ) vᵢ, conjugating the first vector:",
         "The inner product of u and v is the sum of the conjugate of each entry of u times the "
         "entry of v."}));
    // V starts as a copy of A and its columns are reduced in place, while A keeps the original
    // columns for the numerators and the final check.
    TExactMatrix V = A, Qm = TExactMatrix::Zero(Rows, Cols), Rm = TExactMatrix::Zero(Cols, Cols),
                 Coefficients = TExactMatrix::Zero(Cols, Cols);
    // The unit vectors q_k from the exact layer, whose square roots are
    // closed forms, for the columns before the first that depends on those
    // before it (there the steps end).
    const TExactMatrix Orthogonal = GramSchmidt(A, TGramForm::Orthogonal);
    // Counts the leading columns with a nonzero orthogonal vector. Later nonzero ones are not
    // counted, because the steps below end at the first zero.
    int Independent = 0;
    const auto IsZeroColumn = [&Orthogonal, Rows](int Col) {
        for (int r = 0; r < Rows; ++r)
            if (!Orthogonal.At(r, Col).IsZero()) return false;
        return true;
    };
    while (Independent < Cols && !IsZeroColumn(Independent))
        ++Independent;
    // Only the independent columns are normalized, as a zero vector has no unit vector. If the
    // very first column is zero, Units has no columns, and the loop returns before reading it.
    const TExactMatrix Units =
        Independent > 0 ? GramSchmidt(A.Resized(Rows, Independent), TGramForm::Orthonormal)
                        : TExactMatrix::Zero(Rows, 0);
    // Stars[j] is the conjugate of v_j and Lengths2[j] its squared length. Both are kept from
    // round j, so later columns do not recompute them.
    std::vector<std::vector<TExactNumber>> Stars;
    std::vector<TExactNumber> Lengths2;
    for (int k = 0; k < Cols; ++k) {
        In.Check();
        const std::string K = std::to_string(k + 1);
        TWorkedBlock Block;
        std::string Sum, SumLatex;
        for (int j = 0; j < k; ++j) {
            const std::string J = std::to_string(j + 1);
            // The numerator uses the original column a_k, not the partly reduced one. In exact
            // arithmetic both give the same value, since the vectors already subtracted are
            // orthogonal to v_j.
            const TExactNumber Num = Inner(Stars[size_t(j)], A, k);
            // The divisor is not zero: round j would have returned if it were.
            const TExactNumber R = Num / Lengths2[size_t(j)];
            Coefficients.Set(j, k, R);
            Block.Lines.push_back(
                ConjugateProjectionLine(J, K, Q(Num), Q(Lengths2[size_t(j)]), Q(R)));
            for (int r = 0; r < Rows; ++r)
                V.Set(r, k, V.At(r, k) - R * V.At(r, j));
            // A zero projection keeps its own line above but is left out of the formula for v_k.
            if (R.IsZero()) continue;
            const std::string Text = Q(R);
            const bool Plus = IsNegative(Text);
            // The size is the text of -R rather than the text of R without its minus. R may be a
            // sum here, and cutting off the first character would change the sign of one term
            // only.
            const std::string Size = Plus ? Q(-R) : Text;
            Sum += Cat(Plus ? " + " : " - ", Grouped(Size), " v", J);
            SumLatex += Cat(Plus ? " + " : " - ", LxP(Size), " v_{", J, "}");
        }
        Block.Head = VectorHead(K, Sum, SumLatex, k > 0);
        Block.MatrixLatexName = Cat("v_{", K, "}");
        TExactMatrix Vk = TExactMatrix::Zero(Rows, 1);
        for (int r = 0; r < Rows; ++r)
            Vk.Set(r, 0, V.At(r, k));
        Block.Matrix = CellsOf(Vk);
        S.Blocks.push_back(std::move(Block));
        Stars.push_back(Conjugated(V, k));
        const TExactNumber L2 = Inner(Stars.back(), V, k);
        // With the conjugate product, the squared length is a sum of squared absolute values, so
        // it is zero only for the zero vector. Returning here keeps a zero out of Lengths2, where
        // it would become a divisor.
        if (L2.IsZero()) {
            S.Conclusion = DependentEnd(K);
            return S;
        }
        Lengths2.push_back(L2);
        // |v_k| = q_k . v_k.
        const TExactNumber Length = Inner(Conjugated(Units, k), Vk, 0);
        for (int r = 0; r < Rows; ++r)
            Qm.Set(r, k, Units.At(r, k));
        Rm.Set(k, k, Length);
        // From a_k = v_k + sum r_jk v_j and v_j = |v_j| q_j, the entry above the diagonal is r_jk
        // |v_j|. Rm.At(j, j) already holds |v_j| from round j, which is why R is filled column by
        // column.
        for (int j = 0; j < k; ++j)
            Rm.Set(j, k, Coefficients.At(j, k) * Rm.At(j, j));
        const std::string L = Q(L2), Root = Q(Length);
        S.Blocks.push_back(NormBlock(K, L, {Root, Lx(Root), Spoken(Root)}));
    }
    // The projections come from this loop and the unit vectors from the exact layer; the product
    // ties the two together by giving back A exactly.
    TESSARIN_ASSERT(Qm * Rm == A);
    S.Blocks.push_back(QBlock(CellsOf(Qm)));
    S.Blocks.push_back(RBlock(CellsOf(Rm)));
    S.Conclusion = QrEnd;
    return S;
}

} // namespace

TTaskSolution Gram(TTaskInput& In) {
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
    RequireColumns(In.Value().Cols());
    // The column limit is checked before the split, so it covers both variants. S moves on with
    // its title already set, and the other variant adds its blocks to it.
    if (In.Value().Domain() != TExactDomain::Rational) return AlgebraicGram(In, std::move(S));
    const flint::TFmpqMat& A = In.Rational();
    const long Rows = A.Rows(), Cols = A.Cols();
    S.Blocks.push_back(StartBlock(FractionsOf(A)));
    flint::TFmpqMat V(Rows, Cols), Coefficients(Cols, Cols);
    std::vector<flint::TFmpq> Lengths2(static_cast<size_t>(Cols));
    // |v_k| = LengthC[k] sqrt(LengthK[k]).
    std::vector<flint::TFmpq> LengthC(static_cast<size_t>(Cols));
    std::vector<flint::TFmpz> LengthK(static_cast<size_t>(Cols));
    flint::TFmpq Num, Den;
    // For the columns (1, 1) and (1, 0): v1 = (1, 1) with squared length 2, r12 = 1/2, and v2 =
    // (1, 0) - 1/2 (1, 1) = (1/2, -1/2) with squared length 1/2.
    for (long k = 0; k < Cols; ++k) {
        In.Check();
        const std::string K = std::to_string(k + 1);
        for (long r = 0; r < Rows; ++r)
            fmpq_set(V.At(r, k), A.At(r, k));
        TWorkedBlock Block;
        std::string Sum, SumLatex;
        for (long j = 0; j < k; ++j) {
            const std::string J = std::to_string(j + 1);
            // Taken with the original column of A, while column k of V is being reduced in the
            // loop below.
            Dot(Num, A, k, V, j);
            // Lengths2[j] cannot be zero, because round j would have ended the task.
            fmpq_div(Coefficients.At(j, k), Num, Lengths2[size_t(j)]);
            const std::string R = Q(Coefficients.At(j, k));
            Block.Lines.push_back(ProjectionLine(J, K, Q(Num), Q(Lengths2[size_t(j)]), R));
            // Subtracts the projection from column k in place. The columns before k are finished
            // and stay unchanged from here on.
            for (long r = 0; r < Rows; ++r)
                fmpq_submul(V.At(r, k), Coefficients.At(j, k), V.At(r, j));
            if (!fmpq_is_zero(Coefficients.At(j, k))) AddProjection(Sum, SumLatex, R, J);
        }
        Block.Head = VectorHead(K, Sum, SumLatex, k > 0);
        Block.MatrixLatexName = Cat("v_{", K, "}");
        Block.Matrix = ColumnOf(V, k);
        S.Blocks.push_back(std::move(Block));
        // A reference, so the product is stored straight into the list that later columns divide
        // by.
        flint::TFmpq& L2 = Lengths2[size_t(k)];
        Dot(L2, V, k, V, k);
        // Has to come before the root is taken: a zero length could not be inverted when Q is
        // formed.
        if (fmpq_is_zero(L2)) {
            S.Conclusion = DependentEnd(K);
            return S;
        }
        // The length is kept as a rational factor and an integer under the root, so a squared
        // length of 8 is 2 sqrt(2) and one of 1/2 is 1/2 sqrt(2). Q and R are later built from
        // these two parts without rounding.
        SquareRoot(LengthC[size_t(k)], LengthK[size_t(k)], L2);
        const TRadicalText Length = RadicalText(LengthC[size_t(k)], LengthK[size_t(k)]);
        S.Blocks.push_back(NormBlock(K, Q(L2), Length));
    }
    // q_k = v_k / |v_k| and R = diag(|v_k|) times the unit upper triangular
    // matrix of the r_jk: with |v_k| = c_k sqrt(K_k), column k of Q and row
    // k of R are rational multiples of sqrt(K_k).
    TFractionMatrix Qm{int(Rows), int(Cols), std::vector<std::string>(size_t(Rows * Cols))};
    // Prefilled with "0" because the loop writes only the diagonal and what lies above it. Every
    // cell of Qm is written.
    TFractionMatrix Rm{int(Cols), int(Cols), std::vector<std::string>(size_t(Cols * Cols), "0")};
    flint::TFmpq Entry;
    for (long k = 0; k < Cols; ++k) {
        const flint::TFmpq& C = LengthC[size_t(k)];
        const flint::TFmpz& Radical = LengthK[size_t(k)];
        // 1 / (c sqrt(K)) = sqrt(K) / (c K).
        flint::TFmpq Inverse;
        // With c = 2 and K = 2 the length is 2 sqrt(2), c K = 4, and its inverse 1/4 is the
        // rational factor of sqrt(2) / 4.
        fmpq_mul_fmpz(Inverse, C, Radical);
        fmpq_inv(Inverse, Inverse);
        for (long r = 0; r < Rows; ++r) {
            // This is the rational factor of the entry, so Radical has to go along with it to give
            // v / |v|. In the example with columns (1, 1) and (1, 0), the first entry of Q is 1/2
            // sqrt(2).
            fmpq_mul(Entry, V.At(r, k), Inverse);
            Qm.Cells[size_t(r * Cols + k)] = RadicalText(Entry, Radical).Text;
        }
        Rm.Cells[size_t(k * Cols + k)] = RadicalText(C, Radical).Text;
        // Row k takes its radical from |v_k|, not from the column: the entry is r_kj c_k
        // sqrt(K_k). In the same example r12 = 1/2 and |v1| = sqrt(2) give 1/2 sqrt(2) above the
        // diagonal.
        for (long j = k + 1; j < Cols; ++j) {
            fmpq_mul(Entry, Coefficients.At(k, j), C);
            Rm.Cells[size_t(k * Cols + j)] = RadicalText(Entry, Radical).Text;
        }
    }
    S.Blocks.push_back(QBlock(std::move(Qm)));
    S.Blocks.push_back(RBlock(std::move(Rm)));
    S.Conclusion = QrEnd;
    return S;
}

} // namespace tessarin::tasks
