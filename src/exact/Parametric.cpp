/*
 * Does exact arithmetic on matrices whose entries are rational functions of one-letter parameters.
 * Entry texts are parsed into canonical fractions of FLINT polynomials, and the values of one
 * matrix share a parameter space that fixes which letter is which variable. Determinant, rank,
 * echelon form, inverse and characteristic polynomial first clear each row of its denominators,
 * then run one fraction-free elimination on polynomials and divide back at the end. Those answers
 * are generic, so with one parameter a second part finds the values where they may fail and redoes
 * the elimination at such a value in its number field. Degree, term and bit limits are checked
 * before the costly steps and raise EExactLimit.
 */
#include "exact/Parametric.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/Calcium.h"
#include "exact/ExactExpression.h"
#include "exact/ExactLimits.h"
#include "exact/Flint.h"
#include "exact/Rational.h"

// C lets a void* become a typed pointer without a cast and C++ does not, so while this header is
// read its allocation calls yield a TUntypedMemory instead. A macro is not expanded again inside
// its own expansion, so the inner call reaches FLINT's real function. The #undef lines must follow
// the include, or the code below would get the wrapper too.
#define flint_malloc(Size) (::tessarin::calcium::detail::TUntypedMemory{::flint_malloc(Size)})
#define flint_realloc(Ptr, Size)                                                                   \
    (::tessarin::calcium::detail::TUntypedMemory{::flint_realloc(Ptr, Size)})
#include <calcium/fmpz_mpoly_q.h>
#undef flint_malloc
#undef flint_realloc
#include <flint/fmpq_poly.h>
#include <flint/fmpz_mpoly.h>
#include <flint/fmpz_mpoly_factor.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
// Defined again just around Antic's headers; the FLINT headers in between are read with the plain
// functions.
#define flint_malloc(Size) (::tessarin::calcium::detail::TUntypedMemory{::flint_malloc(Size)})
#define flint_realloc(Ptr, Size)                                                                   \
    (::tessarin::calcium::detail::TUntypedMemory{::flint_realloc(Ptr, Size)})
