// The Spaces page: the four fundamental spaces of A.
#include "analysis/report/Pages.h"

#include "analysis/Spaces.h"
#include "analysis/report/ReportItems.h"

namespace tessarin {

namespace {

// A basis as the columns of a matrix (rows for the row space), or {0}.
TReportItem BasisItem(std::string Name, std::string Title, const TFractionMatrix& Basis,
                      bool AsRows = false) {
    // AsRows decides which dimension counts the basis vectors. A 3 by 0 basis read by columns has
    // none and gives {0}, not an empty matrix.
    if ((AsRows ? Basis.Rows : Basis.Cols) == 0)
        return TextItem(std::move(Name), std::move(Title),
                        "{0}: the space holds the zero vector only.");
    return MatrixItem(std::move(Name), std::move(Title), Basis,
                      AsRows ? "A basis: the rows below." : "A basis: the columns below.");
}

} // namespace

// Each space is computed inside its own maker, so a failure in one stays in its item. Name and
// title are given twice because AddItem needs them when the maker raises before returning an item;
// keep both copies equal.
void FillSpaces(TAnalysis& A, const TPageInput&, TReportPage& Out) {
    AddItem(Out, "NullSpace", "Null space of A",
            [&] { return BasisItem("NullSpace", "Null space of A", NullSpace(A)); });
    AddItem(Out, "ColumnSpace", "Column space of A (its pivot columns)", [&] {
        return BasisItem("ColumnSpace", "Column space of A (its pivot columns)", ColumnSpace(A));
    });
    AddItem(Out, "RowSpace", "Row space of A (the nonzero rows of its RREF)", [&] {
        // RowSpace holds its vectors as rows, so the final true makes BasisItem test Rows and say
        // "rows below".
        return BasisItem("RowSpace", "Row space of A (the nonzero rows of its RREF)", RowSpace(A),
                         true);
    });
    AddItem(Out, "LeftNullSpace", "Left null space of A (the null space of A\u1D40)", [&] {
        return BasisItem("LeftNullSpace", "Left null space of A (the null space of A\u1D40)",
                         LeftNullSpace(A));
    });
}

} // namespace tessarin
