#include "analysis/Analysis.h"

#include "analysis/AnalysisLimits.h"
#include "analysis/CertifiedRounding.h"
#include "analysis/ConditionNumber.h"
#include "analysis/DecimalRounding.h"
#include "analysis/Eigenvalues.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"
#include "text/NumberText.h"

#include "base/Assert.h"
#include <algorithm>
#include <cmath>

namespace tessarin {

std::vector<std::string> ExactTexts(const TExactMatrix& M) {
    std::vector<std::string> Texts;
    Texts.reserve(size_t(M.Rows()) * size_t(M.Cols()));
    for (int c = 0; c < M.Cols(); ++c)
        for (int r = 0; r < M.Rows(); ++r)
            Texts.push_back(M.Text(r, c));
    return Texts;
}

std::vector<std::string> CellTexts(const TMatrix& M) {
    std::vector<std::string> Texts;
    Texts.reserve(size_t(M.FCols) * size_t(M.FRows));
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r)
            Texts.push_back(FormatElement(M.FData[c][r], 0));
    return Texts;
}

void ReleaseThreadCaches() {
    flint_cleanup();
}

namespace {

// 10^-K as a fraction.
void TenToMinus(fmpq* Result, int K) {
    flint::TFmpz One;
    fmpz_one(One);
    ScaledByPowerOfTen(Result, One, -K);
}

// log10 of a positive fraction, to double precision, from the leading bits
// of its numerator and denominator (no big number is rounded to a double).
double Log10Of(const fmpq* X) {
    slong NumExp = 0, DenExp = 0;
    const double Num = fmpz_get_d_2exp(&NumExp, fmpq_numref(X));
    const double Den = fmpz_get_d_2exp(&DenExp, fmpq_denref(X));
    return (std::log2(Num / Den) + double(NumExp - DenExp)) * std::log10(2.0);
}

} // namespace

// The estimate from the bit sizes is off by far less than one digit, so at
// most two exact comparisons settle it.
int CorrectDigits(const fmpq* X, Element Y) {
    flint::TFmpq Calculated, Error, Bound;
    ElementToRational(Calculated, Y);
    if (fmpq_equal(Calculated, X)) return ShownDigits;
    if (fmpq_is_zero(X)) return 0;
    fmpq_sub(Error, Calculated, X);
    fmpq_div(Error, Error, X);
    fmpq_abs(Error, Error);
    const double Estimate = -Log10Of(Error);
    int K = int(std::clamp(std::floor(Estimate), 0.0, double(ShownDigits)));
    TenToMinus(Bound, K);
    if (fmpq_cmp(Error, Bound) > 0) return std::max(0, K - 1);
    if (K < ShownDigits) {
        TenToMinus(Bound, K + 1);
        if (fmpq_cmp(Error, Bound) <= 0) return K + 1;
    }
    return K;
}

int FewestCorrectDigits(const fmpq_mat_struct* Exact, const TMatrix& Shown,
                        const std::function<void()>& Poll) {
    TESSARIN_ASSERT(fmpq_mat_nrows(Exact) == Shown.FRows && fmpq_mat_ncols(Exact) == Shown.FCols);
    int Fewest = ShownDigits;
    for (int c = 0; c < Shown.FCols; ++c)
        for (int r = 0; r < Shown.FRows; ++r) {
            if (Poll) Poll();
            Fewest =
                std::min(Fewest, CorrectDigits(fmpq_mat_entry(Exact, r, c), Shown.FData[c][r]));
        }
    return Fewest;
}

namespace {

// The exact values of Texts (column by column, see CellTexts) as a
// Rows x Cols matrix.
TExactMatrix ExactValueOf(const TMatrix& M, const std::vector<std::string>& Texts) {
    TESSARIN_ASSERT(Texts.size() == size_t(M.FCols * M.FRows));
    flint::TFmpqMat Q(M.FRows, M.FCols);
    try {
        for (int c = 0; c < M.FCols; ++c)
            for (int r = 0; r < M.FRows; ++r)
                ExactTextToRational(Q.At(r, c), Texts[size_t(c) * size_t(M.FRows) + size_t(r)]);
    } catch (const EExactLimit& E) {
        throw EAnalysisLimit(E.what());
    }
    return TExactFlint::Matrix(Q);
}

} // namespace

struct TAnalysis::TImpl {
    TMatrix Elements;
    std::function<void()> Poll;
    TExactMatrix Value;
    const flint::TFmpqMat& A; // Value's own, unchanged while Value lives

    bool HaveDet = false;
    flint::TFmpq Det;
    bool HaveInverse = false;
    flint::TFmpqMat Inverse;
    int Rank = -1;
    std::optional<flint::TFmpqMat> Rref;
    std::optional<std::vector<std::string>> Eigenvalues;
    std::optional<TDecimal> Condition;
    long SizeBits = 0;

    TImpl(const TMatrix& M, TExactMatrix V, std::function<void()> P)
        : Elements(M), Poll(std::move(P)), Value(std::move(V)), A(TExactFlint::Rational(Value)),
          Inverse(M.FRows, M.FCols) {}