#include <antic/nf.h>
#include <antic/nf_elem.h>
#undef flint_malloc
#undef flint_realloc

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tessarin {

// The parameters' names and FLINT's context for polynomials in them.
struct TParameterSpace {
    // ORD_DEGLEX keeps terms sorted by total degree, then lexicographically, which is why
    // PolyText, walking them in order, prints the highest degree first: 4-k^2 comes out as -k^2+4.
    explicit TParameterSpace(std::string Letters) : Names(std::move(Letters)) {
        // At least one variable: FLINT's contexts of none are not all usable.
        fmpz_mpoly_ctx_init(Ctx, std::max<slong>(1, slong(this->Names.size())), ORD_DEGLEX);
    }
    ~TParameterSpace() { fmpz_mpoly_ctx_clear(Ctx); }
    // Not copyable: the context is owned here, and polynomials keep a plain pointer to the space
    // they were made in.
    TParameterSpace(const TParameterSpace&) = delete;
    TParameterSpace& operator=(const TParameterSpace&) = delete;
    // May exceed Names.size(): a space without parameters still has one variable. Exponent vectors
    // handed to FLINT must have this size, while loops over letters run to Names.size().
    slong Vars() const { return fmpz_mpoly_ctx_nvars(Ctx); }

    // A letter's position here is its variable's index in Ctx, so the order of the letters must
    // not change once a polynomial exists.
    std::string Names;
    fmpz_mpoly_ctx_t Ctx;
};

namespace {

using TSpace = std::shared_ptr<const TParameterSpace>;

// An owned polynomial of a space.
class TPoly {
public:
    // Starts as 0. The space is held by plain pointer and must outlive the polynomial, because
    // even the destructor needs its context.
    explicit TPoly(const TParameterSpace& S) : FS(&S) { fmpz_mpoly_init(F, S.Ctx); }
    TPoly(const TPoly& O) : FS(O.FS) {
        fmpz_mpoly_init(F, FS->Ctx);
        fmpz_mpoly_set(F, O.F, FS->Ctx);
    }
    // Initialized first and then swapped, so the source is left a valid 0 that its own destructor
    // can clear.
    TPoly(TPoly&& O) noexcept : FS(O.FS) {
        fmpz_mpoly_init(F, FS->Ctx);
        fmpz_mpoly_swap(F, O.F, FS->Ctx);
    }
    TPoly& operator=(const TPoly& O) {
        if (this != &O) fmpz_mpoly_set(F, O.F, FS->Ctx);
        return *this;
    }
    // Swaps, so the old value is freed with the source. FS stays as it is: both sides must belong
    // to the same space.
    TPoly& operator=(TPoly&& O) noexcept {
        fmpz_mpoly_swap(F, O.F, FS->Ctx);
        return *this;
    }
    ~TPoly() { fmpz_mpoly_clear(F, FS->Ctx); }
    // Lets a TPoly stand directly where FLINT expects a polynomial pointer, as output as well as
    // input.
    operator fmpz_mpoly_struct*() { return F; }
    operator const fmpz_mpoly_struct*() const { return F; }

private:
    const TParameterSpace* FS;
    fmpz_mpoly_t F;
};

// An owned rational function of a space, kept canonical.
class TQ {
public:
    // Starts as 0/1, which is already canonical; code that sets just the numerator to a polynomial
    // relies on that denominator of 1.
    explicit TQ(const TParameterSpace& S) : FS(&S) { fmpz_mpoly_q_init(F, S.Ctx); }
    TQ(const TQ& O) : FS(O.FS) {
        fmpz_mpoly_q_init(F, FS->Ctx);
        fmpz_mpoly_q_set(F, O.F, FS->Ctx);
    }
    TQ(TQ&& O) noexcept : FS(O.FS) {
        fmpz_mpoly_q_init(F, FS->Ctx);
        fmpz_mpoly_q_swap(F, O.F, FS->Ctx);
    }
    TQ& operator=(const TQ& O) {
        if (this != &O) fmpz_mpoly_q_set(F, O.F, FS->Ctx);
        return *this;
    }
    TQ& operator=(TQ&& O) noexcept {
        fmpz_mpoly_q_swap(F, O.F, FS->Ctx);
        return *this;
    }
    ~TQ() { fmpz_mpoly_q_clear(F, FS->Ctx); }
    operator fmpz_mpoly_q_struct*() { return F; }
    operator const fmpz_mpoly_q_struct*() const { return F; }
    // Writing through these bypasses the canonical form (coprime, the denominator's leading
    // coefficient positive). Unless the new parts are known to keep it, fmpz_mpoly_q_canonicalise
    // must follow, since the zero tests and texts count on it.
    fmpz_mpoly_struct* Num() { return fmpz_mpoly_q_numref(F); }
    fmpz_mpoly_struct* Den() { return fmpz_mpoly_q_denref(F); }
    const fmpz_mpoly_struct* Num() const { return fmpz_mpoly_q_numref(F); }
    const fmpz_mpoly_struct* Den() const { return fmpz_mpoly_q_denref(F); }

private:
    const TParameterSpace* FS;
    fmpz_mpoly_q_t F;
};

// FLINT gives the zero polynomial degree -1; it counts as 0 here, so that sums of degrees stay
// bounds.
long Degree(const fmpz_mpoly_struct* P, const TParameterSpace& S) {
    return std::max<long>(0, fmpz_mpoly_total_degree_si(P, S.Ctx));
}

// The larger of the two degrees, not their difference: (k^2+1)/k^3 has degree 3.
long Degree(const TQ& X, const TParameterSpace& S) {
    return std::max(Degree(X.Num(), S), Degree(X.Den(), S));
}

// Leaves out i, which TParser::Primary refuses with its own message, and e, which it takes for no
// number at all.
bool IsParameterLetter(char C) {
    return C >= 'a' && C <= 'z' && C != 'i' && C != 'e';
}

// How many monomials of degree up to Degree in Vars variables there are:
// the binomial (Degree + Vars) over Vars.
double MostMonomials(double Degree, long Vars) {
    // After step v, N is the binomial (Degree + v) over v, so each division comes out whole as
    // long as the doubles are exact: degree 3 in 2 variables goes 1, 4, 10. A double lets a huge
    // count grow past any limit instead of wrapping round. With Vars of 0 or less the answer is 1.
    double N = 1;
    for (long v = 1; v <= Vars; ++v)
        N = N * (Degree + double(v)) / double(v);
    return N;
}

// ---------------------------------------------------------------- text

std::string IntegerText(const fmpz* N) {
    // FLINT allocates the string, so it goes back through flint_free, not free or delete.
    char* Chars = fmpz_get_str(nullptr, 10, N);
    std::string Text(Chars);
    flint_free(Chars);
    return Text;
}

// Empty for a constant term, which PolyText uses to tell the two apart. With the names "ab",
// exponents 2, 1 give "a^2*b". The loop runs over the names, so the spare variable of a space
// without parameters is not looked up.
std::string MonomialText(const std::vector<ulong>& Exps, const TParameterSpace& S) {
    std::string Text;
    for (std::size_t v = 0; v < S.Names.size(); ++v) {
        if (Exps[v] == 0) continue;
        if (!Text.empty()) Text += '*';
        Text += S.Names[v];
        if (Exps[v] > 1) Text += '^' + std::to_string(Exps[v]);
    }
    return Text;
}

// "-k^2+4", "2*a*b-1", "0".
std::string PolyText(const fmpz_mpoly_struct* P, const TParameterSpace& S) {
    const slong Terms = fmpz_mpoly_length(P, S.Ctx);
    if (Terms == 0) return "0";
    std::string Text;
    flint::TFmpz C;
    std::vector<ulong> Exps(std::size_t(S.Vars()));
    for (slong t = 0; t < Terms; ++t) {
        fmpz_mpoly_get_term_coeff_fmpz(C, P, t, S.Ctx);
        fmpz_mpoly_get_term_exp_ui(Exps.data(), P, t, S.Ctx);
        const std::string Monomial = MonomialText(Exps, S);
        // The sign is written first and doubles as the separator; the coefficient then goes on as
        // its absolute value, and a 1 is dropped before a monomial. For -k^2+4 the first term
        // gives "-" and "k^2", the second "+" and "4".
        if (fmpz_sgn(C) < 0)
            Text += '-';
        else if (t > 0)
            Text += '+';
        fmpz_abs(C, C);
        if (Monomial.empty())
            Text += IntegerText(C);
        else if (fmpz_is_one(C))
            Text += Monomial;
        else
            Text += IntegerText(C) + '*' + Monomial;
    }
    return Text;
}

// Whether P reads as one factor after a "/": a constant, or one name with
// its power ("k", "k^2").
bool IsSimpleDivisor(const fmpz_mpoly_struct* P, const TParameterSpace& S) {
    // Without brackets the text must read back as the same value, and products and quotients are
    // read from left to right.
    if (fmpz_mpoly_is_fmpz(P, S.Ctx)) return true;
    if (fmpz_mpoly_length(P, S.Ctx) != 1) return false;
    flint::TFmpz C;
    fmpz_mpoly_get_term_coeff_fmpz(C, P, 0, S.Ctx);
    // 2*k needs brackets: 1/2*k would read as (1/2)*k.
    if (!fmpz_is_one(C)) return false;
    std::vector<ulong> Exps(std::size_t(S.Vars()));
    fmpz_mpoly_get_term_exp_ui(Exps.data(), P, 0, S.Ctx);
    // So does a*b: 1/a*b would read as (1/a)*b. Exactly one variable may occur, to any power.
    return std::count_if(Exps.begin(), Exps.end(), [](ulong E) { return E > 0; }) == 1;
}

std::string QText(const TQ& X, const TParameterSpace& S) {
    std::string Num = PolyText(X.Num(), S);
    if (fmpz_mpoly_is_one(X.Den(), S.Ctx)) return Num;
    // A numerator of one term needs no brackets, as in 2*k/(k-1); a sum does, as in (k+1)/(2*k). A
    // zero numerator has the denominator 1 and has returned above.
    const bool NumAlone = fmpz_mpoly_length(X.Num(), S.Ctx) == 1;
    const std::string Den = PolyText(X.Den(), S);
    return (NumAlone ? Num : '(' + Num + ')') + '/' +
           (IsSimpleDivisor(X.Den(), S) ? Den : '(' + Den + ')');
}

// The factors of P, each "(f)" or "f" with its power, joined by "*"; the
// constant into Constant.
std::string FactorsText(const fmpz_mpoly_struct* P, const TParameterSpace& S, fmpz* Constant,
                        int& Count) {
    fmpz_mpoly_factor_t F;
    fmpz_mpoly_factor_init(F, S.Ctx);
    std::string Text;
    // Counts the factors apart from the constant, so 0 tells the caller that P is a constant and
    // the text is empty.
    Count = 0;
    if (!fmpz_mpoly_factor(F, P, S.Ctx)) {
        // The factorization is a plain FLINT struct with no destructor, so it is cleared by hand
        // before the throw as well as at the end.
        fmpz_mpoly_factor_clear(F, S.Ctx);
        throw EExactLimit("The polynomial could not be factored");
    }
    fmpz_set(Constant, F->constant);
    for (slong f = 0; f < F->num; ++f) {
        const fmpz_mpoly_struct* Factor = F->poly + f;
        std::string One = PolyText(Factor, S);
        // A sum is bracketed even to the first power, because other factors may be joined to it by
        // "*": k^2-2*k+1 gives "(k-1)^2", while k^2 stays "k^2".
        if (fmpz_mpoly_length(Factor, S.Ctx) > 1 ||
            (fmpz_cmp_ui(F->exp + f, 1) > 0 && !IsSimpleDivisor(Factor, S)))
            One.insert(0, 1, '(').push_back(')');
        if (fmpz_cmp_ui(F->exp + f, 1) > 0) {
            One += '^';
            One += IntegerText(F->exp + f);
        }
        if (!Text.empty()) Text += '*';
        Text += One;
        ++Count;
    }
    fmpz_mpoly_factor_clear(F, S.Ctx);
    return Text;
}

std::string FactoredQText(const TQ& X, const TParameterSpace& S) {
    if (fmpz_mpoly_is_zero(X.Num(), S.Ctx)) return "0";
    flint::TFmpz NumConstant;
    flint::TFmpz DenConstant;
    int NumCount = 0;
    int DenCount = 0;
    const std::string Num = FactorsText(X.Num(), S, NumConstant, NumCount);
    const std::string Den = FactorsText(X.Den(), S, DenConstant, DenCount);
    flint::TFmpq C;
    // The two constants are merged into one fraction in front, so (2*k+4)/(3*k) has the constant
    // 2/3, the numerator factor k+2 and the denominator factor k.
    fmpq_set_fmpz_frac(C, NumConstant, DenConstant);
    std::string Text;
    if (NumCount == 0) {
        Text = TExactFlint::Number(C).Text();
    } else {
        // The constant 1 is not written and -1 becomes a bare sign, so that a product does not
        // begin with "1*" or "-1*".
        if (fmpq_is_one(C)) {
        } else if (const fmpq* Q = C;
                   fmpz_equal_si(fmpq_numref(Q), -1) && fmpz_is_one(fmpq_denref(Q)))
            Text = "-";
        else
            Text = TExactFlint::Number(C).Text() + '*';
        Text += Num;
    }
    if (DenCount == 0) return Text;
    const bool Alone = DenCount == 1 && Den.find_first_of("(*") == std::string::npos;
    return Text + '/' + (Alone ? Den : '(' + Den + ')');
}

// ---------------------------------------------------------------- reading

struct TNoNumber {};

// A recursive descent reader, loosest binding first: Sum, Term, Signed, Power, Primary. FAt moves
// forward past what has been read, with no backtracking. Text that is not a number throws
// TNoNumber, which EntryOfText turns into an empty result; text that is understood but refused
// throws EExactLimit, which passes on to the caller. Blanks are not skipped.
class TParser {
public:
    TParser(std::string_view Text, const TParameterSpace& S) : FText(Text), FS(S) {}

    TQ Whole() {
        TQ V = Sum();
        // Sum stops at the first character it cannot use, so anything left over, such as the
        // bracket in "k)", means the text as a whole is no number.
        if (FAt != FText.size()) throw TNoNumber();
        return V;
    }

private:
    // The '\0' past the end equals no operator, letter or digit, so the reading loops stop there
    // without a bounds check of their own.
    char Peek() const { return FAt < FText.size() ? FText[FAt] : '\0'; }
    bool Take(char C) {
        if (Peek() != C) return false;
        ++FAt;
        return true;
    }

    // Counts the brackets and signs open at the moment; the destructor takes the count back on
    // every way out of the scope, a throw included.
    struct TDeeper {
        explicit TDeeper(int& Depth) : FDepth(Depth) {
            if (++FDepth > MaxExactNesting)
                throw EExactLimit("The number nests more than " + std::to_string(MaxExactNesting) +
                                  " deep");
        }
        ~TDeeper() { --FDepth; }
        TDeeper(const TDeeper&) = delete;
        TDeeper& operator=(const TDeeper&) = delete;
        int& FDepth;
    };

    // Refuses a result past the limits of one entry before it is made.
    static void RequireWithin(long Degree, double Terms) {
        // A caller that has just one of the two bounds at hand passes 0 for the other, which
        // cannot fail.
        if (Degree > MaxParameterTextDegree)
            throw EExactLimit("The entry's degree in its parameters would pass " +
                              std::to_string(MaxParameterTextDegree));
        if (Terms > double(MaxParametricTerms))
            throw EExactLimit("The entry would have more than " +
                              std::to_string(MaxParametricTerms) + " terms");
    }
    // The terms of the products X op Y forms before it reduces.
    double Terms(const TQ& X, const TQ& Y, char Op) const {
        // Bounds the work by term counts alone, before any multiplication: (a+1)/b + 1/c counts
        // 2*1 + 1*1 + 1*1 = 4.
        const auto L = [&](const fmpz_mpoly_struct* P) {
            return double(fmpz_mpoly_length(P, FS.Ctx));
        };
        switch (Op) {
        case '*':
            return L(X.Num()) * L(Y.Num()) + L(X.Den()) * L(Y.Den());
        case '/':
            return L(X.Num()) * L(Y.Den()) + L(X.Den()) * L(Y.Num());
        default: // + and -
            return L(X.Num()) * L(Y.Den()) + L(X.Den()) * L(Y.Num()) + L(X.Den()) * L(Y.Den());
        }
    }
    // The longest coefficient of an entry: one whose digits, written out,
    // the reader takes (MaxExactTextDigits), so that every entry's text
    // reads back. Checked on a result, whose operands were within it.
    static constexpr long MaxBits = long(double(MaxExactTextDigits) * 3.3219);
    // fmpz_mpoly_max_bits returns the bit count negated when some coefficient is negative, hence
    // the absolute value.
    static void RequireBitsWithin(const TQ& X) {
        if (std::labs(fmpz_mpoly_max_bits(X.Num())) > MaxBits ||
            std::labs(fmpz_mpoly_max_bits(X.Den())) > MaxBits)
            throw EExactLimit("The entry's coefficients would pass " + std::to_string(MaxBits) +
                              " bits");
    }

    TQ Sum() {
        // Folds from left to right, so a-b-c is (a-b)-c.
        TQ V = Term();
        for (;;) {
            const char Op = Peek();
            if (Op != '+' && Op != '-') return V;
            ++FAt;
            const TQ R = Term();
            // Each operand lies within the limits, so the work does; the
            // result's degree is checked, not a bound of it.
            RequireWithin(0, Terms(V, R, Op));
            if (Op == '+')
                fmpz_mpoly_q_add(V, V, R, FS.Ctx);
            else
                fmpz_mpoly_q_sub(V, V, R, FS.Ctx);
            // Checked after the reduction, because terms may cancel: k^2+k-k^2 ends at degree 1.
            RequireWithin(Degree(V, FS), 0);
            RequireBitsWithin(V);
        }
    }

    TQ Term() {
        TQ V = Signed();
        for (;;) {
            const char Op = Peek();
            // A letter or bracket straight after a factor is a product, with the same rank as a
            // written "*" or "/". So 1/2k is (1/2)*k, and 2k^2 is 2*(k^2) because Signed reads the
            // power first.
            const bool Implicit = Op == '(' || IsParameterLetter(Op);
            if (Op != '*' && Op != '/' && !Implicit) return V;
            if (!Implicit) ++FAt;
            const TQ R = Signed();
            RequireWithin(0, Terms(V, R, Op == '/' ? '/' : '*'));
            if (Op == '/') {
                // Tests for the zero function, as in 1/(k-k). A divisor such as k is accepted,
                // although it vanishes at k = 0.
                if (fmpz_mpoly_q_is_zero(R, FS.Ctx)) throw TNoNumber();
                fmpz_mpoly_q_div(V, V, R, FS.Ctx);
            } else {
                fmpz_mpoly_q_mul(V, V, R, FS.Ctx);
            }
            RequireWithin(Degree(V, FS), 0);
            RequireBitsWithin(V);
        }
    }

    TQ Signed() {
        const char Op = Peek();
        if (Op != '+' && Op != '-') return Power();
        ++FAt;
        const TDeeper Deeper(FDepth);
        // Calls itself for a run of signs and ends in Power, so the sign applies to the finished
        // power: -k^2 is -(k^2).
        TQ V = Signed();
        if (Op == '-') fmpz_mpoly_q_neg(V, V, FS.Ctx);
        return V;
    }

    TQ Power() {
        TQ Base = Primary();
        // Remembered before the "^" is taken, so that the messages can quote the exponent as it
        // was written, with its "^".
        const std::size_t Start = FAt;
        if (!Take('^')) return Base;
        // Read by Signed, which allows k^-1 and makes powers group from the right: 2^3^2 is 2^9 =
        // 512.
        const TQ Exponent = Signed();
        const std::string Written(FText.substr(Start, FAt - Start));
        // The exponent may be any expression whose value is a whole constant, such as (1+1); one
        // with a parameter or a fraction is refused here.
        if (!fmpz_mpoly_is_one(Exponent.Den(), FS.Ctx) ||
            !fmpz_mpoly_is_fmpz(Exponent.Num(), FS.Ctx))
            throw EExactLimit("'" + Written + "': only whole powers are taken with parameters");
        flint::TFmpz N;
        fmpz_mpoly_get_fmpz(N, Exponent.Num(), FS.Ctx);
        // A negative power of 0 would divide by 0.
        if (fmpz_mpoly_q_is_zero(Base, FS.Ctx) && fmpz_sgn(N) < 0) throw TNoNumber();
        const long Deg = Degree(Base, FS);
        const long Bits =
            std::labs(fmpz_mpoly_max_bits(Base.Num())) + std::labs(fmpz_mpoly_max_bits(Base.Den()));
        // The size test must come first: it keeps |N| below 2^20, so that fmpz_get_si returns the
        // true value and the two products after it stay small. Degree and bits grow in proportion
        // to the exponent: k^3 to the 5th has degree 15.
        if (fmpz_bits(N) > 20 || Deg * std::labs(fmpz_get_si(N)) > MaxParameterTextDegree ||
            Bits * std::labs(fmpz_get_si(N)) > MaxBits)
            throw EExactLimit("The power " + Written + " is past the limit of degree " +
                              std::to_string(MaxParameterTextDegree) + " for an entry");
        const long E = fmpz_get_si(N);
        // The |E|-th power of a polynomial of n terms has at most as many as
        // there are ways to pick |E| of them, (n - 1 + |E|) over |E|, and no
        // more than the monomials of its degree.
        const auto Picks = [&](const fmpz_mpoly_struct* P) {
            // The binomial written as a count of monomials in n - 1 variables: for (k+1)^3, n = 2
            // gives 4 terms, which with 1 for the denominator makes 5. The other bound is 2*4 = 8,
            // doubled because numerator and denominator are both counted, and the smaller one is
            // used.
            return MostMonomials(double(std::labs(E)), fmpz_mpoly_length(P, FS.Ctx) - 1);
        };
        RequireWithin(0, std::min(Picks(Base.Num()) + Picks(Base.Den()),
                                  2 * MostMonomials(double(Deg * std::labs(E)), FS.Vars())));
        TQ V(FS);
        // Powers of coprime polynomials are coprime, so the two halves can be raised apart with no
        // gcd afterwards. A negative exponent uses its absolute value and inverts the result
        // below.
        fmpz_mpoly_pow_ui(V.Num(), Base.Num(), ulong(std::labs(E)), FS.Ctx);
        fmpz_mpoly_pow_ui(V.Den(), Base.Den(), ulong(std::labs(E)), FS.Ctx);
        if (E < 0) fmpz_mpoly_q_inv(V, V, FS.Ctx);
        // The estimate above leaves out how products of several terms add up in one coefficient,
        // so the result itself is measured too.
        RequireBitsWithin(V);
        return V;
    }

    TQ Primary() {
        if (Take('(')) {
            const TDeeper Deeper(FDepth);
            TQ V = Sum();
            if (!Take(')')) throw TNoNumber();
            return V;
        }
        const char C = Peek();
        // Refused with a message of its own, since both are valid in entries without parameters
        // but have no place in a polynomial with rational coefficients.
        if (C == 'i' || FText.substr(FAt, 4) == "sqrt")
            throw EExactLimit("Entries with parameters take rational coefficients only, not "
                              "i or sqrt");
        TQ V(FS);
        if (IsParameterLetter(C)) {
            ++FAt;
            // Two letters side by side ("kk") are a product written short;
            // more ("hello") are a word.
            const char Next = Peek();
            const char Third = FAt + 1 < FText.size() ? FText[FAt + 1] : '\0';
            // Looks two characters past the letter. For "abc" both are letters, so it is a word
            // and no number; for "ab" the second is missing, so the message below suggests a*b.
            if (Next >= 'a' && Next <= 'z' && Third >= 'a' && Third <= 'z') throw TNoNumber();
            if (IsParameterLetter(Next) || Next == 'i' || Next == 'e')
                throw EExactLimit("'" + std::string(FText.substr(FAt - 1, 2)) +
                                  "': parameters are one letter each; write a product with * (" +
                                  std::string(1, C) + '*' + std::string(1, Peek()) + ")");
            // The letter's position in Names is its variable. OfTexts collects the names from the
            // same texts that are parsed, so the letter is found.
            fmpz_mpoly_gen(V.Num(), slong(FS.Names.find(C)), FS.Ctx);
            return V;
        }
        if (!((C >= '0' && C <= '9') || C == '.')) throw TNoNumber();
        const detail::TDecimalScan S = detail::ScanDecimal(FText.substr(FAt), {});
        if (S.Length == 0) throw TNoNumber();
        FAt += S.Length;
        // The decimal is taken as an exact fraction, without rounding: 0.5k is k/2.
        fmpz_mpoly_q_set_fmpq(V, TExactFlint::Rational(detail::DecimalValue(S)), FS.Ctx);
        return V;
    }

    std::string_view FText;
    const TParameterSpace& FS;
    std::size_t FAt = 0;
    int FDepth = 0;
};

std::optional<TQ> EntryOfText(std::string_view Text, const TParameterSpace& S) {
    // Checked before parsing, so the length bounds all the work that follows.
    if (Text.size() > MaxExactExpressionChars)
        throw EExactLimit("The number is longer than " + std::to_string(MaxExactExpressionChars) +
                          " characters");
    try {
        TParser Parser(Text, S);
        // An empty optional means the text is no number. EExactLimit is not caught here, so a
        // refused entry keeps its own message.
        return Parser.Whole();
    } catch (const TNoNumber&) {
        return std::nullopt;
    }
}

} // namespace

// ---------------------------------------------------------------- values

struct TRationalFunction::TImpl {
    // Space is declared before Value: Value is built from it, and being destroyed first still
    // finds the context alive. The value starts as 0.
    explicit TImpl(TSpace S) : Space(std::move(S)), Value(*Space) {}
    TSpace Space;
    TQ Value;
};

struct TParametricMatrix::TImpl {
    // Every entry starts as 0, which Transposed, the product and Reduced build on. Entries stands
    // after Space for the same reason of lifetime as in TRationalFunction::TImpl.
    TImpl(TSpace S, int RowCount, int ColCount)
        : Space(std::move(S)), Rows(RowCount), Cols(ColCount),
          Entries(std::size_t(Rows) * std::size_t(Cols), TQ(*Space)) {}
    TQ& At(int r, int c) { return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)]; }
    const TQ& At(int r, int c) const {
        return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    TSpace Space;
    int Rows;
    int Cols;
    std::vector<TQ> Entries;
};

