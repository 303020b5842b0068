// Exact matrices of the algebraic domains (every domain but Rational), for
// ExactMatrix.cpp: entry-wise work on qqbar numbers, the rest in Calcium's
// ca_mat within one context per operation.
#pragma once

#include "exact/ExactImpl.h"

#include <memory>
#include <optional>
#include <string>

namespace tessarin::algebraic {

using TImpl = TExactMatrix::TImpl;

// Entry (Row, Col) of M as an algebraic number, whatever M's domain.
void Entry(qqbar_struct* Result, const TImpl& M, long Row, long Col);

// M into Result (of M's counts), within Ctx.
void ToCa(calcium::TCaMat& Result, const TImpl& M, calcium::TCaContext& Ctx);
// X as an algebraic number; EExactLimit when Calcium finds none or it is
// past the limits of ExactLimits.h.
void ToAlgebraic(qqbar_struct* Result, ca_struct* X, calcium::TCaContext& Ctx);
// M as an exact matrix of its smallest domain; EExactLimit as ToAlgebraic.
[[nodiscard]] std::shared_ptr<TImpl> FromCa(calcium::TCaMat& M, calcium::TCaContext& Ctx);
// Raises EExactUndecided: "Cannot decide whether WHAT is zero".
[[noreturn]] void Undecided(const std::string& What);

// Rows x Cols entries A (row by row) as a matrix of its smallest domain.
[[nodiscard]] std::shared_ptr<TImpl> Made(long Rows, long Cols, std::vector<calcium::TQqbar> A);
// M's entries as algebraic numbers, row by row.
[[nodiscard]] std::vector<calcium::TQqbar> Entries(const TImpl& M);

[[nodiscard]] std::shared_ptr<TImpl> Sum(const TImpl& A, const TImpl& B, bool Subtract);
[[nodiscard]] std::shared_ptr<TImpl> Product(const TImpl& A, const TImpl& B);
[[nodiscard]] std::shared_ptr<TImpl> Scaled(const TImpl& A, const qqbar_struct* S, bool Divide);
[[nodiscard]] bool Equal(const TImpl& A, const TImpl& B);
[[nodiscard]] TExactNumber Determinant(const TImpl& A);
[[nodiscard]] std::shared_ptr<TImpl> Adjoint(const TImpl& A);
// Empty when singular; EExactUndecided when Calcium cannot tell.
[[nodiscard]] std::optional<std::shared_ptr<TImpl>> Inverse(const TImpl& A);
// Per row, the largest degree x height bits, plus 5.
[[nodiscard]] long CostBits(const TImpl& A);
[[nodiscard]] std::size_t Bytes(const TImpl& A);

// The rank and the reduced row echelon form; EExactUndecided when Calcium
// cannot tell whether a pivot is 0.
[[nodiscard]] long Rank(const TImpl& A);
[[nodiscard]] std::shared_ptr<TImpl> ReducedRowEchelon(const TImpl& A);

// The distinct eigenvalues and their multiplicities, in Calcium's order.
struct TEigenvalue {
    TExactNumber Value;
    long Multiplicity = 0;
};
[[nodiscard]] std::vector<TEigenvalue> Eigenvalues(const TImpl& A);

} // namespace tessarin::algebraic
