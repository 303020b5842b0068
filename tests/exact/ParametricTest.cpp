// Entries with parameters: their reading and text, the generic answers over
// the rational functions, and the values where those answers may fail.
#include "exact/Parametric.h"
#include "exact/ExactLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

// Texts go row by row: with two columns, the second text is the entry at row 0, column 1.
TParametricMatrix Of(int Rows, int Cols, const std::vector<std::string>& Texts) {
    return TParametricMatrix::OfTexts(Rows, Cols, Texts);
}

// An entry read alone and written back, or "not a number", or "limit: why".
std::string Reading(const std::string& Text) {
    // Handlers are tried in order, so the one for EExactLimit must stay first: were it a kind of
    // EError, the general handler would otherwise take it and lose the reason.
    try {
        return Of(1, 1, {Text}).Text(0, 0);
    } catch (const EExactLimit& E) {
        return std::string("limit: ") + E.what();
    } catch (const EError&) {
        return "not a number";
    }
}

// The matrix's entries as rows of text: "a b / c d".
std::string Rows(const TParametricMatrix& M) {
    // The separator goes before an entry: none before the first, " / " where a later row starts, a
    // blank elsewhere.
    std::string Text;
    for (int r = 0; r < M.Rows(); ++r)
        for (int c = 0; c < M.Cols(); ++c)
            Text += (c > 0 ? " " : r > 0 ? " / " : "") + M.Text(r, c);
    return Text;
}

