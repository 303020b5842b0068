#include "analysis/TaskNotation.h"

#include "exact/Rational.h"

#include <flint/fmpz_factor.h>

namespace tessarin::tasks {

// ---- Numbers in each notation ----

bool IsNegative(const std::string& Number) {
    return !Number.empty() && Number[0] == '-';
}

std::string Lx(const std::string& Number) {
    const std::string Sign = IsNegative(Number) ? "-" : "";
    const std::string Digits = IsNegative(Number) ? Number.substr(1) : Number;
    const size_t Slash = Digits.find('/');
    if (Slash == std::string::npos) return Sign + Digits;
    return Sign + "\\tfrac{" + Digits.substr(0, Slash) + "}{" + Digits.substr(Slash + 1) + "}";
}

std::string Px(const std::string& Number) {
    return IsNegative(Number) ? "(" + Number + ")" : Number;
}
std::string LxP(const std::string& Number) {
    return IsNegative(Number) ? "\\left(" + Lx(Number) + "\\right)" : Lx(Number);
}

std::string Spoken(const std::string& Number) {
    std::string Text = IsNegative(Number) ? "minus " + Number.substr(1) : Number;
    const size_t Slash = Text.find('/');
    if (Slash != std::string::npos) Text.replace(Slash, 1, " over ");
    return Text;
}

std::string Q(const fmpq* Value) {
    return RationalText(Value);
}

TWorkedLine Line(std::string Text, const std::string& LatexMath, std::string SpokenText) {
    // A "*" would start emphasis in Markdown.
    std::string Unicode;
    for (const char C : Text)
        Unicode += C == '*' ? std::string("\u00B7") : std::string(1, C);
    return {std::move(Text), "$" + LatexMath + "$", std::move(Unicode), std::move(SpokenText)};
}

TWorkedBlock HeadBlock(TWorkedLine Head) {
    TWorkedBlock Block;
    Block.Head = std::move(Head);
    return Block;
}

TWorkedBlock MatrixBlock(TWorkedLine Head, std::string LatexName, TFractionMatrix M,
                         int Augmented) {
    TWorkedBlock Block;
    Block.Head = std::move(Head);
    Block.MatrixLatexName = std::move(LatexName);
    Block.Matrix = std::move(M);
    Block.AugmentedCols = Augmented;
    return Block;
}

TWorkedBlock StartBlock(const TFractionMatrix& M, int Augmented) {
    return MatrixBlock({"start", "Start:", "Start:", "Start."}, Augmented > 0 ? "[A \\mid b]" : "A",
                       M, Augmented);
}

void RequireSquare(const TAnalysis& A, const char* What) {
    if (!A.IsSquare())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

void Copy(flint::TFmpqMat& To, const flint::TFmpqMat& From) {
    fmpq_mat_set(To, From);
}

// ---- Square roots of rationals ----

void SquareRoot(fmpq* Coefficient, fmpz* Radical, const fmpq* Value) {
    // sqrt(p/q) = sqrt(p q) / q.
    flint::TFmpz N, M;
    fmpz_mul(N, fmpq_numref(Value), fmpq_denref(Value));
    fmpz_one(M);
    if (fmpz_is_square(N)) {
        fmpz_sqrt(M, N);
        fmpz_one(Radical);
    } else if (fmpz_bits(N) <= 128) {
        fmpz_factor_t Factors;
        fmpz_factor_init(Factors);
        fmpz_factor(Factors, N);
        fmpz_one(Radical);
        flint::TFmpz Power;
        for (slong i = 0; i < Factors->num; ++i) {
            fmpz_pow_ui(Power, Factors->p + i, Factors->exp[i] / 2);
            fmpz_mul(M, M, Power);
            if (Factors->exp[i] % 2 != 0) fmpz_mul(Radical, Radical, Factors->p + i);
        }
        fmpz_factor_clear(Factors);
    } else {
        fmpz_set(Radical, N);
    }
    fmpq_set_fmpz_frac(Coefficient, M, fmpq_denref(Value));
}

TRadicalText RadicalText(const fmpq* C, const fmpz* K) {
    const std::string Coefficient = Q(C);
    if (fmpz_is_one(K) || fmpq_is_zero(C))
        return {Coefficient, Lx(Coefficient), Spoken(Coefficient)};
    char* Digits = fmpz_get_str(nullptr, 10, K);
    const std::string Root = Digits;
    flint_free(Digits);
    std::string Text, Latex, Said;
    if (fmpq_is_one(C)) {
        Text = "sqrt(" + Root + ")";
        Latex = "\\sqrt{" + Root + "}";
        Said = "root " + Root;
    } else if (Coefficient == "-1") {
        Text = "-sqrt(" + Root + ")";
        Latex = "-\\sqrt{" + Root + "}";
        Said = "minus root " + Root;
    } else {
        Text = Coefficient + "*sqrt(" + Root + ")";
        Latex = Lx(Coefficient) + "\\sqrt{" + Root + "}";
        Said = Spoken(Coefficient) + " root " + Root;
    }
    return {Text, Latex, Said};
}

// ---- The lines of a determinant ----

namespace {

long ZerosIn(const flint::TFmpqMat& M, const TLineChoice& L) {
    long Zeros = 0;
    for (long k = 0; k < M.Rows(); ++k)
        Zeros += fmpq_is_zero(L.IsRow ? M.At(L.Index, k) : M.At(k, L.Index)) ? 1 : 0;
    return Zeros;
}

} // namespace

TLineChoice BestLine(const flint::TFmpqMat& M) {
    TLineChoice Best;
    long Most = -1;
    for (int IsRow = 1; IsRow >= 0; --IsRow)
        for (long i = 0; i < M.Rows(); ++i) {
            const TLineChoice L{IsRow == 1, i};
            const long Zeros = ZerosIn(M, L);
            if (Zeros > Most) {
                Most = Zeros;
                Best = L;
            }
        }
    return Best;
}

void Minor(flint::TFmpqMat& Into, const flint::TFmpqMat& M, long Row, long Col) {
    for (long r = 0, i = 0; r < M.Rows(); ++r) {
        if (r == Row) continue;
        for (long c = 0, j = 0; c < M.Cols(); ++c)
            if (c != Col) fmpq_set(Into.At(i, j++), M.At(r, c));
        ++i;
    }
}

std::string Cell(long Row, long Col) {
    return "(" + std::to_string(Row + 1) + "," + std::to_string(Col + 1) + ")";
}

} // namespace tessarin::tasks
