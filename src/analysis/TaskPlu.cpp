// P A = L U from the elimination of the determinant's row reduction.
#include "analysis/TaskNotation.h"

#include "exact/Rational.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"

#include <algorithm>

namespace tessarin::tasks {

TTaskSolution Plu(TTaskInput& In) {
    In.RequireRational("P A = L U is worked out");
    const flint::TFmpqMat& A = In.Rational();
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
    Elimination.Reduction = WorkedReduction(In.Analysis(), FractionsOf(A), TStepTask::Determinant);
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

} // namespace tessarin::tasks
