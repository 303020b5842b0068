#include "analysis/TaskSteps.h"

#include "analysis/TaskNotation.h"

namespace tessarin {

TTaskSolution TaskSolution(TAnalysis& A, TTask Task, TCofactorLine Along,
                           TAnalysis* RightHandSide) {
    switch (Task) {
    case TTask::Cofactor:
        return tasks::Cofactor(A, Along);
    case TTask::Cramer:
        return tasks::Cramer(A, RightHandSide);
    case TTask::Plu:
        return tasks::Plu(A);
    case TTask::Gram:
        return tasks::Gram(A);
    case TTask::Eigen:
        return tasks::Eigen(A);
    case TTask::Diag:
        return tasks::Diag(A);
    }
    return {};
}

} // namespace tessarin
