/*
 * Both public entry points wrap the matrix in a task input and go through one switch to the
 * function that writes the chosen task. The plain form polls through the caller's function; the
 * form on an analysis polls that analysis and also hands it over, so that a task can draw on its
 * answers.
 */
#include "analysis/TaskSteps.h"

#include "analysis/TaskNotation.h"

namespace tessarin {

namespace {

TTaskSolution Solved(tasks::TTaskInput& In, TTask Task, TCofactorLine Along,
                     const TExactMatrix* RightHandSide) {
    switch (Task) {
    case TTask::Cofactor:
        return tasks::Cofactor(In, Along);
    case TTask::Cramer:
        return tasks::Cramer(In, RightHandSide);
    case TTask::Plu:
        return tasks::Plu(In);
    case TTask::Gram:
        return tasks::Gram(In);
    case TTask::Eigen:
        return tasks::Eigen(In);
    case TTask::Diag:
        return tasks::Diag(In);
    }
    return {};
}

} // namespace

TTaskSolution TaskSolution(const TExactMatrix& A, TTask Task, const std::function<void()>& Poll,
                           TCofactorLine Along, const TExactMatrix* RightHandSide) {
    tasks::TTaskInput In(A, Poll);
    return Solved(In, Task, Along, RightHandSide);
}

TTaskSolution TaskSolution(TAnalysis& A, TTask Task, TCofactorLine Along,
                           TAnalysis* RightHandSide) {
    tasks::TTaskInput In(
        A.Value(), [&A] { A.CheckPoll(); }, &A);
    return Solved(In, Task, Along, RightHandSide ? &RightHandSide->Value() : nullptr);
}

} // namespace tessarin
