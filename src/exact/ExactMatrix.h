// TExactMatrix: an exact matrix, as a value.
//
// Rows x Cols exact numbers (ExactNumber.h) of one element domain, which is a
// property of the value (ExactDomain.h). Entries are addressed (Row, Col),
// row first, both counted from 0; TMatrix's store is column first, and
// OfMatrix and NearestMatrix translate. Any counts from 0 up are allowed;
// the calculator's values stay within MaxSize.
//
// Copies are cheap (entries are shared until one side changes them) and
// independent; a value may be read from several threads at once but changed
// by one only. Every operation leaves its operands unchanged and returns a
// new value.
//
// The arithmetic operators are declared before the class, the other
// operations are its members.
//
// Errors: shapes are checked first and raise EMatrixError with the
// calculator's own message ("Matrices must be identical sizes for addition",
// ... see each member). The operations whose results can grow (x, Power,
// Determinant, Adjoint, Inverse) raise EExactLimit instead of computing a
// result beyond MaxExactCostBits (ExactLimits.h); the operands are then
// unchanged and the result is unknown. Nothing here rounds.
//
// Worked example:
//   const TExactMatrix A = ExactMatrixOfTexts(3, 3, {"1", "2", "3", "4", "5", "6",
//                                                    "7", "8", "10"});  (ExactText.h)
//   A.Determinant().Text()     -> "-3"
//   A.Inverse()->Text(0, 0)    -> "-2/3"
//   *A.Inverse() * A           == TExactMatrix::Unit(3)
//   ExactMatrixOfTexts(2, 2, {"1", "2", "2", "4"}).Inverse() -> std::nullopt (singular)
#pragma once

#include "exact/ExactDomain.h"
#include "exact/ExactNumber.h"
#include "matrix/Element.h"

#include <memory>
#include <optional>
#include <string>

namespace tessarin {

class TMatrix;

class TExactMatrix;

// "Matrices must be identical sizes for addition"
[[nodiscard]] TExactMatrix operator+(const TExactMatrix& A, const TExactMatrix& B);
// "Matrices must be identical sizes for subtraction"
[[nodiscard]] TExactMatrix operator-(const TExactMatrix& A, const TExactMatrix& B);
// A's column count must equal B's row count ("Matrices must be
// conformable for multiplication"). EExactLimit.
[[nodiscard]] TExactMatrix operator*(const TExactMatrix& A, const TExactMatrix& B);
// Every entry times / divided by S. Dividing by 0 raises EZeroDivide
// ("Floating point division by zero"). EExactLimit.
[[nodiscard]] TExactMatrix operator*(const TExactMatrix& A, const TExactNumber& S);
[[nodiscard]] TExactMatrix operator/(const TExactMatrix& A, const TExactNumber& S);

// Same domain, same counts, equal entries.
[[nodiscard]] bool operator==(const TExactMatrix& A, const TExactMatrix& B);

class TExactMatrix {
public:
    // 0 x 0.
    TExactMatrix();
    // Rows x Cols zeros.
    [[nodiscard]] static TExactMatrix Zero(int Rows, int Cols);
    // The N x N unit matrix.
    [[nodiscard]] static TExactMatrix Unit(int N);
    // The exact binary values of M's in-use elements: FRows x FCols, entry
    // (r, c) the value of M.FData[c][r] (-0 is 0).
    [[nodiscard]] static TExactMatrix OfMatrix(const TMatrix& M);

    TExactMatrix(const TExactMatrix&) = default;
    TExactMatrix(TExactMatrix&&) noexcept = default;
    TExactMatrix& operator=(const TExactMatrix&) = default;
    TExactMatrix& operator=(TExactMatrix&&) noexcept = default;
    ~TExactMatrix();

    [[nodiscard]] int Rows() const;
    [[nodiscard]] int Cols() const;
    [[nodiscard]] TExactDomain Domain() const;

    // Entry (Row, Col). Precondition: inside the matrix.
    [[nodiscard]] TExactNumber At(int Row, int Col) const;
    // Its exact text, TExactNumber::Text: "-2/3", "4", "0".
    [[nodiscard]] std::string Text(int Row, int Col) const;
    // Its nearest element (TExactNumber::Nearest; raises EOverflow).
    [[nodiscard]] Element Nearest(int Row, int Col) const;
    // Entry (Row, Col) becomes X. Precondition: inside the matrix.
    void Set(int Row, int Col, const TExactNumber& X);

    // The nearest element of every entry as a TMatrix: FCols = Cols(),
    // FRows = Rows(), FData[c][r] = Nearest(r, c), the rest of the store 0.
    // Precondition: both counts within MaxSize. Raises EOverflow for an entry
    // beyond the element range.
    [[nodiscard]] TMatrix NearestMatrix() const;

    // Rows x Cols, keeping the entries that remain and adding zeros, as
    // TMatrix::SetSize(ACols, ARows, false) does.
    //   [1 2 / 3 4].Resized(2, 3) -> [1 2 0 / 3 4 0]
    [[nodiscard]] TExactMatrix Resized(int Rows, int Cols) const;

    [[nodiscard]] TExactMatrix Transposed() const;
    // Every sign changed.
    [[nodiscard]] TExactMatrix operator-() const;

    // Square only ("Matrix must be square to calculate determinant"). As the
    // calculator's Det, 0 x 0 gives 0. EExactLimit.
    //   [1 2 / 3 4] -> -2
    [[nodiscard]] TExactNumber Determinant() const;
    // The transpose of the cofactor matrix; 1 x 1 gives [1], 0 x 0 stays.
    // Square only ("Matrix must be square to calculate adjoint"). EExactLimit.
    //   [1 2 / 3 4] -> [4 -2 / -3 1]
    [[nodiscard]] TExactMatrix Adjoint() const;
    // Square only ("Matrix must be square to calculate inverse"); empty when
    // the matrix is singular (0 x 0 too, as its determinant is 0).
    // EExactLimit.
    //   [1 2 / 3 4] -> [-2 1 / 3/2 -1/2];  [1 2 / 2 4] -> std::nullopt
    [[nodiscard]] std::optional<TExactMatrix> Inverse() const;
    // The K-th power: K = 0 the unit matrix, K < 0 the inverse's -K-th power
    // (empty when singular). Square only ("Matrix must be square to
    // calculate a power"). EExactLimit, checked after each squaring.
    //   [1 1 / 0 1].Power(5) -> [1 5 / 0 1];  .Power(-1) -> [1 -1 / 0 1]
    [[nodiscard]] std::optional<TExactMatrix> Power(long K) const;

    // The size measure MaxExactCostBits limits (ExactLimits.h).
    [[nodiscard]] long CostBits() const;

    // The value inside, for the exact layer's own sources (ExactImpl.h).
    struct TImpl;

private:
    friend struct TExactFlint;
    friend TExactMatrix operator+(const TExactMatrix& A, const TExactMatrix& B);
    friend TExactMatrix operator-(const TExactMatrix& A, const TExactMatrix& B);
    friend TExactMatrix operator*(const TExactMatrix& A, const TExactMatrix& B);
    friend TExactMatrix operator*(const TExactMatrix& A, const TExactNumber& S);
    friend TExactMatrix operator/(const TExactMatrix& A, const TExactNumber& S);
    friend bool operator==(const TExactMatrix& A, const TExactMatrix& B);
    explicit TExactMatrix(std::shared_ptr<TImpl> Impl);
    // The value, made this object's own before a change.
    TImpl& Own();
    std::shared_ptr<TImpl> F; // never null
};

} // namespace tessarin