bool HasParameters(std::string_view Text) {
    return !ParameterNames(Text).empty();
}

std::string ParameterNames(std::string_view Text) {
    std::string Names;
    for (std::size_t k = 0; k < Text.size(); ++k) {
        // The letters of "sqrt" are not parameters; adding 3 here and 1 in the loop steps over all
        // four. So "b*sqrt(2)+a" gives "ab".
        if (Text.substr(k, 4) == "sqrt") {
            k += 3;
            continue;
        }
        const char C = Text[k];
        if (IsParameterLetter(C) && Names.find(C) == std::string::npos) Names += C;
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

TRationalFunction::TRationalFunction(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

std::string TRationalFunction::Text() const {
    return QText(F->Value, *F->Space);
}
std::string TRationalFunction::FactoredText() const {
    return FactoredQText(F->Value, *F->Space);
}
bool TRationalFunction::IsZero() const {
    return fmpz_mpoly_q_is_zero(F->Value, F->Space->Ctx);
}

TParametricMatrix::TParametricMatrix(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

// Texts runs row by row. A failure in any entry throws, so no half-filled matrix gets out.
TParametricMatrix TParametricMatrix::OfTexts(int Rows, int Cols,
                                             const std::vector<std::string>& Texts) {
    TESSARIN_ASSERT(Texts.size() == std::size_t(Rows) * std::size_t(Cols));
    // All entries share one space with the union of their letters, sorted and without repeats, so
    // a given letter is the same variable throughout the matrix: "k+1" and "a*k" give the names
    // "ak". The names must be complete before the first entry is parsed.
    std::string Names;
    for (const std::string& Text : Texts)
        Names += ParameterNames(Text);
    std::sort(Names.begin(), Names.end());
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    if (Names.size() > std::size_t(MaxParameters))
        throw EExactLimit("The matrix has " + std::to_string(Names.size()) +
                          " parameters; at most " + std::to_string(MaxParameters) + " are taken");
    auto Impl = std::make_shared<TImpl>(std::make_shared<const TParameterSpace>(Names), Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const std::string& Text = Texts[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
            std::optional<TQ> X = EntryOfText(Text, *Impl->Space);
            if (!X) throw EError("'" + Text + "' is not a number");
            Impl->At(r, c) = std::move(*X);
        }
    return TParametricMatrix(std::move(Impl));
}

int TParametricMatrix::Rows() const {
    return F->Rows;
}
int TParametricMatrix::Cols() const {
    return F->Cols;
}
// The reference points into the shared space, so it stays valid as long as some value of that
// space does.
const std::string& TParametricMatrix::Parameters() const {
    return F->Space->Names;
}
std::string TParametricMatrix::Text(int Row, int Col) const {
    return QText(F->At(Row, Col), *F->Space);
}
bool TParametricMatrix::IsZero(int Row, int Col) const {
    return fmpz_mpoly_q_is_zero(F->At(Row, Col), F->Space->Ctx);
}

TParametricMatrix TParametricMatrix::Transposed() const {
    auto Impl = std::make_shared<TImpl>(F->Space, F->Cols, F->Rows);
    for (int r = 0; r < F->Rows; ++r)
        for (int c = 0; c < F->Cols; ++c)
            Impl->At(c, r) = F->At(r, c);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::operator-() const {
    // Copies the entries but shares the space; the copy is then negated in place and this matrix
    // keeps its values.
    auto Impl = std::make_shared<TImpl>(*F);
    for (TQ& X : Impl->Entries)
        fmpz_mpoly_q_neg(X, X, F->Space->Ctx);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::Block(int Row, int Col, int Rows, int Cols) const {
    // An empty block is allowed, and the size may reach exactly to the last row or column. Inverse
    // uses this to cut out its right half.
    TESSARIN_ASSERT(Row >= 0 && Col >= 0 && Row + Rows <= F->Rows && Col + Cols <= F->Cols);
    auto Impl = std::make_shared<TImpl>(F->Space, Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            Impl->At(r, c) = F->At(Row + r, Col + c);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::Beside(const TParametricMatrix& A,
                                            const TParametricMatrix& B) {
    // Equal names are enough; the spaces may be two objects. Contexts with the same number of
    // variables and the same ordering lay out polynomials alike, so B's entries can be copied
    // under A's context.
    TESSARIN_ASSERT(A.Parameters() == B.Parameters() && A.Rows() == B.Rows());
    auto Impl = std::make_shared<TImpl>(A.F->Space, A.Rows(), A.Cols() + B.Cols());
    for (int r = 0; r < A.Rows(); ++r) {
        for (int c = 0; c < A.Cols(); ++c)
            Impl->At(r, c) = A.F->At(r, c);
        for (int c = 0; c < B.Cols(); ++c)
            Impl->At(r, A.Cols() + c) = B.F->At(r, c);
    }
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix operator*(const TParametricMatrix& A, const TParametricMatrix& B) {
    // As in Beside, equal names make the two contexts interchangeable, and A's serves for both
    // operands.
    TESSARIN_ASSERT(A.Parameters() == B.Parameters());
    if (A.Cols() != B.Rows()) throw EMatrixError("Matrices must be conformable for multiplication");
    const TParameterSpace& S = *A.F->Space;
    long MostDegree = 0;
    for (const TQ& X : A.F->Entries)
        MostDegree = std::max(MostDegree, Degree(X, S));
    long MostB = 0;
    for (const TQ& X : B.F->Entries)
        MostB = std::max(MostB, Degree(X, S));
    // An entry sums A.Cols() products, each of degree up to MostDegree + MostB, and bringing them
    // to one denominator can add those degrees up. With degrees 1 and 2 and 3 columns the bound is
    // (1+2)*3 = 9. It is checked before any product is formed.
    if ((MostDegree + MostB) * std::max(1, A.Cols()) > MaxParametricDegree)
        throw EExactLimit("The product's degree in the parameters could pass " +
                          std::to_string(MaxParametricDegree));
    auto Impl = std::make_shared<TParametricMatrix::TImpl>(A.F->Space, A.Rows(), B.Cols());
    TQ Term(S);
    for (int r = 0; r < A.Rows(); ++r)
        for (int c = 0; c < B.Cols(); ++c)
            for (int k = 0; k < A.Cols(); ++k) {
                fmpz_mpoly_q_mul(Term, A.F->At(r, k), B.F->At(k, c), S.Ctx);
                // The result's entries start at 0 and collect the sum in place; with no inner
                // dimension they stay 0.
                fmpz_mpoly_q_add(Impl->At(r, c), Impl->At(r, c), Term, S.Ctx);
            }
    return TParametricMatrix(std::move(Impl));
}

// ---------------------------------------------------------------- elimination

namespace {

// A matrix of polynomials: each row of a matrix of rational functions times
// the least common multiple of its denominators, which changes neither its
// rank nor its row echelon form, and its determinant by their product.
struct TPolyRows {
    TPolyRows(const TParameterSpace& S, int RowCount, int ColCount)
        : Space(&S), Rows(RowCount), Cols(ColCount),
          Entries(std::size_t(Rows) * std::size_t(Cols), TPoly(S)), Scale(S) {
        // Starts at 1 because Cleared multiplies each row's factor into it.
        fmpz_mpoly_one(Scale, S.Ctx);
    }
    TPoly& At(int r, int c) { return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)]; }
    const TPoly& At(int r, int c) const {
        return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    const TParameterSpace* Space;
    int Rows;
    int Cols;
    std::vector<TPoly> Entries;
    TPoly Scale; // the product of the rows' multipliers
};

// The rank and the echelon form can be read from the rows as they are; a determinant must still be
// divided by Scale.
TPolyRows Cleared(const TParametricMatrix::TImpl& M) {
    const TParameterSpace& S = *M.Space;
    TPolyRows P(S, M.Rows, M.Cols);
    TPoly L(S);
    TPoly G(S);
    TPoly Q(S);
    for (int r = 0; r < M.Rows; ++r) {
        fmpz_mpoly_one(L, S.Ctx);
        for (int c = 0; c < M.Cols; ++c) {
            const TQ& X = M.At(r, c);
            // Builds the least common multiple one denominator at a time, as L times Den/gcd(L,
            // Den). For 2*k and then k^2: L = 2*k, the gcd is k, and L becomes 2*k^2.
            fmpz_mpoly_gcd(G, L, X.Den(), S.Ctx);
            fmpz_mpoly_divides(Q, X.Den(), G, S.Ctx);
            fmpz_mpoly_mul(L, L, Q, S.Ctx);
        }
        for (int c = 0; c < M.Cols; ++c) {
            const TQ& X = M.At(r, c);
            // L is a multiple of every denominator in the row, so the division is exact. The row
            // [1/(2*k) 1/k^2] becomes [k 2] with L = 2*k^2.
            fmpz_mpoly_divides(Q, L, X.Den(), S.Ctx);
            fmpz_mpoly_mul(P.At(r, c), X.Num(), Q, S.Ctx);
        }
        fmpz_mpoly_mul(P.Scale, P.Scale, L, S.Ctx);
    }
    return P;
}

// Refuses an elimination whose entries could pass the limits. Every entry
// it makes is a minor of P, of degree at most the sum of the rows' largest
// degrees and with at most as many bits as the rows' largest coefficients
// and term counts allow (Hadamard's bound, loosely).
void RequireEliminationWithin(TPolyRows& P) {
    const TParameterSpace& S = *P.Space;
    long Deg = 0;
    long Bits = 0;
    for (int r = 0; r < P.Rows; ++r) {
        long RowDeg = 0;
        long RowBits = 0;
        // Starts at 1, so the logarithm below is defined for a row of zeros or one without
        // columns.
        long RowTerms = 1;
        for (int c = 0; c < P.Cols; ++c) {
            RowDeg = std::max(RowDeg, Degree(P.At(r, c), S));
            RowBits = std::max(RowBits, std::labs(fmpz_mpoly_max_bits(P.At(r, c))));
            RowTerms += fmpz_mpoly_length(P.At(r, c), S.Ctx);
        }
        Deg += RowDeg;
        Bits += RowBits + long(std::log2(double(RowTerms))) + 1;
    }
    if (Deg > MaxParametricDegree)
        throw EExactLimit("The answer's degree in the parameters could reach " +
                          std::to_string(Deg) + ", past the limit of " +
                          std::to_string(MaxParametricDegree));
    if (Bits > MaxExactCostBits)
        throw EExactLimit("The answer's coefficients could reach " + std::to_string(Bits) +
                          " bits, past the limit of " + std::to_string(MaxExactCostBits));
    const double Vars = double(S.Names.size());
    // In one parameter a polynomial has at most Deg + 1 terms, so the degree limit already covers
    // it. From two on, the count can grow far faster than the degree. CharacteristicPolynomial
    // puts x among the names, so it is counted here as well.
    if (Vars >= 2) {
        const double Terms = MostMonomials(double(Deg), long(Vars));
        if (Terms > double(MaxParametricTerms))
            throw EExactLimit("The answer could have about " + std::to_string(long(Terms)) +
                              " terms in its parameters, past the limit of " +
                              std::to_string(MaxParametricTerms));
    }
}

// PivotCols increases strictly, and its size is the rank. Pivots holds each pivot as it was when
// chosen; the last is, up to the sign of the row swaps, a minor of the rank's order.
struct TElimination {
    std::vector<int> PivotCols;
    std::vector<TPoly> Pivots;
    bool Swapped = false; // an odd number of row swaps
};

// Fraction-free elimination (Bareiss) in place: below each pivot only, or
// above it too (Reduced), after which every pivot entry equals the last
// pivot and the rows past the rank are zero. Each division is exact.
TElimination Eliminate(TPolyRows& P, bool Reduced) {
    RequireEliminationWithin(P);
    const fmpz_mpoly_ctx_struct* Ctx = P.Space->Ctx;
    TElimination E;
    // The pivot of the step before, 1 at the start. For [2 1 / k 3] the first pivot is 2 and the
    // lower right entry becomes (3*2 - k*1)/1 = 6-k, which is the second pivot and the
    // determinant.
    TPoly Den(*P.Space);
    fmpz_mpoly_one(Den, Ctx);
    TPoly T(*P.Space);
    int Row = 0;
    for (int c = 0; c < P.Cols && Row < P.Rows; ++c) {
        // The simplest nonzero pivot keeps the entries small.
        int Best = -1;
        for (int r = Row; r < P.Rows; ++r) {
            if (fmpz_mpoly_is_zero(P.At(r, c), Ctx)) continue;
            if (Best < 0 ||
                fmpz_mpoly_length(P.At(r, c), Ctx) < fmpz_mpoly_length(P.At(Best, c), Ctx))
                Best = r;
        }
        // No pivot in this column: Row stays, and the next column is tried for the same row.
        if (Best < 0) continue;
        if (Best != Row) {
            for (int k = 0; k < P.Cols; ++k)
                std::swap(P.At(Best, k), P.At(Row, k));
            E.Swapped = !E.Swapped;
        }
        const TPoly Pivot = P.At(Row, c);
        for (int r = Reduced ? 0 : Row + 1; r < P.Rows; ++r) {
            if (r == Row) continue;
            const TPoly Factor = P.At(r, c);
            // Runs over all columns, also those left of c. In the reduced form an earlier pivot
            // entry equals Den and the pivot row is 0 in its column, so it becomes Den*Pivot/Den =
            // Pivot; that is how the pivot entries stay equal. A row whose Factor is 0 is treated
            // too, since skipping it would leave it at the old scale and the next division might
            // not be exact.
            for (int k = 0; k < P.Cols; ++k) {
                if (k == c) continue;
                fmpz_mpoly_mul(P.At(r, k), P.At(r, k), Pivot, Ctx);
                fmpz_mpoly_mul(T, Factor, P.At(Row, k), Ctx);
                fmpz_mpoly_sub(P.At(r, k), P.At(r, k), T, Ctx);
                // Every quotient is a minor of the starting matrix, so nothing remains. The
                // division stands outside the assertion because it must happen whether or not
                // assertions are checked.
                [[maybe_unused]] const int Exact =
                    fmpz_mpoly_divides(P.At(r, k), P.At(r, k), Den, Ctx);
                TESSARIN_ASSERT(Exact);
            }
            // The loop left this column alone; its entry cancels exactly, so 0 is stored without
            // computing it.
            fmpz_mpoly_zero(P.At(r, c), Ctx);
        }
        // Rows below a pivot row not touched (above, in the unreduced form)
        // keep their scale; the reduced form's earlier pivot rows get it.
        E.PivotCols.push_back(c);
        E.Pivots.push_back(Pivot);
        // The next step divides by this pivot; dividing by any other would break exactness.
        Den = Pivot;
        ++Row;
    }
    return E;
}

// Takes the outcome of Eliminate with Reduced set: all pivot entries equal the last pivot, so one
// division turns them into 1. For [2 1 / k 3] the rows end as [6-k 0 / 0 6-k], which gives the
// identity. Rows past the rank keep the 0 they start with.
TParametricMatrix::TImpl Reduced(const TPolyRows& P, const TElimination& E, const TSpace& S) {
    TParametricMatrix::TImpl M(S, P.Rows, P.Cols);
    if (E.Pivots.empty()) return M;
    const TPoly& Den = E.Pivots.back();
    for (int r = 0; r < int(E.Pivots.size()); ++r)
        for (int c = 0; c < P.Cols; ++c) {
            TQ& X = M.At(r, c);
            fmpz_mpoly_set(X.Num(), P.At(r, c), S->Ctx);
            fmpz_mpoly_set(X.Den(), Den, S->Ctx);
            // Numerator and denominator were written directly and may share factors.
            fmpz_mpoly_q_canonicalise(X, S->Ctx);
        }
    return M;
}

void RequireSquare(const TParametricMatrix& M, const char* What) {
    if (M.Rows() != M.Cols())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

} // namespace

TRationalFunction TParametricMatrix::Determinant() const {
    RequireSquare(*this, "determinant");
    auto Det = std::make_shared<TRationalFunction::TImpl>(F->Space);
    const fmpz_mpoly_ctx_struct* Ctx = F->Space->Ctx;
    if (F->Rows == 0) return TRationalFunction(std::move(Det));
    TPolyRows P = Cleared(*F);
    const TElimination E = Eliminate(P, false);
    // Fewer pivots than rows means the determinant is the zero function, which Det already holds.
    if (int(E.Pivots.size()) < F->Rows) return TRationalFunction(std::move(Det));
    // With full rank the last pivot is the determinant of the cleared rows, up to the sign of the
    // swaps. Dividing by Scale undoes the clearing: [1/k 1 / 0 2] is cleared to [1 k / 0 2] with
    // Scale k, and the result is 2/k.
    fmpz_mpoly_set(Det->Value.Num(), E.Pivots.back(), Ctx);
    if (E.Swapped) fmpz_mpoly_neg(Det->Value.Num(), Det->Value.Num(), Ctx);
    fmpz_mpoly_set(Det->Value.Den(), P.Scale, Ctx);
    fmpz_mpoly_q_canonicalise(Det->Value, Ctx);
    return TRationalFunction(std::move(Det));
}

long TParametricMatrix::Rank() const {
    // The rank over the field of rational functions, so [k] has rank 1 although it is 0 at k = 0.
    // CaseValues covers the values where it may drop.
    TPolyRows P = Cleared(*F);
    return long(Eliminate(P, false).Pivots.size());
}

TParametricMatrix TParametricMatrix::ReducedRowEchelon() const {
    TPolyRows P = Cleared(*F);
    const TElimination E = Eliminate(P, true);
    return TParametricMatrix(std::make_shared<TImpl>(Reduced(P, E, F->Space)));
}

std::optional<TParametricMatrix> TParametricMatrix::Inverse() const {
    RequireSquare(*this, "inverse");
    const int N = F->Rows;
    if (N == 0) return std::nullopt;
    // The matrix with the identity on its right; reducing it turns the left half into the identity
    // and the right half into the inverse.
    TImpl Joined(F->Space, N, 2 * N);
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c)
            Joined.At(r, c) = F->At(r, c);
        fmpz_mpoly_q_one(Joined.At(r, N + r), F->Space->Ctx);
    }
    TPolyRows P = Cleared(Joined);
    const TElimination E = Eliminate(P, true);
    // The identity gives the joined matrix N pivots even when the left half is singular, so their
    // number does not settle it. The pivot columns increase, so the last one being N - 1 means
    // they are exactly 0 to N - 1. The size is tested first to keep the index valid.
    if (int(E.Pivots.size()) < N || E.PivotCols[std::size_t(N) - 1] != N - 1) return std::nullopt;
    return TParametricMatrix(std::make_shared<TImpl>(Reduced(P, E, F->Space))).Block(0, N, N, N);
}

TParametricMatrix TParametricMatrix::Adjoint() const {
    RequireSquare(*this, "adjoint");
    const int N = F->Rows;
    auto Adj = std::make_shared<TImpl>(F->Space, N, N);
    // The one cofactor of a 1 x 1 matrix is an empty determinant, 1, whatever the entry, so [0]
    // gives [1].
    if (N == 1) fmpz_mpoly_q_one(Adj->At(0, 0), F->Space->Ctx);
    if (N <= 1) return TParametricMatrix(std::move(Adj));
    // For an invertible matrix the adjoint is the determinant times the inverse, which takes two
    // eliminations instead of N*N.
    if (const std::optional<TParametricMatrix> Inv = Inverse()) {
        const TRationalFunction Det = Determinant();
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                fmpz_mpoly_q_mul(Adj->At(r, c), Inv->F->At(r, c), Det.F->Value, F->Space->Ctx);
        return TParametricMatrix(std::move(Adj));
    }
    // Singular: each cofactor on its own.
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            // The matrix without row r and column c; mi and mj count the rows and columns kept. N
            // is at least 2 here, so the minor is not empty.
            auto Minor = std::make_shared<TImpl>(F->Space, N - 1, N - 1);
            for (int i = 0, mi = 0; i < N; ++i) {
                if (i == r) continue;
                for (int j = 0, mj = 0; j < N; ++j)
                    if (j != c) Minor->At(mi, mj++) = F->At(i, j);
                ++mi;
            }
            const TRationalFunction D = TParametricMatrix(std::move(Minor)).Determinant();
            // Stored at (c, r), since the adjoint is the transpose of the cofactors, and negated
            // where r + c is odd. A singular matrix can have an adjoint that is not 0: [1 1 / 1 1]
            // gives [1 -1 / -1 1].
            Adj->At(c, r) = D.F->Value;
            if ((r + c) % 2 != 0) fmpz_mpoly_q_neg(Adj->At(c, r), Adj->At(c, r), F->Space->Ctx);
        }
    return TParametricMatrix(std::move(Adj));
}

std::vector<TRationalFunction> TParametricMatrix::CharacteristicPolynomial() const {
    RequireSquare(*this, "the characteristic polynomial");
    const int N = F->Rows;
    const TParameterSpace& S = *F->Space;
    const slong V = slong(S.Names.size());
    // x is one more variable, after the parameters.
    auto WithX = std::make_shared<const TParameterSpace>(S.Names + '?');
    // Says which variable of the new space each old one becomes; parameters keep their index, and
    // x takes index V, after them.
    std::vector<slong> Up(std::size_t(S.Vars()));
    for (slong v = 0; v < S.Vars(); ++v)
        Up[std::size_t(v)] = v;
    TImpl M(WithX, N, N);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            TQ& X = M.At(r, c);
            fmpz_mpoly_compose_fmpz_mpoly_gen(X.Num(), F->At(r, c).Num(), Up.data(), S.Ctx,
                                              WithX->Ctx);
            fmpz_mpoly_compose_fmpz_mpoly_gen(X.Den(), F->At(r, c).Den(), Up.data(), S.Ctx,
                                              WithX->Ctx);
            // Together with x added on the diagonal this makes x I - A. The denominators stay free
            // of x, and so does P.Scale.
            fmpz_mpoly_q_neg(X, X, WithX->Ctx);
            if (r == c) {
                TQ Gen(*WithX);
                fmpz_mpoly_gen(Gen.Num(), V, WithX->Ctx);
                fmpz_mpoly_q_add(X, X, Gen, WithX->Ctx);
            }
        }
    // The -1 stands for x, which has no counterpart in the old space. Nothing is lost by it: the
    // polynomials carried back, a coefficient of a power of x and P.Scale, do not contain x.
    std::vector<slong> Down(std::size_t(WithX->Vars()), -1);
    for (slong v = 0; v < V; ++v)
        Down[std::size_t(v)] = v;
    std::vector<TRationalFunction> Coefficients;
    TPolyRows P = Cleared(M);
    const TElimination E = Eliminate(P, false);
    TPoly Det(*WithX);
    if (N == 0 || int(E.Pivots.size()) == N) {
        // The determinant of an empty matrix is 1, so the list for 0 x 0 is the single coefficient
        // 1.
        if (N == 0)
            fmpz_mpoly_one(Det, WithX->Ctx);
        else
            fmpz_mpoly_set(Det, E.Pivots.back(), WithX->Ctx);
        if (E.Swapped) fmpz_mpoly_neg(Det, Det, WithX->Ctx);
    }
    TPoly C(*WithX);
    const slong XVar = V;
    for (int j = N; j >= 0; --j) {
        const ulong Exp = ulong(j);
        // Takes the part of Det that multiplies x^j, as a polynomial in the parameters, and
        // divides it by P.Scale below. For [1/k] the cleared row is k*x-1 with Scale k, which
        // gives k/k = 1 and -1/k. The highest power comes first, N + 1 coefficients in all.
        fmpz_mpoly_get_coeff_vars_ui(C, Det, &XVar, &Exp, 1, WithX->Ctx);
        auto Coefficient = std::make_shared<TRationalFunction::TImpl>(F->Space);
        fmpz_mpoly_compose_fmpz_mpoly_gen(Coefficient->Value.Num(), C, Down.data(), WithX->Ctx,
                                          S.Ctx);
        fmpz_mpoly_compose_fmpz_mpoly_gen(Coefficient->Value.Den(), P.Scale, Down.data(),
                                          WithX->Ctx, S.Ctx);
        fmpz_mpoly_q_canonicalise(Coefficient->Value, S.Ctx);
        Coefficients.emplace_back(std::move(Coefficient));
    }
    return Coefficients;
}

// ---------------------------------------------------------------- cases

namespace {

// The distinct irreducible factors of P (one parameter) of degree 1 and up.
void AddFactors(const fmpz_mpoly_struct* P, const TParameterSpace& S,
                std::vector<fmpz_poly_struct>& Factors) {
    // A constant has no roots, so it adds no case. For the rest, variable 0 is the single
    // parameter.
    if (fmpz_mpoly_is_fmpz(P, S.Ctx)) return;
    fmpz_poly_t U;
    fmpz_poly_init(U);
    fmpz_mpoly_get_fmpz_poly(U, P, 0, S.Ctx);
    fmpz_poly_factor_t Fac;
    fmpz_poly_factor_init(Fac);
    fmpz_poly_factor(Fac, U);
    for (slong f = 0; f < Fac->num; ++f) {
        fmpz_poly_struct* One = Fac->p + f;
        if (fmpz_poly_degree(One) < 1) continue;
        // Gives every factor a positive leading coefficient, so that k-1 and 1-k, which have the
        // same root, compare equal in the search below.
        if (fmpz_sgn(fmpz_poly_lead(One)) < 0) fmpz_poly_neg(One, One);
        const bool Known =
            std::any_of(Factors.begin(), Factors.end(),
                        [&](const fmpz_poly_struct& K) { return fmpz_poly_equal(&K, One) != 0; });
        if (Known) continue;
        Factors.emplace_back();
        // The list holds plain FLINT structs, so whoever owns it must clear each one; CaseValues
        // does so through TClear.
        fmpz_poly_init(&Factors.back());
        fmpz_poly_set(&Factors.back(), One);
    }
    fmpz_poly_factor_clear(Fac);
    fmpz_poly_clear(U);
}

// The roots of factors, sorted: real ones increasing, then the others by
// real and imaginary part.
std::vector<TExactNumber> RootsOf(std::vector<fmpz_poly_struct>& Factors) {
    // Distinct irreducible polynomials share no root, so the list has no repeats as long as the
    // factors come from AddFactors.
    std::vector<calcium::TQqbar> Roots;
    for (fmpz_poly_struct& P : Factors) {
        const slong D = fmpz_poly_degree(&P);
        qqbar_ptr R = _qqbar_vec_init(D);
        // The flag tells Calcium not to factor P again, so it must really be irreducible. Then it
        // has D distinct roots, as many as R has room for.
        qqbar_roots_fmpz_poly(R, &P, QQBAR_ROOTS_IRREDUCIBLE);
        for (slong k = 0; k < D; ++k) {
            Roots.emplace_back();
            qqbar_set(Roots.back(), R + k);
        }
        _qqbar_vec_clear(R, D);
    }
    std::sort(Roots.begin(), Roots.end(), [](const calcium::TQqbar& A, const calcium::TQqbar& B) {
        // For the factors k^2+1 and k-2 the order is 2, -i, i: the real root first, then equal
        // real parts settled by the imaginary part.
        const bool RealA = qqbar_is_real(A);
        const bool RealB = qqbar_is_real(B);
        if (RealA != RealB) return RealA;
        if (const int Re = qqbar_cmp_re(A, B); Re != 0) return Re < 0;
        return qqbar_cmp_im(A, B) < 0;
    });
    std::vector<TExactNumber> Values;
    Values.reserve(Roots.size());
    for (const calcium::TQqbar& R : Roots)
        Values.push_back(NumberOfAlgebraic(R));
    return Values;
}

} // namespace

std::vector<TExactNumber> TParametricMatrix::CaseValues(const std::vector<TParametricMatrix>& Ms) {
    std::vector<fmpz_poly_struct> Factors;
    // Frees the factors on every way out, including the throws below; it is declared before the
    // first factor is added.
    struct TClear {
        std::vector<fmpz_poly_struct>& F;
        ~TClear() {
            for (fmpz_poly_struct& P : F)
                fmpz_poly_clear(&P);
        }
    } Clear{Factors};
    for (const TParametricMatrix& M : Ms) {
        // A root is a value for one parameter, so each matrix must have exactly one.
        TESSARIN_ASSERT(M.F->Space->Names.size() == 1);
        const TParameterSpace& S = *M.F->Space;
        for (const TQ& X : M.F->Entries)
            AddFactors(X.Den(), S, Factors);
        // The last pivot is a minor of the rank's order: where it is not 0
        // the rank is the generic one, and the reduced form, whose entries
        // are polynomials divided by it, is defined.
        TPolyRows P = Cleared(*M.F);
        // For [k 1 / 1 k] the last pivot is k^2-1, so the cases are -1 and 1; the first pivot k is
        // no case, since at k = 0 the rank is still 2. The values are candidates: at one of them
        // the rank may still be the generic one.
        const TElimination E = Eliminate(P, false);
        if (!E.Pivots.empty()) AddFactors(E.Pivots.back(), S, Factors);
    }
    // About the number of field operations an elimination takes, for the largest of the matrices.
    double Size = 0;
    for (const TParametricMatrix& M : Ms)
        Size = std::max(Size, double(M.Rows()) * M.Cols() * std::min(M.Rows(), M.Cols()));
    for (const fmpz_poly_struct& P : Factors) {
        const slong D = fmpz_poly_degree(&P);
        // Arithmetic in a field of degree D is charged as D*D. A factor of degree 1 has a rational
        // root and is exempt from the work limit. The check comes before the roots are computed.
        if (D > MaxCaseValueDegree || (D > 1 && Size * double(D * D) > MaxCaseWork))
            throw EExactLimit("The exceptional values are roots of a polynomial of degree " +
                              std::to_string(D) +
                              ", too many for a case analysis of a matrix this size");
    }
    return RootsOf(Factors);
}

namespace {

// The field Q(Value) as Antic's number field of Value's minimal polynomial,
// where the matrix at Value is computed: arithmetic there costs about as
// much as on polynomials of that degree, whatever the entries' own minimal
// polynomials would be.
class TValueField {
public:
    explicit TValueField(const TExactNumber& Value) {
        // The order matters: the polynomial is taken from FValue, and the field is built from the
        // polynomial. A rational value gives a field of degree 1.
        AlgebraicOf(FValue, Value);
        fmpq_poly_init(FPoly);
        fmpq_poly_set_fmpz_poly(FPoly, QQBAR_POLY(static_cast<qqbar_struct*>(FValue)));
        nf_init(FNf, FPoly);
    }
    ~TValueField() {
        nf_clear(FNf);
        fmpq_poly_clear(FPoly);
    }
    TValueField(const TValueField&) = delete;
    TValueField& operator=(const TValueField&) = delete;

    const nf_struct* Nf() const { return FNf; }

    // P (one parameter) at the value.
    void Evaluate(nf_elem_struct* Result, const fmpz_mpoly_struct* P,
                  const TParameterSpace& S) const {
        fmpz_poly_t U;
        fmpz_poly_init(U);
        fmpz_mpoly_get_fmpz_poly(U, P, 0, S.Ctx);
        fmpq_poly_t Q;
        fmpq_poly_init(Q);
        fmpq_poly_set_fmpz_poly(Q, U);
        // The value is a root of FPoly, so the remainder has the same value there and a degree
        // below the field's. At sqrt(2), FPoly is k^2-2, and k^3 becomes 2*k.
        fmpq_poly_rem(Q, Q, FPoly);
        nf_elem_set_fmpq_poly(Result, Q, FNf);
        fmpq_poly_clear(Q);
        fmpz_poly_clear(U);
    }

    // X at the value into Result; false where its denominator vanishes.
    bool Evaluate(nf_elem_struct* Result, const TQ& X, const TParameterSpace& S) const {
        nf_elem_t Den;
        nf_elem_init(Den, FNf);
        Evaluate(Den, X.Den(), S);
        // The zero test is exact. Numerator and denominator are coprime, so a denominator that
        // vanishes is a true pole: (k^2-1)/(k-1) is stored as k+1 and is defined at 1. Where this
        // fails, Result is left untouched.
        const bool Defined = !nf_elem_is_zero(Den, FNf);
        if (Defined) {
            Evaluate(Result, X.Num(), S);
            nf_elem_div(Result, Result, Den, FNf);
        }
        nf_elem_clear(Den, FNf);
        return Defined;
    }

    TExactNumber Number(const nf_elem_struct* X) const {
        fmpq_poly_t P;
        fmpq_poly_init(P);
        nf_elem_get_fmpq_poly(P, X, FNf);
        calcium::TQqbar V;
        // Field elements are polynomials in the generator and look the same for sqrt(2) and
        // -sqrt(2); putting in FValue here is what picks the root that was asked for.
        qqbar_evaluate_fmpq_poly(V, P, FValue);
        fmpq_poly_clear(P);
        RequireWithinLimits(V);
        return NumberOfAlgebraic(V);
    }

private:
    calcium::TQqbar FValue;
    fmpq_poly_t FPoly;
    nf_t FNf;
};

// Rows x Cols elements of a field, freed with it.
class TFieldRows {
public:
    // Holds a share of the field, because clearing the elements needs it; the destructor runs
    // before the members go, so the field is still there.
    TFieldRows(std::shared_ptr<const TValueField> Field, int RowCount, int ColCount)
        : FField(std::move(Field)), Rows(RowCount), Cols(ColCount),
          FEntries(std::size_t(RowCount) * std::size_t(ColCount)) {
        for (nf_elem_struct& X : FEntries)
            nf_elem_init(&X, FField->Nf());
    }
    ~TFieldRows() {
        for (nf_elem_struct& X : FEntries)
            nf_elem_clear(&X, FField->Nf());
    }
    TFieldRows(const TFieldRows&) = delete;
    TFieldRows& operator=(const TFieldRows&) = delete;
    nf_elem_struct* At(int r, int c) {
        return &FEntries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    const TValueField& Field() const { return *FField; }

private:
    std::shared_ptr<const TValueField> FField;

public:
    const int Rows;
    const int Cols;

private:
    std::vector<nf_elem_struct> FEntries; // never resized: FLINT points into them
};

// The matrix at the field's value; empty where a denominator vanishes.
std::unique_ptr<TFieldRows> RowsAt(const TParametricMatrix::TImpl& M,
                                   std::shared_ptr<const TValueField> Field) {
    // With no parameter the entries are constants, so any value gives the same matrix.
    TESSARIN_ASSERT(M.Space->Names.size() <= 1);
    // Owned from the start, so the early return at an undefined entry frees the elements already
    // made.
    auto Rows = std::make_unique<TFieldRows>(std::move(Field), M.Rows, M.Cols);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            if (!Rows->Field().Evaluate(Rows->At(r, c), M.At(r, c), *M.Space)) return nullptr;
    return Rows;
}

} // namespace

std::optional<TExactMatrix> TParametricMatrix::At(const TExactNumber& Value) const {
    const std::unique_ptr<TFieldRows> Rows = RowsAt(*F, std::make_shared<const TValueField>(Value));
    if (!Rows) return std::nullopt;
    TExactMatrix M = TExactMatrix::Zero(F->Rows, F->Cols);
    for (int r = 0; r < F->Rows; ++r)
        for (int c = 0; c < F->Cols; ++c)
            if (!nf_elem_is_zero(Rows->At(r, c), Rows->Field().Nf()))
                M.Set(r, c, Rows->Field().Number(Rows->At(r, c)));
    return M;
}

bool TParametricMatrix::IsDefinedAt(const TExactNumber& Value) const {
    // Evaluates the entries in the field but converts none of them to a number, so it costs less
    // than At.
    return RowsAt(*F, std::make_shared<const TValueField>(Value)) != nullptr;
}

struct TEchelonAt::TImpl {
    // The echelon form stays in the field; TEchelonAt converts an entry to a number when At asks
    // for it, and IsZero needs no conversion.
    std::unique_ptr<TFieldRows> Rows;
};

TEchelonAt::TEchelonAt(std::shared_ptr<TImpl> Impl, std::vector<int> Pivots)
    : PivotCols(std::move(Pivots)), F(std::move(Impl)) {}

int TEchelonAt::Rows() const {
    return F->Rows->Rows;
}
int TEchelonAt::Cols() const {
    return F->Rows->Cols;
}

bool TEchelonAt::IsZero(int Row, int Col) const {
    return nf_elem_is_zero(F->Rows->At(Row, Col), F->Rows->Field().Nf());
}

TExactNumber TEchelonAt::At(int Row, int Col) const {
    return F->Rows->Field().Number(F->Rows->At(Row, Col));
}

std::optional<TEchelonAt> TParametricMatrix::ReducedRowEchelonAt(const TExactNumber& Value) const {
    auto Impl = std::make_shared<TEchelonAt::TImpl>();
    // The value is put in before the elimination, not into the generic form. For [k 1] the generic
    // form [1 1/k] has no value at k = 0, while here the row is [0 1] with its pivot in column 1.
    Impl->Rows = RowsAt(*F, std::make_shared<const TValueField>(Value));
    if (!Impl->Rows) return std::nullopt;
    TFieldRows& M = *Impl->Rows;
    const nf_struct* Nf = M.Field().Nf();
    nf_elem_t T;
    nf_elem_init(T, Nf);
    std::vector<int> Pivots;
    int Row = 0;
    for (int c = 0; c < M.Cols && Row < M.Rows; ++c) {
        int Found = Row;
        // Any nonzero entry will do as pivot: the arithmetic is exact, so there is no rounding to
        // keep small.
        while (Found < M.Rows && nf_elem_is_zero(M.At(Found, c), Nf))
            ++Found;
        if (Found == M.Rows) continue;
        for (int k = 0; k < M.Cols; ++k)
            nf_elem_swap(M.At(Found, k), M.At(Row, k), Nf);
        // The pivot row divided by its pivot, then cleared from every other row.
        for (int k = M.Cols - 1; k >= c; --k)
            nf_elem_div(M.At(Row, k), M.At(Row, k), M.At(Row, c), Nf);
        for (int r = 0; r < M.Rows; ++r) {
            if (r == Row || nf_elem_is_zero(M.At(r, c), Nf)) continue;
            // Downwards again: M.At(r, c) is the multiplier of every step and becomes 0 at k = c,
            // the last one. Columns left of c need no work, as the pivot row is 0 there.
            for (int k = M.Cols - 1; k >= c; --k) {
                nf_elem_mul(T, M.At(r, c), M.At(Row, k), Nf);
                nf_elem_sub(M.At(r, k), M.At(r, k), T, Nf);
            }
        }
        Pivots.push_back(c);
        ++Row;
    }
    nf_elem_clear(T, Nf);
    return TEchelonAt(std::move(Impl), std::move(Pivots));
}

} // namespace tessarin
