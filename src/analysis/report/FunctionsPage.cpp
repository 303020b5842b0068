// The Functions page: A^k and e^A.
#include "analysis/report/Pages.h"

#include "analysis/MatrixFunctions.h"
#include "analysis/report/ReportItems.h"
#include "text/NumberText.h"

namespace tessarin {

void FillFunctions(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    // For In.Power 3 this is "A^3", the title an error message gets; the matrix itself is titled
    // "A^3 (exact)".
    const std::string Power = "A^" + std::to_string(In.Power);
    AddItem(Out, "Power", Power,
            [&] { return MatrixItem("Power", Power + " (exact)", MatrixPower(A, In.Power)); });
    // An AddItem of its own, so an error in the power does not cost the exponential.
    AddItem(Out, "Exponential", "e^A", [&] {
        return MatrixItem("Exponential",
                          "e^A (each entry correctly rounded to " + std::to_string(ShownDigits) +
                              " digits)",
                          MatrixExponential(A));
    });
}

} // namespace tessarin
