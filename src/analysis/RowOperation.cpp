/*
 * Builds, checks and carries out elementary row operations over exact rationals. Cells and factors
 * arrive as text, are read into FLINT values by ReadNumber, and go back out as fractions in lowest
 * terms. The builders normalize the factor and refuse a zero one, but they do not know the matrix;
 * RequireRows compares the rows with its size. Apply makes no such check, which is why Applied
 * calls RequireRows first.
 */
#include "analysis/RowOperation.h"

#include "analysis/ExactRows.h"
#include "analysis/ExactValue.h"
#include "base/Assert.h"

#include <algorithm>

namespace tessarin {

namespace exact_rows {

void ReadNumber(fmpq* Result, std::string_view Text) {
    // ExactTextToRational takes fractions of any length, and decimals of at
    // most 40 digits; the longer ones are taken apart here.
    if (Text.find('/') != std::string_view::npos) return ExactTextToRational(Result, Text);
    const size_t Mark = Text.find('E');
    const std::string_view Mantissa = Text.substr(0, Mark);
    // Only digits of the mantissa count, leading zeros among them, so a long exponent alone does
    // not lead to the path below.
    const size_t Digits = size_t(std::count_if(Mantissa.begin(), Mantissa.end(),
                                               [](char C) { return C >= '0' && C <= '9'; }));
    if (Digits <= 40) return ExactTextToRational(Result, Text);
    const bool Negative = Mantissa[0] == '-';
    const std::string_view Unsigned = Mantissa.substr(Negative ? 1 : 0);
    const size_t Point = Unsigned.find('.');
    std::string Whole(Unsigned.substr(0, Point));
    std::string Fraction(Point == std::string_view::npos ? "" : Unsigned.substr(Point + 1));
    const auto AllDigits = [](const std::string& S) {
        return std::all_of(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; });
    };
    // A second point or a stray sign ends up in Whole or Fraction and is refused here, before the
    // digits are joined. An empty fraction part is accepted, an empty whole part is not.
    if (Whole.empty() || !AllDigits(Whole) || !AllDigits(Fraction))
        throw EError("'" + std::string(Text) + "' is not a number");
    // The exponent as ExactTextToRational reads it, on a short mantissa.
    flint::TFmpq Scale;
    ExactTextToRational(Scale,
                        "1" + std::string(Mark == std::string_view::npos ? "" : Text.substr(Mark)));
    flint::TFmpz Numerator, Denominator;
    fmpz_set_str(Numerator, (Whole + Fraction).c_str(), 10);
    if (Negative) fmpz_neg(Numerator, Numerator);
    // The digits are read as one integer and divided by 10 to the number of decimals. Shown on a
    // short number, 12.5E2 is 125 / 10^1 times 100, that is 1250.
    fmpz_ui_pow_ui(Denominator, 10, Fraction.size());
    fmpq_set_fmpz_frac(Result, Numerator, Denominator);
    fmpq_mul(Result, Result, Scale);
}

void Read(flint::TFmpqMat& Result, const TFractionMatrix& M) {
    TESSARIN_ASSERT(Result.Rows() == M.Rows && Result.Cols() == M.Cols);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c) {
            // ReadNumber knows only the text; the catch adds the position of the cell, counted
            // from 1.
            try {
                ReadNumber(Result.At(r, c), M.At(r, c));
            } catch (const EError&) {
                throw EError("Row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                             " is not a number: " + M.At(r, c));
            }
        }
}

// Changes M in place, and the rows must already fit it. A factor is read before any entry changes,
// so one that cannot be read leaves M as it was.
void Apply(flint::TFmpqMat& M, const TRowOperation& Operation) {
    const long Row = Operation.Row, Other = Operation.Other;
    switch (Operation.Kind) {
    case TOperationKind::Swap:
        for (long c = 0; Row != Other && c < M.Cols(); ++c)
            fmpq_swap(M.At(Row, c), M.At(Other, c));
        return;
    case TOperationKind::Scale: {
        flint::TFmpq Factor;
        ReadNumber(Factor, Operation.Factor);
        for (long c = 0; c < M.Cols(); ++c)
            fmpq_mul(M.At(Row, c), M.At(Row, c), Factor);
        return;
    }
    case TOperationKind::AddMultiple: {
        flint::TFmpq Factor;
        ReadNumber(Factor, Operation.Factor);
        // Row Other is only read: with the factor -3, [3 4] and the other row [1 2] give [0 -2].
        for (long c = 0; c < M.Cols(); ++c)
            fmpq_addmul(M.At(Row, c), Factor, M.At(Other, c));
        return;
    }
    }
}

// Compares as many entries as A has columns, so B needs at least that many.
bool RowsEqual(const flint::TFmpqMat& A, long I, const flint::TFmpqMat& B, long J) {
    for (long c = 0; c < A.Cols(); ++c)
        if (!fmpq_equal(A.At(I, c), B.At(J, c))) return false;
    return true;
}

// Matrices of different shapes compare as unequal.
bool Equal(const flint::TFmpqMat& A, const flint::TFmpqMat& B) {
    return fmpq_mat_equal(A, B) != 0;
}

} // namespace exact_rows