    void Check() const {
        if (Poll) Poll();
    }

    const fmpq* Determinant() {
        RequireSquare(A.Cols(), A.Rows(), "determinant");
        if (!HaveDet) {
            fmpq_mat_det(Det, A);
            HaveDet = true;
            Check();
        }
        return Det;
    }

    // Null when singular.
    const flint::TFmpqMat* Inverted() {
        RequireSquare(A.Cols(), A.Rows(), "inverse");
        if (fmpq_is_zero(Determinant())) return nullptr;
        if (!HaveInverse) {
            fmpq_mat_inv(Inverse, A);
            HaveInverse = true;
            Check();
        }
        return &Inverse;
    }

    // The 1-norm condition number rounded to 15 digits; null when singular.
    // Kept, since both the number and the digits at risk are read from it.
    const TDecimal* RoundedCondition() {
        RequireSquare(A.Cols(), A.Rows(), "condition number");
        const flint::TFmpqMat* Inv = Inverted();
        if (!Inv) return nullptr;
        if (!Condition) {
            flint::TFmpq Norm;
            OneNormCondition(Norm, A, *Inv, Poll);
            RoundSignificant(Condition.emplace(), Norm, CertifiedDigits);
        }
        return &*Condition;
    }

    const flint::TFmpqMat& Reduced() {
        if (!Rref) {
            Rref.emplace(A.Rows(), A.Cols());
            Rank = int(fmpq_mat_rref(*Rref, A));
            Check();
        }
        return *Rref;
    }
};

TAnalysis::TAnalysis(const TMatrix& M, const std::vector<std::string>& Texts,
                     std::function<void()> Poll)
    : F(std::make_unique<TImpl>(M, ExactValueOf(M, Texts), std::move(Poll))) {
    // The cost of every exact answer follows the size of the integer matrix
    // that FLINT makes by clearing each row's denominators: its determinant
    // has at most about SizeBits bits (the sum over rows of the longest
    // entry), and so have the coefficients of the characteristic polynomial.
    // The exact determinant's denominator divides the product of the rows'
    // denominators, and the characteristic polynomial is computed on the
    // matrix scaled by the whole matrix's common denominator: both are
    // measured too (see MaxSizeBits).
    flint::TFmpz Lcm, Common, Scaled;
    fmpz_one(Common);
    long DenominatorBits = 0;
    for (long r = 0; r < F->A.Rows(); ++r) {
        fmpz_one(Lcm);
        for (long c = 0; c < F->A.Cols(); ++c)
            fmpz_lcm(Lcm, Lcm, fmpq_denref(F->A.At(r, c)));
        fmpz_lcm(Common, Common, Lcm);
        DenominatorBits += long(fmpz_bits(Lcm));
        long Longest = 0;
        for (long c = 0; c < F->A.Cols(); ++c) {
            fmpz_divexact(Scaled, Lcm, fmpq_denref(F->A.At(r, c)));
            fmpz_mul(Scaled, Scaled, fmpq_numref(F->A.At(r, c)));
            Longest = std::max(Longest, long(fmpz_bits(Scaled)));
        }
        F->SizeBits += Longest + 5; // + log2 of the order, for the sums
    }
    // With the common denominator: the longest entry of a row scaled by it is
    // the longest numerator's bits plus the bits the scale adds, never more
    // than bits(Common) - bits(den) + 1 (no product of big numbers is formed).
    long CommonBits = 0;
    for (long r = 0; r < F->A.Rows(); ++r) {
        long Longest = 0;
        for (long c = 0; c < F->A.Cols(); ++c) {
            const fmpq* X = F->A.At(r, c);
            if (fmpz_is_zero(fmpq_numref(X))) continue;
            Longest = std::max(Longest, long(fmpz_bits(fmpq_numref(X))) + long(fmpz_bits(Common)) -
                                            long(fmpz_bits(fmpq_denref(X))) + 1);
        }
        CommonBits += Longest + 5;
    }
    const auto Refuse = [](long Bits, long Limit) {
        if (Bits > Limit)
            throw EAnalysisLimit("The numbers are too long for exact answers (about " +
                                 std::to_string(Bits) + " bits; the limit is " +
                                 std::to_string(Limit) + ")");
    };
    Refuse(F->SizeBits + DenominatorBits, MaxSizeBits);
    Refuse(CommonBits, MaxCommonScaleBits);
}

TAnalysis::~TAnalysis() = default;

int TAnalysis::Rows() const {
    return int(F->A.Rows());
}

int TAnalysis::Cols() const {
    return int(F->A.Cols());
}

const TExactMatrix& TAnalysis::Value() const {
    return F->Value;
}

void TAnalysis::CheckPoll() const {
    F->Check();
}

long TAnalysis::SizeBits() const {
    return F->SizeBits;
}

int TAnalysis::Rank() {
    F->Reduced();
    return F->Rank;
}

TFractionMatrix TAnalysis::ReducedRowEchelon() {
    return FractionsOf(F->Reduced());
}

std::string TAnalysis::Determinant() {
    return RationalText(F->Determinant());
}

