/*
 * Computes exact polynomials of a square matrix with FLINT and turns them into text. The public
 * functions choose the characteristic or the minimal polynomial through one enum and share
 * Compute, which checks the shape, runs FLINT and polls. The coefficient functions then list the
 * result as texts, while the factored ones pass it through a cost limit, an integer factorization,
 * a sort and PolynomialText. PolynomialText works on texts alone and needs no matrix.
 */
#include "analysis/Polynomials.h"

#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

#include <algorithm>
#include <cstdlib>

namespace tessarin {

namespace {

enum class TWhich { Characteristic, Minimal };

// The minimal polynomial as the least common multiple of the minimal
// polynomials of the unit vectors: for e_j, the first power A^k e_j that
// depends on e_j, ..., A^(k-1) e_j gives x^k minus that combination.
void MinimalFromKrylov(fmpq_poly_struct* P, const TAnalysis& A) {
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    const long N = M.Rows();
    // The N + 1 columns hold e_j, A e_j, ..., A^N e_j. That many vectors in N dimensions are
    // dependent, so the first dependent one is always among them.
    flint::TFmpqMat Krylov(N, N + 1), R(N, N + 1), Column(N, 1), Next(N, 1);
    flint::TFmpqPoly Local;
    // The constant 1 is the neutral start for the least common multiple, and it stays the answer
    // for a matrix of order 0.
    fmpq_poly_one(P);
    for (long j = 0; j < N; ++j) {
        A.CheckPoll();
        fmpq_mat_zero(Column);
        fmpq_one(fmpq_mat_entry(Column, j, 0));
        for (long i = 0; i <= N; ++i) {
            for (long r = 0; r < N; ++r)
                fmpq_set(Krylov.At(r, i), fmpq_mat_entry(Column, r, 0));
            fmpq_mat_mul(Next, M, Column);
            fmpq_mat_swap(Next, Column);
        }
        // Once A^K e_j depends on the earlier powers, every later one does too, so the rank K is
        // also the index of the first dependent column. That column of R holds its coordinates on
        // columns 0 to K - 1. For A = [2 0 / 0 3] and j = 0 the columns are (1, 0), (2, 0), (4,
        // 0): K is 1, R(0, 1) is 2 and Local is x - 2.
        const long K = fmpq_mat_rref(R, Krylov); // the pivots are 0, ..., K - 1
        fmpq_poly_zero(Local);
        fmpq_poly_set_coeff_si(Local, K, 1);
        flint::TFmpq C;
        for (long i = 0; i < K; ++i) {
            fmpq_neg(C, R.At(i, K));
            fmpq_poly_set_coeff_fmpq(Local, i, C);
        }
        // A polynomial in A that sends every e_j to zero is the zero matrix, so the multiple over
        // all j is the minimal polynomial.
        fmpq_poly_lcm(P, P, Local);
    }
}

void Compute(flint::TFmpqPoly& P, TAnalysis& A, TWhich Which) {
    RequireSquare(A.Cols(), A.Rows(),
                  Which == TWhich::Characteristic ? "characteristic polynomial"
                                                  : "minimal polynomial");
    if (Which == TWhich::Characteristic) {
        fmpq_mat_charpoly(P, TExactFlint::Rational(A.Value()));
    } else {
        fmpq_mat_minpoly(P, TExactFlint::Rational(A.Value()));
        // FLINT 2.9 answers 1 for a zero matrix of order 2 or more, and 0
        // when its bound on the coefficients overflows a double (entries
        // beyond about 1E300): neither has degree 1 or more.
        if (fmpq_poly_degree(P) < 1) MinimalFromKrylov(P, A);
    }
    // A FLINT call does not run the poll, so a stop requested during it is raised here, before the
    // result is used.
    A.CheckPoll();
}

std::vector<std::string> CoefficientTexts(const fmpq_poly_struct* P) {
    std::vector<std::string> Texts;
    flint::TFmpq C;
    // A zero polynomial has degree -1 and gives an empty list. Zero coefficients in between are
    // kept, because the position in the list gives the power.
    for (slong k = fmpq_poly_degree(P); k >= 0; --k) {
        fmpq_poly_get_coeff_fmpq(C, P, k);
        Texts.push_back(RationalText(C));
    }
    return Texts;
}

// Orders factors by degree, then by their coefficients from the constant
// term up, each taken negated: linear factors x - r come by increasing r.
bool FactorBefore(const fmpq_poly_struct* X, const fmpq_poly_struct* Y) {
    if (fmpq_poly_degree(X) != fmpq_poly_degree(Y))
        return fmpq_poly_degree(X) < fmpq_poly_degree(Y);
    flint::TFmpq A, B;
    for (slong k = 0; k <= fmpq_poly_degree(X); ++k) {
        fmpq_poly_get_coeff_fmpq(A, X, k);
        fmpq_poly_get_coeff_fmpq(B, Y, k);
        // The larger coefficient comes first: x has the constant term 0 and x - 2 has -2, so x
        // precedes x - 2.
        if (const int C = fmpq_cmp(A, B); C != 0) return C > 0;
    }
    return false;
}

std::string Factored(TAnalysis& A, TWhich Which) {
    flint::TFmpqPoly P;
    Compute(P, A, Which);
    // Only the factorization is refused for its size here; the polynomial itself has already been
    // computed.
    if (A.SizeBits() > TAnalysis::MaxEigenCoefficientBits)
        throw EAnalysisLimit("The polynomial is too costly to factor (about " +
                             std::to_string(A.SizeBits()) + " bits; the limit is " +
                             std::to_string(TAnalysis::MaxEigenCoefficientBits) + ")");
    flint::TFmpzPoly Integral;
    // FLINT factors integer polynomials. Dropping the common denominator changes P only by a
    // constant, which making each factor monic removes again: x^2 - 1/4 becomes 4 x^2 - 1 with the
    // factors 2 x - 1 and 2 x + 1, and these become x - 1/2 and x + 1/2.
    fmpq_poly_get_numerator(Integral, P);
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    A.CheckPoll();
    struct TFactor {
        flint::TFmpqPoly Monic;
        long Power;
    };
    std::vector<TFactor> List(size_t(Factors->num));
    for (slong i = 0; i < Factors->num; ++i) {
        fmpq_poly_set_fmpz_poly(List[size_t(i)].Monic, Factors->p + i);
        fmpq_poly_make_monic(List[size_t(i)].Monic, List[size_t(i)].Monic);
        List[size_t(i)].Power = long(Factors->exp[i]);
    }
    std::sort(List.begin(), List.end(),
              [](const TFactor& X, const TFactor& Y) { return FactorBefore(X.Monic, Y.Monic); });
    std::string Text;
    for (const TFactor& F : List) {
        const std::string Term = PolynomialText(CoefficientTexts(F.Monic));
        if (!Text.empty()) Text += ' ';
        // A lone factor to the first power needs no parentheses, but (x - 2)^2 does. The search
        // for a space spares a single term, so x to the third is x^3.
        const bool Alone = List.size() == 1 && F.Power == 1;
        const bool Parentheses = !Alone && Term.find(' ') != std::string::npos;
        if (Parentheses) Text += '(';
        Text += Term;
        if (Parentheses) Text += ')';
        if (F.Power > 1) Text.append("^").append(std::to_string(F.Power));
    }
    return Text;
}

} // namespace

std::vector<std::string> CharacteristicPolynomial(TAnalysis& A) {
    flint::TFmpqPoly P;
    Compute(P, A, TWhich::Characteristic);
    return CoefficientTexts(P);
}

std::vector<std::string> MinimalPolynomial(TAnalysis& A) {
    flint::TFmpqPoly P;
    Compute(P, A, TWhich::Minimal);
    return CoefficientTexts(P);
}

std::string FactoredCharacteristicPolynomial(TAnalysis& A) {
    return Factored(A, TWhich::Characteristic);
}

std::string FactoredMinimalPolynomial(TAnalysis& A) {
    return Factored(A, TWhich::Minimal);
}

std::string PolynomialText(const std::vector<std::string>& Coefficients) {
    std::string Text;
    const size_t Degree = Coefficients.empty() ? 0 : Coefficients.size() - 1;
    for (size_t i = 0; i < Coefficients.size(); ++i) {
        const std::string& C = Coefficients[i];
        if (C == "0") continue;
        // The power comes from the position, so skipped zeros still count.
        const size_t Power = Degree - i;
        const bool Negative = C[0] == '-';
        const std::string Magnitude = Negative ? C.substr(1) : C;
        if (!Text.empty())
            Text += Negative ? " - " : " + ";
        else if (Negative)
            Text += '-';
        if (Power == 0) {
            Text += Magnitude;
            continue;
        }
        // A magnitude of 1 is dropped only in front of x; the constant term above always writes
        // it, as in x + 1.
        if (Magnitude != "1") Text.append(Magnitude).append(" ");
        Text += 'x';
        if (Power > 1) Text.append("^").append(std::to_string(Power));
    }
    // An empty list and a list of zeros both arrive here without a term.
    return Text.empty() ? "0" : Text;
}

} // namespace tessarin