namespace {

// Brings every spelling of a factor to one text, so that the builders can detect zero by comparing
// with "0": both "0/5" and "0.00" become "0".
std::string Normalized(const std::string& Factor) {
    flint::TFmpq Q;
    exact_rows::ReadNumber(Q, Factor);
    return RationalText(Q);
}

} // namespace

// Equal rows are accepted; such a swap changes nothing.
TRowOperation SwapRows(int Row, int Other) {
    return {TOperationKind::Swap, Row, Other, {}};
}

TRowOperation ScaleRow(int Row, const std::string& Factor) {
    const std::string Exact = Normalized(Factor);
    if (Exact == "0") throw ERowOperationError("scaling by 0 is not a row operation");
    // Other repeats Row, so that RequireRows can test both fields whatever the kind.
    return {TOperationKind::Scale, Row, Row, Exact};
}

TRowOperation AddRowMultiple(int Row, const std::string& Factor, int Other) {
    const std::string Exact = Normalized(Factor);
    if (Exact == "0") throw ERowOperationError("adding 0 times a row changes nothing");
    // Adding c times a row to itself would scale it by 1 + c, and c = -1 would wipe it out.
    if (Row == Other)
        throw ERowOperationError("adding a multiple of R" + std::to_string(Row + 1) +
                                 " to itself is not a row operation; scale the row instead");
    return {TOperationKind::AddMultiple, Row, Other, Exact};
}

void RequireRows(const TRowOperation& Operation, int Rows) {
    // Rows count from 0 here and from 1 in the message: row 3 of a matrix with 3 rows is reported
    // as R4.
    for (const int Row : {Operation.Row, Operation.Other})
        if (Row < 0 || Row >= Rows)
            throw ERowOperationError("There is no row R" + std::to_string(Row + 1) +
                                     ": the matrix has " + std::to_string(Rows) +
                                     (Rows == 1 ? " row" : " rows"));
}

TFractionMatrix Applied(const TFractionMatrix& M, const TRowOperation& Operation) {
    RequireRows(Operation, M.Rows);
    flint::TFmpqMat Exact(M.Rows, M.Cols);
    exact_rows::Read(Exact, M);
    exact_rows::Apply(Exact, Operation);
    return FractionsOf(Exact);
}

TFractionMatrix ExactFractionMatrix(int Rows, int Cols, const std::vector<std::string>& Cells) {
    TESSARIN_ASSERT(Cells.size() == size_t(Rows) * size_t(Cols));
    flint::TFmpqMat Exact(Rows, Cols);
    // The round trip through exact values is what reduces the cells: "0.5" and "2/4" both come
    // back as "1/2".
    exact_rows::Read(Exact, TFractionMatrix{Rows, Cols, Cells});
    return FractionsOf(Exact);
}

} // namespace tessarin
