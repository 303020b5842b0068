// Matrices whose entries hold parameters: rational functions of one-letter
// names, answered generically and case by case.
//
// A parameter is a lowercase letter other than "i" (the imaginary unit) and
// "e" (a decimal's exponent mark), outside the word "sqrt". An entry is the
// number grammar of ExactText.h with parameters among its primaries and
// rational coefficients only: "k", "2k+1", "2*k+1", "k^2-1", "1/k",
// "(k+1)/(k-1)", "a*b-1/2". A number or parameter right before a letter or
// "(" multiplies ("2k", "3(k+1)"); two letters side by side do not ("kk":
// write k*k or k^2). Powers take whole exponents only.
//
// Every entry is kept reduced (numerator and denominator without common
// factor, over the integers) and written back in the number grammar, "*"
// explicit, "^" for powers, the highest degree first, no blanks:
//   "k^2-1" -> "k^2-1";  "(k+1)/(k^2-1)" -> "1/(k-1)";  "k/2" -> "k/2";  "2/(4k)" -> "1/(2*k)"
//
// The answers are those over the field of rational functions in the
// parameters: generically, that is for all values but finitely many (with
// one parameter) where a denominator or a pivot of the elimination vanishes.
// CaseValues finds those, and At gives the matrix at one of them, which the
// exact layer then answers as any other.
//
// Errors: a text that is no such entry reads as empty (the caller says "not
// a number", as for "1/(1-1)"); one past the limits of ExactLimits.h
// (MaxParameters, MaxParameterTextDegree, MaxParametricDegree,
// MaxParametricTerms) raises EExactLimit before any work, saying which.
//   "kk", "k^k", "k^(1/2)", "sqrt(2)*k" -> EExactLimit with the reason;  "1/(k-k)" -> empty
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// True when Text names a parameter (a letter other than i and e outside
// "sqrt"): such text is an entry with parameters or no number at all.
//   "2k+1", "kk", "sqrt(2)*k" -> true;  "3+4i", "sqrt(2)", "1e5", "e" -> false
[[nodiscard]] bool HasParameters(std::string_view Text);

// The parameters Text names, each once, in alphabetical order: "k+a" -> "ak".
[[nodiscard]] std::string ParameterNames(std::string_view Text);

struct TParameterSpace;

// The reduced row echelon form of a matrix with one parameter at one value
// of it (TParametricMatrix::ReducedRowEchelonAt), worked in the field that
// value generates over the rationals.
class TEchelonAt {
public:
    // The pivot column of each nonzero row, in order; the rank is their count.
    std::vector<int> PivotCols;
    [[nodiscard]] int Rows() const;
    [[nodiscard]] int Cols() const;
    [[nodiscard]] bool IsZero(int Row, int Col) const;
    // Entry (Row, Col) as an exact number, made when asked.
    [[nodiscard]] TExactNumber At(int Row, int Col) const;

    struct TImpl;
    TEchelonAt(std::shared_ptr<TImpl> Impl, std::vector<int> Pivots);

private:
    std::shared_ptr<TImpl> F;
};

// One rational function of the parameters of a matrix.
class TRationalFunction {
public:
    // The number grammar: "-k^2+4", "(k+1)/(k^2-4)", "2*a*b-1/2", "0".
    [[nodiscard]] std::string Text() const;
    // Factored over the rationals, the constant first: "-(k-2)*(k+2)",
    // "3*(k+1)^2/(k*(k-1))", "0".
    [[nodiscard]] std::string FactoredText() const;
    [[nodiscard]] bool IsZero() const;

    struct TImpl;
    explicit TRationalFunction(std::shared_ptr<const TImpl> Impl);

private:
    friend class TParametricMatrix;
    std::shared_ptr<const TImpl> F;
};

class TParametricMatrix {
public:
    // Rows x Cols entries from their texts, row by row. Raises
    // EError("'<text>' is not a number") for one that is not, EExactLimit.
    [[nodiscard]] static TParametricMatrix OfTexts(int Rows, int Cols,
                                                   const std::vector<std::string>& Texts);

