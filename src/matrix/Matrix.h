// TMatrix: the one value type of Tessarin.
//
// A matrix of at most 21 x 21 elements in a fixed store inside the object.
// Element (c, r) is FData[c][r]: column first. The value is the FCols x FRows
// block; nothing outside it is ever read. Callers keep the counts in
// 0..MaxSize.
//
// Binary operations work in place: *this is the left operand and receives the
// result; the operand M never changes. Size errors are raised before anything
// changes. An arithmetic fault (see Element.h) stops an operation where it
// arose: elements are visited column by column, rows ascending within a
// column, and those already visited keep their new values, except where an
// operation says otherwise.
#pragma once

#include "base/Warning.h"
#include "matrix/Element.h"
#include "matrix/Stop.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

constexpr int MaxSize = 20;
constexpr int StoreSize = 21;

class TMatrix {
public:
    int32_t FRows = 0;
    int32_t FCols = 0;
    Element FData[StoreSize][StoreSize] = {};

    // Sets the counts. Elements that enter the value are positive zero; with
    // Clear every in-use element is. Counts are held within the store.
    //   2 x 2 [1 2 / 3 4], SetSize(3, 2, false) -> [1 2 0 / 3 4 0]
    void SetSize(int ACols, int ARows, bool Clear);
    void GetSize(int& ACols, int& ARows) const;
    // Dest takes this matrix's counts and in-use elements, bit for bit.
    void CopyTo(TMatrix& Dest) const;
    // The N x N unit matrix.
    void MakeUnit(int N);
    // Inverts every sign: 0 becomes -0 and back.
    void Negate();
    void Transpose();

    // "Matrices must be identical sizes for addition"
    void Add(const TMatrix& M);
    // "Matrices must be identical sizes for subtraction"
    void Subtract(const TMatrix& M);
    // *this := *this x M. M's row count must equal this column count
    // ("Matrices must be conformable for multiplication"). Faults leave *this
    // unchanged.
    void Multiply(const TMatrix& M);
    // Every element times / divided by M's single element. M must be 1 x 1
    // ("You must provide a scalar (1 element) value for scalar multiplication"
    // / "... division").
    void ScalarMultiply(const TMatrix& M);
    void ScalarDivide(const TMatrix& M);

    // Cofactor expansion down the first column, with closed forms for orders
    // 1 to 3. Non-square: "Matrix must be square to calculate determinant".
    //   [1 2 / 3 4] -> -2;  0 x 0 -> +0;  [-0] -> -0
    // Determinant, Adjoint and Invert ask Stop between groups of minors (see
    // Stop.h) and pass on what it raises, the matrix unchanged.
    Element Determinant() const { return Determinant(TStop()); }
    Element Determinant(const TStop& Stop) const;
    // The signed minor of element (ACol, ARow). Precondition: square, order
    // >= 2, both indices inside the matrix.
    //   [1 2 / 3 4].Cofactor(0, 1) -> -2
    Element Cofactor(int ACol, int ARow) const;
    // The transpose of the cofactor matrix; [x] becomes [1].
    // Non-square: "Matrix must be square to calculate adjoint". Faults leave
    // the matrix unchanged.
    void Adjoint() { Adjoint(TStop()); }
    void Adjoint(const TStop& Stop);
    // The adjoint divided by the determinant. Non-square: "Matrix must be
    // square to calculate inverse". A fault in the division leaves the 1 x 1
    // matrix holding the determinant; every other fault leaves it unchanged.
    //   [1 2 / 3 4] -> [-2 1 / 1.5 -0.5];  [1 2 / 2 4] -> EZeroDivide, then [0]
    void Invert() { Invert(TStop()); }
    void Invert(const TStop& Stop);

    // Matrix text (implemented with the text layer, src/text).
    // One line per column, elements as "%g" text with "." as the decimal
    // point (whatever the separator), separated by one blank.
    void ToStrings(std::vector<std::string>& List) const;
    // Reads the number tokens of the lines row by row; with AutoSize the
    // first line's token count gives the columns. Size warnings go to Warn
    // (none shown without one). See text/MatrixTextReader.h.
    void FromStrings(const std::vector<std::string>& List, bool AutoSize,
                     const TWarningHook& Warn = {});

private:
    [[nodiscard]] bool IsSquare() const { return FCols == FRows; }
};

// The error of a command that needs a square matrix: one wording for the
// engine and for every answer above it.
//   NotSquareMessage("determinant") -> "Matrix must be square to calculate determinant"
[[nodiscard]] std::string NotSquareMessage(std::string_view What);
// Raises EMatrixError(NotSquareMessage(What)) unless Cols == Rows.
void RequireSquare(long Cols, long Rows, std::string_view What);

} // namespace tessarin