std::string TAnalysis::DeterminantDecimal() {
    TDecimal D;
    RoundSignificant(D, F->Determinant(), 30);
    return DecimalText(D, 30);
}

bool TAnalysis::IsSingular() {
    return fmpq_is_zero(F->Determinant());
}

std::optional<TFractionMatrix> TAnalysis::Inverse() {
    const flint::TFmpqMat* Inv = F->Inverted();
    if (!Inv) return std::nullopt;
    return FractionsOf(*Inv);
}

void TAnalysis::AdjointInto(flint::TFmpqMat& Adj) {
    RequireSquare(Cols(), Rows(), "adjoint");
    const long N = F->A.Rows();
    TESSARIN_ASSERT(Adj.Rows() == N && Adj.Cols() == N);
    if (N == 1) {
        fmpq_one(Adj.At(0, 0));
    } else if (!IsSingular()) {
        // adj A = det A x A^-1.
        fmpq_mat_scalar_mul_fmpq(Adj, *F->Inverted(), F->Determinant());
    } else if (Rank() == N - 1) {
        RankOneAdjoint(Adj, F->A);
    } else {
        fmpq_mat_zero(Adj); // rank n - 2 or less: every cofactor is zero
    }
    F->Check();
}

TFractionMatrix TAnalysis::Adjoint() {
    RequireSquare(Cols(), Rows(), "adjoint");
    flint::TFmpqMat Adj(F->A.Rows(), F->A.Cols());
    AdjointInto(Adj);
    return FractionsOf(Adj);
}

std::optional<int> TAnalysis::CorrectDigitsOf(TCommand Command, const TMatrix& Shown) {
    const char* What = Command == TCommand::Det   ? "determinant"
                       : Command == TCommand::Adj ? "adjoint"
                                                  : "inverse";
    RequireSquare(Cols(), Rows(), What);
    if (Command == TCommand::Det) {
        TESSARIN_ASSERT(Shown.FCols == 1 && Shown.FRows == 1);
        return CorrectDigits(F->Determinant(), Shown.FData[0][0]);
    }
    TESSARIN_ASSERT(Shown.FCols == Cols() && Shown.FRows == Rows());
    std::optional<flint::TFmpqMat> Adj;
    const flint::TFmpqMat* Exact = nullptr;
    if (Command == TCommand::Inv) {
        Exact = F->Inverted();
        if (!Exact) return std::nullopt;
    } else {
        Adj.emplace(F->A.Rows(), F->A.Cols());
        AdjointInto(*Adj);
        Exact = &*Adj;
    }
    return FewestCorrectDigits(*Exact, Shown, F->Poll);
}

const std::vector<std::string>& TAnalysis::Eigenvalues() {
    RequireSquare(Cols(), Rows(), "eigenvalues");
    if (!F->Eigenvalues) {
        if (F->SizeBits > MaxEigenCoefficientBits)
            throw EAnalysisLimit("The eigenvalues are too costly to certify (about " +
                                 std::to_string(F->SizeBits) + " bits; the limit is " +
                                 std::to_string(MaxEigenCoefficientBits) + ")");
        std::vector<std::string> Texts;
        for (const TEigenvalue& Value :
             CertifiedEigenvalues(F->A, F->Poll, MaxEigenCoefficientBits, IsolationLimits))
            Texts.push_back(EigenvalueText(Value));
        F->Eigenvalues = std::move(Texts);
    }
    return *F->Eigenvalues;
}

std::string TAnalysis::ConditionNumber() {
    const TDecimal* D = F->RoundedCondition();
    return D ? DecimalText(*D, CertifiedDigits) : "infinity";
}

int TAnalysis::DigitsAtRisk() {
    const TDecimal* D = F->RoundedCondition();
    if (!D) return ShownDigits;
    // log10 of 0.d1d2... x 10^D from the leading digits (read by hand: the
    // C library's readers follow the user's locale).
    double Lead = 0, Scale = 0.1;
    for (const char Digit : D->Digits) {
        Lead += (Digit - '0') * Scale;
        Scale /= 10;
    }
    const double Log = std::log10(Lead) + double(D->D);
    return int(std::clamp(std::lround(Log), 0L, long(ShownDigits)));
}

TTrustedDigits TAnalysis::TrustedDigits() {
    RequireSquare(Cols(), Rows(), "determinant");
    TTrustedDigits Result;
    F->Check();
    try {
        // The calculator's own Det and Inv take seconds on numbers near
        // 1E-300: the poll reaches into them.
        Result.Det = CorrectDigits(F->Determinant(), F->Elements.Determinant(TStop(F->Poll)));
    } catch (const EMathError&) {
    }
    const flint::TFmpqMat* Inv = F->Inverted();
    if (!Inv) return Result;
    TMatrix Calculated;
    F->Elements.CopyTo(Calculated);
    try {
        Calculated.Invert(TStop(F->Poll));
    } catch (const EMathError&) {
        return Result;
    }
    Result.Inv = FewestCorrectDigits(*Inv, Calculated, F->Poll);
    F->Check();
    return Result;
}

} // namespace tessarin
