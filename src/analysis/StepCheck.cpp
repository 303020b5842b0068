/*
 * Finds which elementary row operation turns one exact rational matrix into another, and words the
 * answer. CheckStep loads both matrices as FLINT rationals, then tries single operations, pairs of
 * operations and near misses; a later search relies on the earlier ones having failed. Factors are
 * mostly guessed by vote from entry ratios, and the operation is then applied to a copy and
 * compared, so a bad guess cannot pass as exact. The echelon and pivot functions stand apart from
 * this search.
 */
#include "analysis/StepCheck.h"

#include "analysis/ExactRows.h"
#include "analysis/ExactValue.h"
#include "analysis/RowOperationText.h"
#include "base/Assert.h"

#include <algorithm>
#include <optional>

namespace tessarin {

namespace {

using flint::TFmpq;
using flint::TFmpqMat;

// Dest must already have Source's size: fmpq_mat_set overwrites entries and does not resize.
void Copy(TFmpqMat& Dest, const TFmpqMat& Source) {
    fmpq_mat_set(Dest, Source);
}

// The rows where A and B differ.
std::vector<long> ChangedRows(const TFmpqMat& A, const TFmpqMat& B) {
    std::vector<long> Rows;
    for (long r = 0; r < A.Rows(); ++r)
        if (!exact_rows::RowsEqual(A, r, B, r)) Rows.push_back(r);
    return Rows;
}

long DifferingEntries(const TFmpqMat& A, long I, const TFmpqMat& B, long J) {
    long N = 0;
    for (long c = 0; c < A.Cols(); ++c)
        N += !fmpq_equal(A.At(I, c), B.At(J, c));
    return N;
}

// The value most of Values share; the earliest of a tie. Values is not empty.
const TFmpq& Commonest(const std::vector<TFmpq>& Values) {
    size_t Best = 0, BestCount = 0;
    for (size_t i = 0; i < Values.size(); ++i) {
        size_t Count = 0;
        for (const TFmpq& V : Values)
            Count += fmpq_equal(V, Values[i]) != 0;
        // Strictly greater, so that a later value with the same count does not replace an earlier
        // one: for 2, 3, 3, 2 every count is 2 and the first 2 stays.
        if (Count > BestCount) {
            Best = i;
            BestCount = Count;
        }
    }
    return Values[Best];
}

// The scaling of row I that most entries of After's row I agree on.
std::optional<TRowOperation> LikelyScaling(const TFmpqMat& Before, const TFmpqMat& After, long I) {
    std::vector<TFmpq> Ratios;
    for (long c = 0; c < Before.Cols(); ++c) {
        // A zero before the step cannot be divided by, and a zero after it would vote for the
        // factor 0, which is no row operation. From (2 4 6) to (1 2 5) the ratios are 1/2, 1/2 and
        // 5/6: the factor is 1/2, and the third column becomes a miss.
        if (fmpq_is_zero(Before.At(I, c)) || fmpq_is_zero(After.At(I, c))) continue;
        Ratios.emplace_back();
        fmpq_div(Ratios.back(), After.At(I, c), Before.At(I, c));
    }
    if (Ratios.empty()) return std::nullopt;
    return ScaleRow(int(I), RationalText(Commonest(Ratios)));
}

// The addition of a multiple of row J to row I that most entries agree on.
std::optional<TRowOperation> LikelyAddition(const TFmpqMat& Before, const TFmpqMat& After, long I,
                                            long J) {
    std::vector<TFmpq> Ratios;
    TFmpq Difference;
    for (long c = 0; c < Before.Cols(); ++c) {
        if (fmpq_is_zero(Before.At(J, c))) continue;
        fmpq_sub(Difference, After.At(I, c), Before.At(I, c));
        // An unchanged entry would vote for the factor 0. From (3 4) to (0 -1) with row J (1 2),
        // the differences -3 and -5 give the ratios -3 and -5/2; the leftmost wins the tie, and -3
        // gives (0 -2), one entry off.
        if (fmpq_is_zero(Difference)) continue;
        Ratios.emplace_back();
        fmpq_div(Ratios.back(), Difference, Before.At(J, c));
    }
    if (Ratios.empty()) return std::nullopt;
    return AddRowMultiple(int(I), RationalText(Commonest(Ratios)), int(J));
}

// A candidate operation and how many entries of its result miss After.
struct TCandidate {
    TRowOperation Operation;
    long Misses = 0;
    bool TouchesAll = false; // it changes every row the step changed
};

// Applies Op to a fresh copy of Before in Work and counts the entries that still differ from
// After. Rows that neither the step nor Op changed are equal already and are skipped, so a count
// of 0 means that the whole matrix equals After.
long Misses(const TFmpqMat& Before, const TFmpqMat& After, const std::vector<long>& Changed,
            const TRowOperation& Op, TFmpqMat& Work, bool& TouchesAll) {
    Copy(Work, Before);
    exact_rows::Apply(Work, Op);
    long N = 0;
    TouchesAll = true;
    for (const long r : Changed) {
        // A swap writes both its rows, a scaling or an addition Op.Row alone, so with two changed
        // rows only a swap keeps TouchesAll true.
        const bool Touched = r == Op.Row || (Op.Kind == TOperationKind::Swap && r == Op.Other);
        TouchesAll = TouchesAll && Touched;
        N += DifferingEntries(Work, r, After, r);
    }
    // A row the operation changed that the step did not.
    for (const long r : {long(Op.Row), long(Op.Other)})
        if (std::find(Changed.begin(), Changed.end(), r) == Changed.end())
            N += DifferingEntries(Work, r, After, r);
    return N;
}

// The candidates for one step, in the order exact matches are preferred.
std::vector<TCandidate> Candidates(const TFmpqMat& Before, const TFmpqMat& After,
                                   const std::vector<long>& Changed) {
    std::vector<TRowOperation> Ops;
    if (Changed.size() == 2) Ops.push_back(SwapRows(int(Changed[0]), int(Changed[1])));
    // One operation writes at most two rows, so with more changed rows the list stays empty. With
    // two, the scalings and additions below leave one changed row as it was and cannot be exact.
    if (Changed.size() <= 2)
        for (const long i : Changed) {
            if (const auto S = LikelyScaling(Before, After, i)) Ops.push_back(*S);
            for (long j = 0; j < Before.Rows(); ++j)
                if (j != i)
                    if (const auto A = LikelyAddition(Before, After, i, j)) Ops.push_back(*A);
        }
    TFmpqMat Work(Before.Rows(), Before.Cols());
    std::vector<TCandidate> Result;
    for (const TRowOperation& Op : Ops) {
        TCandidate C{Op, 0, false};
        C.Misses = Misses(Before, After, Changed, Op, Work, C.TouchesAll);
        Result.push_back(C);
    }
    return Result;
}

// The one operation giving After exactly, if any.
std::optional<TRowOperation> SingleOperation(const TFmpqMat& Before, const TFmpqMat& After) {
    const std::vector<long> Changed = ChangedRows(Before, After);
    if (Changed.empty()) return ScaleRow(0, "1");
    if (Changed.size() > 2) return std::nullopt;
    for (const TCandidate& C : Candidates(Before, After, Changed))
        if (C.Misses == 0) return C.Operation;
    return std::nullopt;
}

// Factors x, y with x Before_P + y Before_Q = Target_T, if any. Solved on
// two columns where the rows are independent and checked on the others (a
// mismatch shows at once, mostly), so that the pairs of a 20 x 20 step are
// quick to try; dependent rows go to FLINT's solver.
std::optional<std::pair<std::string, std::string>>
Combination(const TFmpqMat& Before, long P, long Q, const TFmpqMat& Target, long T) {
    const long Cols = Before.Cols();
    const auto U = [&](long c) { return Before.At(P, c); };
    const auto V = [&](long c) { return Before.At(Q, c); };
    const auto W = [&](long c) { return Target.At(T, c); };
    TFmpq Det, X, Y, Sum;
    // If the rows are independent, the first column where either is nonzero forms an invertible 2
    // x 2 system with some later column, so this one column is enough to try against each q.
    long First = 0;
    while (First < Cols && fmpq_is_zero(U(First)) && fmpq_is_zero(V(First)))
        ++First;
    for (long q = First + 1; q < Cols; ++q) {
        fmpq_mul(Det, U(First), V(q));
        fmpq_submul(Det, U(q), V(First));
        if (fmpq_is_zero(Det)) continue;
        // Cramer's rule on columns First and q. With U = (0 1 2), V = (1 1 1) and W = (2 5 8),
        // columns 0 and 1 give Det = -1, X = -3 / -1 = 3 and Y = -2 / -1 = 2; column 2 then checks
        // as 3*2 + 2*1 = 8.
        fmpq_mul(X, W(First), V(q));
        fmpq_submul(X, W(q), V(First));
        fmpq_div(X, X, Det);
        fmpq_mul(Y, U(First), W(q));
        fmpq_submul(Y, U(q), W(First));
        fmpq_div(Y, Y, Det);
        // Independent rows allow only one pair of factors, so a single mismatch settles it and no
        // other q is tried. Columns before First, zero in both rows, need a zero in the target
        // too.
        for (long c = 0; c < Cols; ++c) {
            fmpq_mul(Sum, X, U(c));
            fmpq_addmul(Sum, Y, V(c));
            if (!fmpq_equal(Sum, W(c))) return std::nullopt;
        }
        return std::make_pair(RationalText(X), RationalText(Y));
    }
    TFmpqMat A(Cols, 2), B(Cols, 1), Solution(2, 1);
    for (long c = 0; c < Cols; ++c) {
        fmpq_set(A.At(c, 0), U(c));
        fmpq_set(A.At(c, 1), V(c));
        fmpq_set(B.At(c, 0), W(c));
    }
    // The two rows are dependent: the factors are one pair of many.
    if (!fmpq_mat_can_solve(Solution, A, B)) return std::nullopt;
    return std::make_pair(RationalText(Solution.At(0, 0)), RationalText(Solution.At(1, 0)));
}

struct TPair {
    TRowOperation First, Second;
};

// Two operations on the one changed row I: a scaling then an addition, or
// two additions.
std::optional<TPair> TwoOnOneRow(const TFmpqMat& Before, const TFmpqMat& After, long I) {
    const long Rows = Before.Rows();
    for (long j = 0; j < Rows; ++j) {
        if (j == I) continue;
        const auto F = Combination(Before, I, j, After, I);
        // A zero first factor would wipe out the row's own part, which no row operation does; a
        // zero second factor leaves a plain scaling, which SingleOperation has already ruled out.
        if (!F || F->first == "0" || F->second == "0") continue;
        // The scaling comes first, so that the addition keeps its factor; the other way round, the
        // added part would be scaled too.
        return TPair{ScaleRow(int(I), F->first), AddRowMultiple(int(I), F->second, int(j))};
    }
    // After's row minus Before's row, in terms of two other rows.
    TFmpqMat Shifted(Rows, Before.Cols());
    Copy(Shifted, After);
    for (long c = 0; c < Before.Cols(); ++c)
        fmpq_sub(Shifted.At(I, c), Shifted.At(I, c), Before.At(I, c));
    // Neither j nor k is row I, so the two additions do not affect each other, and each pair is
    // tried in one order only.
    for (long j = 0; j < Rows; ++j)
        for (long k = j + 1; k < Rows; ++k) {
            if (j == I || k == I) continue;
            const auto F = Combination(Before, j, k, Shifted, I);
            if (!F || F->first == "0" || F->second == "0") continue;
            return TPair{AddRowMultiple(int(I), F->first, int(j)),
                         AddRowMultiple(int(I), F->second, int(k))};
        }
    return std::nullopt;
}

// The operations that make row R of After from Before in one step.
std::vector<TRowOperation> RowMakers(const TFmpqMat& Before, const TFmpqMat& After, long R) {
    std::vector<TRowOperation> Ops;
    for (long j = 0; j < Before.Rows(); ++j)
        if (j != R && exact_rows::RowsEqual(Before, j, After, R))
            Ops.push_back(SwapRows(int(R), int(j)));
    if (const auto S = LikelyScaling(Before, After, R)) Ops.push_back(*S);
    for (long j = 0; j < Before.Rows(); ++j)
        if (j != R)
            if (const auto A = LikelyAddition(Before, After, R, j)) Ops.push_back(*A);
    return Ops;
}

// Two operations of which the first makes one of the changed rows final.
std::optional<TPair> TwoOperations(const TFmpqMat& Before, const TFmpqMat& After) {
    const std::vector<long> Changed = ChangedRows(Before, After);
    if (Changed.size() > 3) return std::nullopt;
    TFmpqMat Work(Before.Rows(), Before.Cols());
    for (const long R : Changed)
        for (const TRowOperation& First : RowMakers(Before, After, R)) {
            Copy(Work, Before);
            exact_rows::Apply(Work, First);
            // A voted factor may miss an entry of row R; such a first operation is dropped. From
            // [2 4 / 1 1] to [1 1 / 1 2] the swap makes row 0 final and leaves (2 4) below, which
            // SingleOperation turns into (1 2) with the factor 1/2.
            if (!exact_rows::RowsEqual(Work, R, After, R)) continue;
            // SingleOperation reports a scaling by 1 for equal matrices; the Equal test keeps that
            // empty step from counting as a second operation.
            if (const auto Second = SingleOperation(Work, After);
                Second && !exact_rows::Equal(Work, After))
                return TPair{First, *Second};
        }
    return std::nullopt;
}

void ReducedForm(TFmpqMat& Result, const TFmpqMat& M) {
    fmpq_mat_rref(Result, M);
}

// Matrices of one size are row-equivalent exactly when their reduced row echelon forms agree,
// since that form is unique.
bool RowEquivalent(const TFmpqMat& A, const TFmpqMat& B) {
    TFmpqMat RA(A.Rows(), A.Cols()), RB(B.Rows(), B.Cols());
    ReducedForm(RA, A);
    ReducedForm(RB, B);
    return exact_rows::Equal(RA, RB);
}

} // namespace

TStepVerdict CheckStep(const TFractionMatrix& Before, const TFractionMatrix& After) {
    TESSARIN_ASSERT(Before.Rows == After.Rows && Before.Cols == After.Cols);
    TFmpqMat B(Before.Rows, Before.Cols), A(After.Rows, After.Cols);
    exact_rows::Read(B, Before);
    exact_rows::Read(A, After);
    TStepVerdict Verdict;
    if (const auto Single = SingleOperation(B, A)) {
        Verdict.Kind = TVerdictKind::Correct;
        Verdict.Operation = *Single;
        return Verdict;
    }
    const std::vector<long> Changed = ChangedRows(B, A);
    // Two operations on one changed row have two factors: in two columns
    // they fit any change of the row, so there a slip is looked for first.
    const bool PairFitsAnything = B.Cols() <= 2;
    std::optional<TPair> Pair = TwoOperations(B, A);
    if (!Pair && Changed.size() == 1 && !PairFitsAnything) Pair = TwoOnOneRow(B, A, Changed[0]);
    const auto TwoOf = [&Verdict](const TPair& Two) {
        Verdict.Kind = TVerdictKind::TwoOperations;
        Verdict.Operation = Two.First;
        Verdict.Second = Two.Second;
        return Verdict;
    };
    if (Pair) return TwoOf(*Pair);
    long ChangedEntries = 0;
    for (const long r : Changed)
        ChangedEntries += DifferingEntries(B, r, A, r);
    std::optional<TCandidate> Closest;
    for (const TCandidate& C : Candidates(B, A, Changed)) {
        // With three changed entries one miss passes, as 2 <= 3, and two do not, as 4 > 3.
        if (!C.TouchesAll || 2 * C.Misses > ChangedEntries) continue;
        // On a tie only a scaling gives way, and only to an addition. From (3 4) to (0 -1) with (1
        // 2) above, the scaling by -1/4 gives (-3/4 -1) and the addition with -3 gives (0 -2): one
        // miss each, so the addition is taken.
        const bool Better =
            !Closest || C.Misses < Closest->Misses ||
            (C.Misses == Closest->Misses && Closest->Operation.Kind == TOperationKind::Scale &&
             C.Operation.Kind == TOperationKind::AddMultiple);
        if (Better) Closest = C;
    }
    if (!Closest) {
        if (Changed.size() == 1 && PairFitsAnything) Pair = TwoOnOneRow(B, A, Changed[0]);
        if (Pair) return TwoOf(*Pair);
        // Kind keeps its default NotRowOperation here, the one case in which this flag is read.
        Verdict.RowEquivalent = RowEquivalent(B, A);
        return Verdict;
    }
    Verdict.Kind = TVerdictKind::Wrong;
    Verdict.Operation = Closest->Operation;
    TFmpqMat Work(B.Rows(), B.Cols());
    Copy(Work, B);
    exact_rows::Apply(Work, Closest->Operation);
    for (long r = 0; r < B.Rows(); ++r)
        for (long c = 0; c < B.Cols(); ++c)
            if (!fmpq_equal(Work.At(r, c), A.At(r, c))) {
                Verdict.Row = int(r);
                Verdict.Col = int(c);
                Verdict.Found = RationalText(A.At(r, c));
                Verdict.Expected = RationalText(Work.At(r, c));
                return Verdict;
            }
    TESSARIN_ASSERT(false); // a closest operation misses at least one entry
    return Verdict;
}

std::string VerdictLine(const TStepVerdict& V) {
    switch (V.Kind) {
    case TVerdictKind::Correct:
        return "ok " + OperationCourseText(V.Operation);
    case TVerdictKind::Wrong:
        return "wrong: row " + std::to_string(V.Row + 1) + ", column " + std::to_string(V.Col + 1) +
               " is " + V.Found + ", expected " + V.Expected + " for " +
               OperationCourseText(V.Operation);
    case TVerdictKind::TwoOperations:
        return "not a row operation (two operations: " + OperationCourseText(V.Operation) +
               ", then " + OperationCourseText(V.Second) + ")";
    case TVerdictKind::NotRowOperation:
        return "not a row operation";
    }
    return {};
}

namespace {

// A number with the Unicode minus, as the window writes operations.
std::string UnicodeNumber(const std::string& Number) {
    return !Number.empty() && Number[0] == '-' ? "\u2212" + Number.substr(1) : Number;
}

} // namespace

// Found and Expected are stored with an ASCII minus and need UnicodeNumber; OperationUnicode
// writes its own minus sign.
std::string VerdictSentence(const TStepVerdict& V) {
    switch (V.Kind) {
    case TVerdictKind::Correct:
        return OperationUnicode(V.Operation) + ": correct";
    case TVerdictKind::Wrong:
        return "row " + std::to_string(V.Row + 1) + ", column " + std::to_string(V.Col + 1) +
               " is " + UnicodeNumber(V.Found) + "; " + OperationUnicode(V.Operation) +
               " would give " + UnicodeNumber(V.Expected);
    case TVerdictKind::TwoOperations:
        return "correct, but two row operations: " + OperationUnicode(V.Operation) + ", then " +
               OperationUnicode(V.Second);
    case TVerdictKind::NotRowOperation:
        return V.RowEquivalent ? "not a row operation: this matrix is row-equivalent to the one "
                                 "before, but more than two operations away"
                               : "not a row operation: this matrix is not row-equivalent to the "
                                 "one before";
    }
    return {};
}

TEchelonForm EchelonFormOf(const TFractionMatrix& M) {
    TFmpqMat E(M.Rows, M.Cols);
    exact_rows::Read(E, M);
    bool Reduced = true;
    long LastLead = -1;
    bool ZeroRowSeen = false;
    for (long r = 0; r < E.Rows(); ++r) {
        long Lead = 0;
        while (Lead < E.Cols() && fmpq_is_zero(E.At(r, Lead)))
            ++Lead;
        if (Lead == E.Cols()) {
            ZeroRowSeen = true;
            continue;
        }
        // Leading columns 0, 2, 1 fail at the third row, as 1 <= 2.
        if (ZeroRowSeen || Lead <= LastLead) return TEchelonForm::NotReduced;
        LastLead = Lead;
        // The loop goes on, because a later row may still break the echelon form altogether.
        if (!fmpq_is_one(E.At(r, Lead))) Reduced = false;
        for (long o = 0; o < E.Rows(); ++o)
            if (o != r && !fmpq_is_zero(E.At(o, Lead))) Reduced = false;
    }
    // A zero matrix gets here with Reduced untouched and counts as reduced row echelon form.
    return Reduced ? TEchelonForm::ReducedRowEchelon : TEchelonForm::RowEchelon;
}

std::string EchelonText(TEchelonForm Form) {
    switch (Form) {
    case TEchelonForm::NotReduced:
        return "not reduced";
    case TEchelonForm::RowEchelon:
        return "row echelon form";
    case TEchelonForm::ReducedRowEchelon:
        return "reduced row echelon form";
    }
    return {};
}

std::vector<TPosition> PivotPositions(const TFractionMatrix& M) {
    TFmpqMat E(M.Rows, M.Cols), R(M.Rows, M.Cols);
    exact_rows::Read(E, M);
    ReducedForm(R, E);
    std::vector<TPosition> Pivots;
    // The first nonzero of a reduced row is its leading 1 and a zero row adds nothing, so the list
    // has as many entries as the rank, in order of both row and column.
    for (long r = 0; r < R.Rows(); ++r)
        for (long c = 0; c < R.Cols(); ++c)
            if (!fmpq_is_zero(R.At(r, c))) {
                Pivots.push_back({int(r), int(c)});
                break;
            }
    return Pivots;
}

} // namespace tessarin