TEST(Parametric, EntriesReadBackInTheNumberGrammar) {
    // Results are single reduced fractions with whole coefficients. (k+1)/(k^2-1) loses the common
    // factor k+1 and leaves 1/(k-1); k/2+1/3 goes over the denominator 6 as (3*k+2)/6.
    struct TCase {
        const char* Text;
        const char* Reading;
    } const Cases[] = {
        {"k", "k"},
        {"2k+1", "2*k+1"},
        {"2*k+1", "2*k+1"},
        {"4-k^2", "-k^2+4"},
        {"1/k", "1/k"},
        {"(k+1)/(k^2-1)", "1/(k-1)"},
        {"2/(4k)", "1/(2*k)"},
        {"k/2+1/3", "(3*k+2)/6"},
        {"3(k+1)k", "3*k^2+3*k"},
        {"-k^-2", "-1/k^2"},
        {"a*b-b*a+t", "t"},
        {"1/(a*b)", "1/(a*b)"},
        {"0.5k", "k/2"},
        {"1/(k-k)", "not a number"},
        {"k2", "not a number"},
        {"k+", "not a number"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Reading(C.Text), C.Reading) << C.Text;
    // Each written text reads back as itself.
    for (const TCase& C : Cases) {
        // "not a number" is an outcome and not an entry's text, so those rows have nothing to read
        // back.
        if (std::string(C.Reading) != "not a number") {
            EXPECT_EQ(Reading(C.Reading), C.Reading) << C.Reading;
        }
    }
}

TEST(Parametric, RefusalsSayWhy) {
    // The product k^60*k^60 has factors within degree 64, but its own degree is 120. The power of
    // the six-letter sum stays at degree 64 and fails by size: it would have C(69,5) = 11238513
    // terms.
    struct TCase {
        const char* Text;
        const char* Why; // a part of the message
    } const Cases[] = {
        {"kk", "one letter each"},
        {"k^k", "only whole powers"},
        {"k^(1/2)", "only whole powers"},
        {"sqrt(2)*k", "rational coefficients only"},
        {"i*k", "rational coefficients only"},
        {"k^1000000", "limit of degree 64"},
        {"k^60*k^60", "degree"},
        {"(a+b+c+d+f+g)^64", "terms"},
        {"abcdfghjklmnopqrstuvwxyz", "at most 6"},
    };
    // A row that is read without a refusal fails too, since its written text lacks the expected
    // words.
    for (const TCase& C : Cases)
        EXPECT_NE(Reading(C.Text).find(C.Why), std::string::npos)
            << C.Text << ": " << Reading(C.Text);
}

TEST(Parametric, NamesAreLettersButIAndE) {
    // The names come back sorted and without the letters of sqrt, whatever their order in the
    // text.
    EXPECT_EQ(ParameterNames("k+a*sqrt(2)"), "ak");
    EXPECT_EQ(ParameterNames("t*s"), "st");
    for (const char* Plain : {"3+4i", "sqrt(2)", "1e5", "2E-3", "e", "i"})
        EXPECT_FALSE(HasParameters(Plain)) << Plain;
}

TEST(Parametric, GenericAnswers) {
    const TParametricMatrix A = Of(3, 3, {"1", "2", "k", "2", "k", "1", "3", "1", "1"});
    // Along the first row: (k-1) - 2(2-3) + k(2-3k) = -3k^2+3k+1. The factored text draws the sign
    // out in front.
    EXPECT_EQ(A.Determinant().Text(), "-3*k^2+3*k+1");
    EXPECT_EQ(A.Determinant().FactoredText(), "-(3*k^2-3*k-1)");
    EXPECT_EQ(Rows(A.Adjoint()), "k-1 k-2 -k^2+2 / 1 -3*k+1 2*k-1 / -3*k+2 5 k-4");

    const TParametricMatrix B = Of(2, 2, {"k", "1", "1", "k"});
    EXPECT_EQ(B.Determinant().FactoredText(), "(k+1)*(k-1)");
    ASSERT_TRUE(B.Inverse());
    EXPECT_EQ(Rows(*B.Inverse()), "k/(k^2-1) -1/(k^2-1) / -1/(k^2-1) k/(k^2-1)");
    std::vector<std::string> Charpoly;
    // Coefficients run from the highest power down: x^2 - 2k x + (k^2-1), with the trace 2k and
    // the determinant k^2-1.
    for (const TRationalFunction& C : B.CharacteristicPolynomial())
        Charpoly.push_back(C.Text());
    EXPECT_EQ(Charpoly, (std::vector<std::string>{"1", "-2*k", "k^2-1"}));

    // Two parameters, and denominators in the entries.
    const TParametricMatrix C = Of(2, 2, {"a", "b", "1/b", "a"});
    // The product b * 1/b cancels, so b is gone from a^2-1.
    EXPECT_EQ(C.Determinant().Text(), "a^2-1");
    const TParametricMatrix D = Of(2, 2, {"a", "b", "b", "a"});
    EXPECT_EQ(D.Determinant().FactoredText(), "(a+b)*(a-b)");
    EXPECT_EQ(Of(2, 2, {"1/k", "1", "1", "k"}).Determinant().Text(), "0");
}

TEST(Parametric, SingularGenerically) {
    // The second column is twice the first and the third row is the sum of the other two, whatever
    // k is. The rank 2 is the generic one: at k = 1 the first two rows are equal and the rank
    // falls to 1.
    const TParametricMatrix A = Of(3, 3, {"k", "2k", "1", "1", "2", "k", "k+1", "2k+2", "k+1"});
    EXPECT_EQ(A.Rank(), 2);
    EXPECT_FALSE(A.Inverse());
    EXPECT_EQ(A.Determinant().Text(), "0");
    // The rank-one adjoint, cofactor by cofactor.
    EXPECT_EQ(Rows(Of(2, 2, {"k", "2k", "1", "2"}).Adjoint()), "2 -2*k / -1 k");
    EXPECT_EQ(Rows(A.ReducedRowEchelon()), "1 2 0 / 0 0 1 / 0 0 0");
}

std::vector<std::string> ValueTexts(const std::vector<TParametricMatrix>& Ms) {
    std::vector<std::string> Texts;
    // The order is kept as returned, so the comparisons below test the sorting as well.
    for (const TExactNumber& X : TParametricMatrix::CaseValues(Ms))
        Texts.push_back(X.Text());
    return Texts;
}

TEST(Parametric, CaseValuesAreSortedAndExact) {
    const TParametricMatrix A = Of(3, 3, {"1", "2", "k", "2", "k", "1", "3", "1", "1"});
    // The roots of 3k^2-3k-1, the determinant's factor: (3 ± sqrt(9+12))/6.
    EXPECT_EQ(ValueTexts({A}), (std::vector<std::string>{"(3-sqrt(21))/6", "(3+sqrt(21))/6"}));
    // Denominators count (2), and the last pivot ((k-2)(k^2+1)); real
    // values come first, then the others.
    EXPECT_EQ(ValueTexts({Of(2, 2, {"k", "1/(k-2)", "-(k-2)", "k"})}),
              (std::vector<std::string>{"2", "-i", "i"}));
    // Past the degree a case analysis splits: refused.
    const int N = int(MaxCaseValueDegree) + 1;
    std::vector<std::string> Cycle(std::size_t(N * N), "0");
    // The diagonal holds k, the places right of it 1, and % N wraps the last row's entry to column
    // 0. That entry is 2 because with 1 the determinant would be k^N+1 for odd N or k^N-1 for even
    // N, which has the root -1 or 1 and so splits into factors of lower degree.
    for (int r = 0; r < N; ++r) {
        Cycle[std::size_t(r * N + r)] = "k";
        Cycle[std::size_t(r * N + (r + 1) % N)] = r == N - 1 ? "2" : "1";
    }
    // The determinant k^N+2 (or k^N-2) is irreducible.
    EXPECT_THROW(static_cast<void>(ValueTexts({Of(N, N, Cycle)})), EExactLimit);
}

TEST(Parametric, AtAValue) {
    const TParametricMatrix A = Of(2, 2, {"k", "1/(k-2)", "1", "k^2"});
    // At k = 3 the entries 1/(k-2) and k^2 become 1 and 9; at k = 2 the denominator is 0 and there
    // is no matrix to return.
    const std::optional<TExactMatrix> At3 = A.At(TExactNumber(3));
    ASSERT_TRUE(At3);
    EXPECT_EQ(At3->Text(0, 1), "1");
    EXPECT_EQ(At3->Text(1, 1), "9");
    EXPECT_FALSE(A.At(TExactNumber(2)));
}

TEST(Parametric, SizeLimitsRefuseBeforeWork) {
    // All entries are equal, so the determinant is 0, yet a product of 20 entries can reach degree
    // 600. The refusal must come from such a bound and not from the finished result.
    std::vector<std::string> T(400, "k^30+1");
    const TParametricMatrix M = Of(20, 20, T);
    try {
        static_cast<void>(M.Determinant());
        FAIL() << "no refusal";
    } catch (const EExactLimit& E) {
        EXPECT_NE(std::string(E.what()).find("degree"), std::string::npos) << E.what();
    }
}

} // namespace
} // namespace tessarin