    [[nodiscard]] int Rows() const;
    [[nodiscard]] int Cols() const;
    // The parameters, in alphabetical order: "k", "ab".
    [[nodiscard]] const std::string& Parameters() const;
    [[nodiscard]] std::string Text(int Row, int Col) const;
    [[nodiscard]] bool IsZero(int Row, int Col) const;

    [[nodiscard]] TParametricMatrix Transposed() const;
    [[nodiscard]] TParametricMatrix operator-() const;
    // Rows Row.. Row+Rows-1, columns Col.. Col+Cols-1. Precondition: inside.
    [[nodiscard]] TParametricMatrix Block(int Row, int Col, int Rows, int Cols) const;

    // Square only, with the exact matrix's messages; EExactLimit.
    //   [k 1 / 1 k] -> k^2-1
    [[nodiscard]] TRationalFunction Determinant() const;
    //   [k 1 / 1 k] -> [k -1 / -1 k]
    [[nodiscard]] TParametricMatrix Adjoint() const;
    // Empty when the determinant is the zero function.
    //   [k 1 / 1 k] -> [k/(k^2-1) -1/(k^2-1) / -1/(k^2-1) k/(k^2-1)]
    [[nodiscard]] std::optional<TParametricMatrix> Inverse() const;
    [[nodiscard]] long Rank() const;
    [[nodiscard]] TParametricMatrix ReducedRowEchelon() const;
    // The coefficients of det(x I - A), highest degree first.
    //   [k 1 / 1 k] -> 1, -2*k, k^2-1
    [[nodiscard]] std::vector<TRationalFunction> CharacteristicPolynomial() const;

    // A and B side by side. Precondition: the same parameters and rows.
    [[nodiscard]] static TParametricMatrix Beside(const TParametricMatrix& A,
                                                  const TParametricMatrix& B);
    // Precondition: the same parameters; shapes as the exact matrix checks them.
    friend TParametricMatrix operator*(const TParametricMatrix& A, const TParametricMatrix& B);

    // The values of the one parameter where the generic answers about these
    // matrices may fail: the roots of every entry's denominator and of the
    // last pivot of a fraction-free elimination, a minor of the order of the
    // rank. Away from them the rank at the value is the generic rank, and
    // the generic reduced row echelon form (polynomials divided by that
    // pivot) is defined there and is the reduced row echelon form there, so
    // every answer read from it is the generic one evaluated. The real
    // values in increasing order, then the others by real then imaginary
    // part. Precondition: exactly one parameter, the same in each. Raises
    // EExactLimit for values of degree past MaxCaseValueDegree or past
    // MaxCaseWork for the matrices' size.
    //   [1 2 k / 2 k 1 / 3 1 1] -> (3-sqrt(21))/6, (3+sqrt(21))/6
    [[nodiscard]] static std::vector<TExactNumber>
    CaseValues(const std::vector<TParametricMatrix>& Ms);
    // The matrix with its one parameter set to Value; empty where a
    // denominator vanishes there. Precondition: at most one parameter.
    [[nodiscard]] std::optional<TExactMatrix> At(const TExactNumber& Value) const;
    // Whether no denominator vanishes at Value.
    [[nodiscard]] bool IsDefinedAt(const TExactNumber& Value) const;
    // Its reduced row echelon form, computed afresh at Value (not the
    // generic form evaluated); empty where a denominator vanishes.
    // Precondition: at most one parameter.
    //   [k 1 / 1 k] at 1 -> pivots {0}, rows [1 1 / 0 0]
    [[nodiscard]] std::optional<TEchelonAt> ReducedRowEchelonAt(const TExactNumber& Value) const;

    struct TImpl;

private:
    explicit TParametricMatrix(std::shared_ptr<const TImpl> Impl);
    std::shared_ptr<const TImpl> F; // never null
};

} // namespace tessarin
