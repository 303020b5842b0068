// Entries with parameters as text: read by the one grammar of exact number
// text (ExpressionGrammar.h) in rational functions, and written back.
#include "exact/ParametricImpl.h"

#include "base/Assert.h"
#include "exact/ExactExpression.h"
#include "exact/ExpressionGrammar.h"
#include "exact/Rational.h"

#include <flint/fmpz_mpoly_factor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tessarin {

using detail::EntryOfText;
using detail::FactoredQText;
using detail::IsParameterLetter;
using detail::QText;
using detail::TQ;

namespace detail {

namespace {

// With no buffer given, fmpz_get_str allocates the digits itself, so they are copied and then
// released with flint_free, the match of FLINT's own allocator.
std::string IntegerText(const fmpz* N) {
    char* Chars = fmpz_get_str(nullptr, 10, N);
    std::string Text(Chars);
    flint_free(Chars);
    return Text;
}

// Exponents (2, 1) over the names "ab" give "a^2*b"; all exponents 0 give an empty text, which
// PolyText takes as the sign of a constant term. The loop runs over the names and not over Exps,
// because a space without names still has one variable in its context.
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
    // FLINT writes one exponent per variable of the context, so the buffer is sized by Vars(),
    // which is 1 even where Names is empty.
    std::vector<ulong> Exps(std::size_t(S.Vars()));
    for (slong t = 0; t < Terms; ++t) {
        fmpz_mpoly_get_term_coeff_fmpz(C, P, t, S.Ctx);
        fmpz_mpoly_get_term_exp_ui(Exps.data(), P, t, S.Ctx);
        const std::string Monomial = MonomialText(Exps, S);
        // The sign is written apart from the digits, so that a minus doubles as the joiner between
        // terms and no "+-" arises. For -k^2+4 the first term gives "-", its coefficient becomes 1
        // and is left out, and "k^2" follows; the second gives "+" and "4".
        if (fmpz_sgn(C) < 0)
            Text += '-';
        else if (t > 0)
            Text += '+';
        fmpz_abs(C, C);
        // A coefficient of 1 is dropped only beside a monomial; a constant term 1 has to be
        // written, or its sign would stand alone.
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
    if (fmpz_mpoly_is_fmpz(P, S.Ctx)) return true;
    if (fmpz_mpoly_length(P, S.Ctx) != 1) return false;
    flint::TFmpz C;
    fmpz_mpoly_get_term_coeff_fmpz(C, P, 0, S.Ctx);
    // A coefficient other than 1 makes a product: 1/2*k would read back as (1/2)*k, so 2*k needs
    // parentheses after the "/".
    if (!fmpz_is_one(C)) return false;
    std::vector<ulong> Exps(std::size_t(S.Vars()));
    fmpz_mpoly_get_term_exp_ui(Exps.data(), P, 0, S.Ctx);
    // Two names, as in a*b, are a product as well and fail here.
    return std::count_if(Exps.begin(), Exps.end(), [](ulong E) { return E > 0; }) == 1;
}

// The factors of P, each "(f)" or "f" with its power, joined by "*"; the
// constant into Constant.
std::string FactorsText(const fmpz_mpoly_struct* P, const TParameterSpace& S, fmpz* Constant,
                        int& Count) {
    fmpz_mpoly_factor_t F;
    fmpz_mpoly_factor_init(F, S.Ctx);
    std::string Text;
    Count = 0;
    // The factorization is a plain FLINT struct with no destructor, so it is cleared by hand
    // before the throw as well as at the end.
    if (!fmpz_mpoly_factor(F, P, S.Ctx)) {
        fmpz_mpoly_factor_clear(F, S.Ctx);
        throw EExactLimit("The polynomial could not be factored");
    }
    // The constant is handed back instead of written, so that FactoredQText can merge those of
    // numerator and denominator into one fraction. Count stays 0 when P is nothing but this
    // constant.
    fmpz_set(Constant, F->constant);
    for (slong f = 0; f < F->num; ++f) {
        const fmpz_mpoly_struct* Factor = F->poly + f;
        std::string One = PolyText(Factor, S);
        // A sum is wrapped even at power 1, since it is joined to its neighbours by "*": k+1
        // becomes "(k+1)". A lone name stays bare under its power, as in "k^2".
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

} // namespace

std::string QText(const TQ& X, const TParameterSpace& S) {
    std::string Num = PolyText(X.Num(), S);
    if (fmpz_mpoly_is_one(X.Den(), S.Ctx)) return Num;
    // Only a sum needs parentheses before the "/": 2*k/(k-1) reads back as it is, while k+1/(k-1)
    // would divide the 1 alone.
    const bool NumAlone = fmpz_mpoly_length(X.Num(), S.Ctx) == 1;
    const std::string Den = PolyText(X.Den(), S);
    return (NumAlone ? Num : '(' + Num + ')') + '/' +
           (IsSimpleDivisor(X.Den(), S) ? Den : '(' + Den + ')');
}

std::string FactoredQText(const TQ& X, const TParameterSpace& S) {
    if (fmpz_mpoly_is_zero(X.Num(), S.Ctx)) return "0";
    flint::TFmpz NumConstant;
    flint::TFmpz DenConstant;
    int NumCount = 0;
    int DenCount = 0;
    const std::string Num = FactorsText(X.Num(), S, NumConstant, NumCount);
    const std::string Den = FactorsText(X.Den(), S, DenConstant, DenCount);
    // The two constants become one reduced fraction in front of the factors. For (k+1)/(2*k) they
    // are 1 and 2, so 1/2 is written first, then "*(k+1)", then "/k".
    flint::TFmpq C;
    fmpq_set_fmpz_frac(C, NumConstant, DenConstant);
    std::string Text;
    // With no factors in the numerator the constant is the whole of it and is written even when it
    // is 1. Beside factors, 1 is left out and -1 shrinks to a minus sign.
    if (NumCount == 0) {
        Text = TExactFlint::Number(C).Text();
    } else {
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

namespace {

// Entries in rational functions of the space's parameters, under the
// limits of one entry: the value algebra of ExpressionGrammar.h.
class TParametricText {
public:
    using TValue = TQ;
    static constexpr bool TakesRadicals = false;

    explicit TParametricText(const TParameterSpace& S) : FS(S) {}

    TQ FromDecimal(const detail::TDecimalScan& S) const {
        TQ V(FS);
        fmpz_mpoly_q_set_fmpq(V, TExactFlint::Rational(detail::DecimalValue(S)), FS.Ctx);
        return V;
    }
    static bool IsParameter(char C) { return IsParameterLetter(C); }
    // The generator's index is the letter's place in Names, so C must be one of them; OfTexts
    // ensures this by collecting the names from the same texts first. Writing the numerator alone
    // is enough, as the denominator of a new value is 1.
    TQ Parameter(char C) const {
        TQ V(FS);
        fmpz_mpoly_gen(V.Num(), slong(FS.Names.find(C)), FS.Ctx);
        return V;
    }
    [[noreturn]] static void RefuseRadicals() {
        throw EExactLimit("Entries with parameters take rational coefficients only, not "
                          "i or sqrt");
    }

    void Add(TQ& V, const TQ& R) const { Combine(V, R, '+', fmpz_mpoly_q_add); }
    void Subtract(TQ& V, const TQ& R) const { Combine(V, R, '-', fmpz_mpoly_q_sub); }
    void Multiply(TQ& V, const TQ& R) const { Combine(V, R, '*', fmpz_mpoly_q_mul); }
    void Divide(TQ& V, const TQ& R) const {
        Combine(V, R, '/', [](TQ& X, const TQ& Y, const TQ& D, const fmpz_mpoly_ctx_struct* Ctx) {
            // Only the function that is 0 everywhere is refused: 1/(k-k) is no number, while
            // 1/(k-1) is a valid entry although it has no value at k = 1. TNoNumber, unlike
            // EExactLimit, says that the text has no value at all.
            if (fmpz_mpoly_q_is_zero(D, Ctx)) throw detail::TNoNumber();
            fmpz_mpoly_q_div(X, Y, D, Ctx);
        });
    }
    void Negate(TQ& V) const { fmpz_mpoly_q_neg(V, V, FS.Ctx); }

    TQ Power(const TQ& Base, const TQ& Exponent, std::string_view WrittenText) const {
        const std::string Written(WrittenText);
        // The exponent is itself a rational function, so it must be shown to be an integer
        // constant: k^(1/2) fails on its denominator 2, and k^a on its numerator.
        if (!fmpz_mpoly_is_one(Exponent.Den(), FS.Ctx) ||
            !fmpz_mpoly_is_fmpz(Exponent.Num(), FS.Ctx))
            throw EExactLimit("'" + Written + "': only whole powers are taken with parameters");
        flint::TFmpz N;
        fmpz_mpoly_get_fmpz(N, Exponent.Num(), FS.Ctx);
        if (fmpz_mpoly_q_is_zero(Base, FS.Ctx) && fmpz_sgn(N) < 0) throw detail::TNoNumber();
        // FLINT returns the bit count negated when some coefficient is negative, hence the
        // absolute values.
        const long Deg = Degree(Base, FS);
        const long Bits =
            std::labs(fmpz_mpoly_max_bits(Base.Num())) + std::labs(fmpz_mpoly_max_bits(Base.Den()));
        // The size of N is tested first, so that fmpz_get_si and the products after it see only
        // exponents below 2^20.
        if (fmpz_bits(N) > 20 || Deg * std::labs(fmpz_get_si(N)) > MaxParameterTextDegree ||
            Bits * std::labs(fmpz_get_si(N)) > MaxBits)
            throw EExactLimit("The power " + Written + " is past the limit of degree " +
                              std::to_string(MaxParameterTextDegree) + " for an entry");
        const long E = fmpz_get_si(N);
        // The |E|-th power of a polynomial of n terms has at most as many as
        // there are ways to pick |E| of them, (n - 1 + |E|) over |E|, and no
        // more than the monomials of its degree.
        const auto Picks = [&](const fmpz_mpoly_struct* P) {
            return MostMonomials(double(std::labs(E)), fmpz_mpoly_length(P, FS.Ctx) - 1);
        };
        // For (k+1)^3 the numerator has 2 terms and can give 4, the denominator 1 gives 1, and
        // their sum 5 is below the bound by degree, 2 * 4 = 8. So 5 is what is held against the
        // limit, before any power is computed.
        RequireWithin(0, std::min(Picks(Base.Num()) + Picks(Base.Den()),
                                  2 * MostMonomials(double(Deg * std::labs(E)), FS.Vars())));
        // Numerator and denominator share no factor, so neither do their powers, and V is
        // canonical without a gcd. A negative exponent is taken by its absolute value and inverted
        // at the end.
        TQ V(FS);
        fmpz_mpoly_pow_ui(V.Num(), Base.Num(), ulong(std::labs(E)), FS.Ctx);
        fmpz_mpoly_pow_ui(V.Den(), Base.Den(), ulong(std::labs(E)), FS.Ctx);
        if (E < 0) fmpz_mpoly_q_inv(V, V, FS.Ctx);
        // The estimate above multiplies bit lengths only; adding up like terms can make
        // coefficients longer, so the result is measured too.
        RequireBitsWithin(V);
        return V;
    }

private:
    // Refuses a result past the limits of one entry before it is made.
    static void RequireWithin(long Degree, double Terms) {
        // Callers pass 0 for the side they do not want tested. A value equal to its limit is
        // accepted.
        if (Degree > MaxParameterTextDegree)
            throw EExactLimit("The entry's degree in its parameters would pass " +
                              std::to_string(MaxParameterTextDegree));
        if (Terms > double(MaxParametricTerms))
            throw EExactLimit("The entry would have more than " +
                              std::to_string(MaxParametricTerms) + " terms");
    }
    // The terms of the products X op Y forms before it reduces.
    double Terms(const TQ& X, const TQ& Y, char Op) const {
        const auto L = [&](const fmpz_mpoly_struct* P) {
            return double(fmpz_mpoly_length(P, FS.Ctx));
        };
        // These counts ignore cancellation, so they can exceed the result: 1/(k-1)+1/(k+1) counts
        // 2 + 2 + 4 = 8, while 2*k/(k^2-1) has 3 terms.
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
    static void RequireBitsWithin(const TQ& X) {
        if (std::labs(fmpz_mpoly_max_bits(X.Num())) > MaxBits ||
            std::labs(fmpz_mpoly_max_bits(X.Den())) > MaxBits)
            throw EExactLimit("The entry's coefficients would pass " + std::to_string(MaxBits) +
                              " bits");
    }
    // V op R, refused before the work where its terms could pass the limit.
    // Each operand lies within the limits, so the work does; the result's
    // degree is checked, not a bound of it.
    template <class TOperation>
    void Combine(TQ& V, const TQ& R, char Op, TOperation Operation) const {
        // V is both operand and result, so its terms must be counted before the operation
        // overwrites it. Degree and bits are read afterwards, when common factors are gone:
        // (k^2-1)/(k-1) is judged as k+1, of degree 1.
        RequireWithin(0, Terms(V, R, Op));
        Operation(V, V, R, FS.Ctx);
        RequireWithin(Degree(V, FS), 0);
        RequireBitsWithin(V);
    }

    const TParameterSpace& FS;
};

} // namespace

// The value returned keeps a pointer to S, so S must outlive it.
std::optional<TQ> EntryOfText(std::string_view Text, const TParameterSpace& S) {
    TParametricText Algebra(S);
    return detail::ReadExpression(Text, detail::TDecimalForm{}, Algebra);
}

} // namespace detail

bool HasParameters(std::string_view Text) {
    return !ParameterNames(Text).empty();
}

// This scans letters without parsing, so it also answers for text that is no valid entry. "sqrt"
// is stepped over as a word, or its letters would count as parameters: "sqrt(b)+a" gives "ab". The
// result is sorted and free of duplicates.
std::string ParameterNames(std::string_view Text) {
    std::string Names;
    for (std::size_t k = 0; k < Text.size(); ++k) {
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

std::string TRationalFunction::Text() const {
    return QText(F->Value, *F->Space);
}
// The value is factored anew on each call, and EExactLimit is raised if that fails.
std::string TRationalFunction::FactoredText() const {
    return FactoredQText(F->Value, *F->Space);
}

TParametricMatrix TParametricMatrix::OfTexts(int Rows, int Cols,
                                             const std::vector<std::string>& Texts) {
    TESSARIN_ASSERT(Texts.size() == std::size_t(Rows) * std::size_t(Cols));
    // The names of all entries are gathered before any is read, because the entries must share one
    // space: FLINT cannot combine polynomials of different contexts.
    std::string Names;
    for (const std::string& Text : Texts)
        Names += ParameterNames(Text);
    // unique drops only adjacent duplicates, so the sort has to come first: "ab" and "a" join to
    // "aba", sort to "aab" and end as "ab".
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
            // An empty result means the text is no number or divides by 0; an entry past a limit
            // has already left EntryOfText as EExactLimit.
            if (!X) throw EError("'" + Text + "' is not a number");
            // Move assignment swaps the polynomials and leaves the space pointers alone, which is
            // right only because X was read in the matrix's own space.
            Impl->At(r, c) = std::move(*X);
        }
    return TParametricMatrix(std::move(Impl));
}

std::string TParametricMatrix::Text(int Row, int Col) const {
    return QText(F->At(Row, Col), *F->Space);
}

} // namespace tessarin
