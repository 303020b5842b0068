/*
 * Numbers pass through this code as text: Q turns an exact number into a string, and Lx, Px, LxP
 * and Spoken scan that string character by character to write its LaTeX, parenthesized and spoken
 * forms, so they depend on how Q spells it. RadicalText builds on the same writers for the roots
 * that SquareRoot reduces, and the block builders wrap the finished strings and matrices for
 * display. TTaskInput carries what a task reads: the matrix, the poll, and an analysis that is
 * created at the first request and then kept.
 */
#include "analysis/TaskNotation.h"

#include "analysis/Analysis.h"
#include "exact/Rational.h"
#include "matrix/Matrix.h"

#include "base/Assert.h"

#include <flint/fmpz_factor.h>

#include <cctype>

namespace tessarin::tasks {

// ---- Numbers in each notation ----

bool IsNegative(const std::string& Number) {
    return !Number.empty() && Number[0] == '-';
}

namespace {

// A fraction, an integer or either negated: the numbers of the rational tasks.
bool IsFraction(const std::string& Number) {
    // Checks only which characters occur, not their order, so empty text passes as well. One
    // letter, "+", "*" or parenthesis is enough to send a number down the algebraic path.
    return Number.find_first_not_of("-/0123456789") == std::string::npos;
}

// From Text[i] on, the text inside the parenthesis opened just before it;
// i ends after the one that closes it.
std::string Inside(const std::string& Text, size_t& i) {
    const size_t Start = i;
    // Depth begins at 1 because the caller has already stepped over the opening parenthesis. From
    // "1+sqrt(5))/2" the nested pair goes to 2 and back to 1, and the result is "1+sqrt(5)" with i
    // on the "/".
    for (int Depth = 1; i < Text.size(); ++i) {
        Depth += Text[i] == '(' ? 1 : Text[i] == ')' ? -1 : 0;
        // The post-increment gives the length without the closing parenthesis and still moves i
        // past it.
        if (Depth == 0) return Text.substr(Start, i++ - Start);
    }
    // With no closing parenthesis the rest of the text is taken, and i at the end stops the
    // caller's loop.
    return Text.substr(Start);
}

// An algebraic number's text in LaTeX math: each sqrt(...) as \sqrt{...},
// "*" as a thin space, a power's exponent in braces.
std::string AlgebraicLatex(const std::string& Text) {
    std::string Out;
    for (size_t i = 0; i < Text.size();) {
        if (Text.compare(i, 5, "sqrt(") == 0) {
            i += 5;
            // Inside advances i itself, and the recursion converts roots within roots:
            // "sqrt(2+sqrt(3))" becomes "\sqrt{2+\sqrt{3}}".
            Out += "\\sqrt{" + AlgebraicLatex(Inside(Text, i)) + "}";
        } else if (Text[i] == '^' && i + 1 < Text.size() && Text[i + 1] == '(') {
            i += 2;
            Out += "^{" + AlgebraicLatex(Inside(Text, i)) + "}";
        } else if (Text[i] == '^') {
            // The whole run of digits goes into the braces, since LaTeX would raise only the first
            // digit of an unbraced exponent. j starts beyond the "^", so the loop advances even
            // when no digit follows.
            size_t j = i + 1;
            while (j < Text.size() && std::isdigit(static_cast<unsigned char>(Text[j])))
                ++j;
            Out += "^{" + Text.substr(i + 1, j - i - 1) + "}";
            i = j;
        } else {
            Out += Text[i] == '*' ? std::string("\\,") : std::string(1, Text[i]);
            ++i;
        }
    }
    return Out;
}

} // namespace

std::string Lx(const std::string& Number) {
    if (!IsFraction(Number)) return AlgebraicLatex(Number);
    // The sign is split off so that it stands before the \tfrac and not inside its numerator.
    const std::string Sign = IsNegative(Number) ? "-" : "";
    const std::string Digits = IsNegative(Number) ? Number.substr(1) : Number;
    const size_t Slash = Digits.find('/');
    if (Slash == std::string::npos) return Sign + Digits;
    return Sign + "\\tfrac{" + Digits.substr(0, Slash) + "}{" + Digits.substr(Slash + 1) + "}";
}

std::string Grouped(const std::string& Number) {
    int Depth = 0;
    for (size_t i = 0; i < Number.size(); ++i) {
        Depth += Number[i] == '(' ? 1 : Number[i] == ')' ? -1 : 0;
        // A sign at position 0 belongs to the number, and one at a depth above 0 is already
        // enclosed. So "(1+sqrt(5))/2" stays as it is, while "-1+i" becomes "(-1+i)" because of
        // its second sign.
        if (i > 0 && Depth == 0 && (Number[i] == '+' || Number[i] == '-'))
            return "(" + Number + ")";
    }
    return Number;
}

std::string Px(const std::string& Number) {
    // The sign is tested first so that a negative sum such as "-1+i" gets one pair of parentheses,
    // not two.
    return IsNegative(Number) ? "(" + Number + ")" : Grouped(Number);
}
std::string LxP(const std::string& Number) {
    // Grouped serves as a test here: it changes the text exactly when there is a sum or difference
    // outside parentheses. The LaTeX is then made from the bare number, with \left and \right
    // added around it.
    return IsNegative(Number) || Grouped(Number) != Number ? "\\left(" + Lx(Number) + "\\right)"
                                                           : Lx(Number);
}

std::string Spoken(const std::string& Number) {
    if (IsFraction(Number)) {
        std::string Text = IsNegative(Number) ? "minus " + Number.substr(1) : Number;
        const size_t Slash = Text.find('/');
        if (Slash != std::string::npos) Text.replace(Slash, 1, " over ");
        return Text;
    }
    std::string Text;
    for (size_t i = 0; i < Number.size(); ++i) {
        const char C = Number[i];
        if (Number.compare(i, 5, "sqrt(") == 0) {
            Text += "root of (";
            // The loop's own increment skips the fifth character. The closing parenthesis is
            // copied later by the last branch, so "sqrt(2)" reads "root of (2)".
            i += 4;
        } else if (C == '-') {
            Text += i == 0 ? "minus " : " minus ";
        } else if (C == '+') {
            Text += " plus ";
        } else if (C == '/') {
            Text += " over ";
        } else if (C == '*') {
            Text += " times ";
        } else if (C == '^') {
            Text += " to the ";
        } else if (C == 'i') {
            // "4i" needs a space before the "i", but after "*" the text already ends in the space
            // of " times ".
            Text += i > 0 && Number[i - 1] != '*' ? " i" : "i";
        } else {
            Text += C;
        }
    }
    return Text;
}

std::string Q(const fmpq* Value) {
    return RationalText(Value);
}

std::string Q(const TExactNumber& Value) {
    std::string Text = Value.Text();
    // Exact text never holds a point; a rounded decimal always does.
    if (Text.find('.') != std::string::npos)
        throw EMathError("A number of these steps cannot be written exactly: no closed form in "
                         "square roots is found for it (about " +
                         Text + ")");
    return Text;
}

TFractionMatrix CellsOf(const TExactMatrix& M) {
    TFractionMatrix Cells{M.Rows(), M.Cols(), {}};
    // Entries are stored row by row, so (r, c) lands at r * Cols + c. Q raises for an entry it
    // cannot write exactly, and then no matrix is returned at all.
    Cells.Cells.reserve(size_t(M.Rows()) * size_t(M.Cols()));
    for (int r = 0; r < M.Rows(); ++r)
        for (int c = 0; c < M.Cols(); ++c)
            Cells.Cells.push_back(Q(M.At(r, c)));
    return Cells;
}

TWorkedLine Line(std::string Text, const std::string& LatexMath, std::string SpokenText) {
    // A "*" would start emphasis in Markdown.
    std::string Unicode;
    // The middle dot takes more than one byte in UTF-8, hence a string for each character. This
    // loop must run before Text is moved into the result.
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

void RequireSquare(const TExactMatrix& A, const char* What) {
    if (A.Rows() != A.Cols())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

void Copy(flint::TFmpqMat& To, const flint::TFmpqMat& From) {
    // fmpq_mat_set does not resize, so both matrices must already have the same dimensions.
    fmpq_mat_set(To, From);
}

// ---- Square roots of rationals ----

void SquareRoot(fmpq* Coefficient, fmpz* Radical, const fmpq* Value) {
    // sqrt(p/q) = sqrt(p q) / q.
    flint::TFmpz N, M;
    fmpz_mul(N, fmpq_numref(Value), fmpq_denref(Value));
    fmpz_one(M);
    // A perfect square is settled without factoring, whatever its length: 9/16 gives N = 144 and M
    // = 12, and 12/16 reduces to 3/4.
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
            // Half of each exponent, rounded down, leaves the root, and an odd exponent leaves one
            // factor under it. For 4/5, N = 20 = 2^2 * 5 gives M = 2 and Radical = 5, so the root
            // is 2/5 * sqrt(5).
            fmpz_pow_ui(Power, Factors->p + i, Factors->exp[i] / 2);
            fmpz_mul(M, M, Power);
            if (Factors->exp[i] % 2 != 0) fmpz_mul(Radical, Radical, Factors->p + i);
        }
        fmpz_factor_clear(Factors);
    } else {
        // M is still 1 here, so the result sqrt(N)/q is exact, though perhaps not fully reduced.
        fmpz_set(Radical, N);
    }
    fmpq_set_fmpz_frac(Coefficient, M, fmpq_denref(Value));
}

TRadicalText RadicalText(const fmpq* C, const fmpz* K) {
    const std::string Coefficient = Q(C);
    // A zero coefficient drops the root too, so the text is "0" and not "0*sqrt(5)".
    if (fmpz_is_one(K) || fmpq_is_zero(C))
        return {Coefficient, Lx(Coefficient), Spoken(Coefficient)};
    // Given a null buffer, FLINT allocates the string, which has to be released with flint_free
    // once it is copied.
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

// Rows() bounds k for rows and columns alike, which is why the matrix must be square.
long ZerosIn(const TExactMatrix& M, const TLineChoice& L) {
    long Zeros = 0;
    for (int k = 0; k < M.Rows(); ++k) {
        const int Index = int(L.Index);
        Zeros += (L.IsRow ? M.At(Index, k) : M.At(k, Index)).IsZero() ? 1 : 0;
    }
    return Zeros;
}

} // namespace

TLineChoice BestLine(const TExactMatrix& M) {
    TLineChoice Best;
    // Starting below zero lets the first row win even when no entry is zero. The strict comparison
    // below then keeps the earliest of equal lines, so an identity matrix gives its first row.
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

std::string Cell(long Row, long Col) {
    return "(" + std::to_string(Row + 1) + "," + std::to_string(Col + 1) + ")";
}

// ---- What a task reads ----

TTaskInput::TTaskInput(const TExactMatrix& Value, std::function<void()> Poll, TAnalysis* Analysis)
    : FValue(Value), FPoll(std::move(Poll)), FAnalysis(Analysis) {}

// Defined here, where Analysis.h is included, because the deleter of FMade needs TAnalysis as a
// complete type.
TTaskInput::~TTaskInput() = default;

void TTaskInput::Check() const {
    if (FPoll) FPoll();
}

const flint::TFmpqMat& TTaskInput::Rational() const {
    return TExactFlint::Rational(FValue);
}

TAnalysis& TTaskInput::Analysis() {
    // An analysis given by the caller takes precedence and is not owned. Otherwise FMade keeps the
    // one made here, so later calls return the same object.
    if (FAnalysis) return *FAnalysis;
    if (!FMade) {
        // The grid's values serve only the analysis's checks of the
        // calculator's own Det and Inv, which no task asks for: zeros of the
        // matrix's shape do.
        TESSARIN_ASSERT(FValue.Rows() <= MaxSize && FValue.Cols() <= MaxSize);
        TMatrix Shape;
        Shape.SetSize(FValue.Cols(), FValue.Rows(), true);
        FMade = std::make_unique<TAnalysis>(Shape, ExactTexts(FValue), FPoll);
    }
    return *FMade;
}

void TTaskInput::RequireRational(const std::string& Lead) const {
    // The domain of the whole matrix settles the usual case without a scan. Otherwise the entries
    // are searched row by row, and the first irrational or complex one is reported with its
    // position counted from 1.
    if (FValue.Domain() == TExactDomain::Rational) return;
    for (int r = 0; r < FValue.Rows(); ++r)
        for (int c = 0; c < FValue.Cols(); ++c) {
            const TExactNumber X = FValue.At(r, c);
            if (X.Domain() == TExactDomain::Rational) continue;
            throw EMathError(Lead + " over the rationals only: row " + std::to_string(r + 1) +
                             ", column " + std::to_string(c + 1) + " is " + X.Text() +
                             (X.IsReal() ? ", an irrational number" : ", a complex number"));
        }
}

} // namespace tessarin::tasks
