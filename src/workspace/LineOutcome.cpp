/*
 * Evaluates one line and renders its exact, decimal and engine texts, turning a raised fault into
 * a message, with its span where known.
 */
#include "workspace/LineOutcome.h"

#include "workspace/ResultText.h"

namespace tessarin {

TLineOutcome EvaluateForShow(const TWorkspace& W, const std::string& Line, bool Engine,
                             const std::function<void()>& Poll) {
    TLineOutcome O;
    try {
        TLineResult R = EvaluateLine(W, Line, Engine, Poll);
        O.ExactText = ExactRows(R.Exact);
        O.DecimalText = DecimalRows(R.Exact);
        if (R.Engine) {
            O.EngineText = EngineRows(*R.Engine);
            // CorrectDigits asserts equal sizes, so an engine result of another size gets no
            // count.
            if (R.Engine->FRows == R.Exact.Rows() && R.Engine->FCols == R.Exact.Cols())
                O.CorrectDigits = CorrectDigits(R.Exact, *R.Engine);
        }
        // Moved last, as the texts above read R.
        O.Result = std::move(R);
    } catch (const EExpressionError& E) {
        O.Error = E.what();
        O.ErrorSpan = E.Span();
    } catch (const EError& E) {
        O.Error = E.what();
    }
    return O;
}

} // namespace tessarin
