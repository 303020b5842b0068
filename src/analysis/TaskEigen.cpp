// The eigenvalues as the roots of det(A - x I), written out and factored,
// and each rational eigenspace by row reduction.
#include "analysis/TaskNotation.h"

#include "analysis/AnalysisLimits.h"
#include "exact/Rational.h"

#include "analysis/Eigenvalues.h"
#include "analysis/ExactBasis.h"
#include "analysis/ExactValue.h"
#include "analysis/Polynomials.h"
#include "base/Assert.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tessarin::tasks {

namespace {

// A polynomial in x from FLINT: PolynomialText of its coefficients.
std::string PolyText(const fmpq_poly_struct* P) {
    // Coefficients are listed from the highest degree down to the constant, zeros in between
    // included, so that a position in the list determines its power.
    std::vector<std::string> Coefficients;
    flint::TFmpq C;
    for (slong i = fmpq_poly_degree(P); i >= 0; --i) {
        fmpq_poly_get_coeff_fmpq(C, P, i);
        Coefficients.push_back(Q(C));
    }
    // FLINT gives the zero polynomial degree -1, so the loop above does not run and the list stays
    // empty.
    if (Coefficients.empty()) return "0";
    return PolynomialText(Coefficients);
}

// "x^2 - 5/2 x" -> "\lambda^{2} - \tfrac{5}{2} \lambda".
std::string PolyLatex(const std::string& Text) {
    std::string Out;
    // The loop header does not advance i; each branch moves it past what it has consumed, which
    // may be several characters.
    for (size_t i = 0; i < Text.size();) {
        const char C = Text[i];
        if (C == 'x') {
            Out += "\\lambda";
            ++i;
        } else if (C == '^') {
            // All digits of the exponent go inside the braces, since LaTeX would raise only the
            // first one: x^12 becomes \lambda^{12}.
            size_t j = i + 1;
            while (j < Text.size() && std::isdigit(static_cast<unsigned char>(Text[j])))
                ++j;
            Out += "^{" + Text.substr(i + 1, j - i - 1) + "}";
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(C))) {
            // The slash is taken together with the digits so that 5/2 reaches Lx as one fraction
            // and not as two integers.
            size_t j = i;
            while (j < Text.size() &&
                   (std::isdigit(static_cast<unsigned char>(Text[j])) || Text[j] == '/'))
                ++j;
            Out += Lx(Text.substr(i, j - i));
            i = j;
        } else {
            Out += C;
            ++i;
        }
    }
    return Out;
}

// Works character by character and leaves letters, digits and blanks as they are. It can therefore
// also be run over a whole list of eigenvalues with words in it, as Eigen does. Parentheses turn
// into blanks and are not read out.
std::string PolySaid(const std::string& Text) {
    std::string Out;
    for (const char C : Text) {
        if (C == '^')
            Out += " to the ";
        else if (C == '-')
            Out += " minus ";
        else if (C == '+')
            Out += " plus ";
        else if (C == '/')
            Out += " over ";
        else if (C == '(' || C == ')')
            Out += ' ';
        else
            Out += C;
    }
    return Out;
}

// The right side is given once, as plain text, and its LaTeX and spoken forms are derived from it.
// The left side needs its own LaTeX because it holds names such as det that PolyLatex does not
// translate.
TWorkedLine PolyLine(const std::string& Lhs, const std::string& LhsLatex, const std::string& Text) {
    return Line(Lhs + " = " + Text, LhsLatex + " = " + PolyLatex(Text),
                Lhs + " is " + PolySaid(Text) + ".");
}

// A term of det B along a line: the sign, the entry E and the minor's name.
TWorkedLine PolyTerm(bool Minus, const std::string& E, const std::string& Name,
                     const std::string& Latex) {
    // An entry containing x, such as 2-x, is a sum or carries a sign, so it needs parentheses as a
    // factor: "+ (2-x) B11". A constant entry stays bare in the plain text, and its LaTeX is left
    // to LxP.
    const bool HasX = E.find('x') != std::string::npos;
    const std::string EText = HasX ? "(" + E + ")" : E;
    return {std::string(Minus ? "- " : "+ ") + EText + " " + Name,
            std::string("$") + (Minus ? "-" : "+") + " " +
                (HasX ? "(" + PolyLatex(E) + ")" : LxP(E)) + " \\cdot \\det " + Latex + "$",
            std::string(Minus ? "\u2212" : "+") + EText + "\u00B7det " + Name,
            std::string(Minus ? "minus " : "plus ") + PolySaid(E) + " times the determinant of " +
                Name};
}

using TPolyMatrix = std::vector<std::vector<flint::TFmpqPoly>>;

// det by expansion along the first row, skipping zeros; n! at worst, so for
// the small orders MaxEigenOrder allows.
void PolyDeterminant(fmpq_poly_struct* Into, const TPolyMatrix& M, const TTaskInput& Poller) {
    // Into must not be an entry of M, because it is cleared before the entries are read. The
    // recursion keeps to this by writing into the local Sub while reading the separate Minor.
    const size_t N = M.size();
    if (N == 1) {
        fmpq_poly_set(Into, M[0][0]);
        return;
    }
    // Polled at each level of the recursion, as the number of calls grows factorially with the
    // order.
    Poller.Check();
    fmpq_poly_zero(Into);
    flint::TFmpqPoly Sub, Term;
    for (size_t j = 0; j < N; ++j) {
        // A zero entry saves the whole recursion below it, not just one multiplication.
        if (fmpq_poly_is_zero(M[0][j])) continue;
        // The minor leaves out row 0 and column j. k counts the columns kept, so it falls one
        // behind c once column j is passed.
        TPolyMatrix Minor(N - 1, std::vector<flint::TFmpqPoly>(N - 1));
        for (size_t r = 1; r < N; ++r)
            for (size_t c = 0, k = 0; c < N; ++c)
                if (c != j) fmpq_poly_set(Minor[r - 1][k++], M[r][c]);
        PolyDeterminant(Sub, Minor, Poller);
        fmpq_poly_mul(Term, Sub, M[0][j]);
        // The sign of the term in row 0 and column j is (-1)^j. For the rows (2-x, 1) and (1, 2-x)
        // this gives (2-x)(2-x) - 1*1 = x^2 - 4x + 3.
        if (j % 2 == 0)
            fmpq_poly_add(Into, Into, Term);
        else
            fmpq_poly_sub(Into, Into, Term);
    }
}

// An entry of A - x I without blanks: "2-x", "-x", "-1/2-x", "3".
std::string ShiftedCell(const fmpq* Entry, bool Diagonal) {
    if (!Diagonal) return Q(Entry);
    return fmpq_is_zero(Entry) ? "-x" : Q(Entry) + "-x";
}

// Puts a minus before a factored polynomial. A product needs it only on its first factor: "(x - 1)
// (x - 2)" becomes "-(x - 1) (x - 2)". A bare sum has to be wrapped first: "x^2 - 2" becomes
// "-(x^2 - 2)", as a plain minus would reach just its first term.
std::string Negated(const std::string& Factored) {
    int Depth = 0;
    for (size_t i = 0; i + 2 < Factored.size(); ++i) {
        // Depth is updated before the test, so signs inside parentheses are ignored. A sum is
        // recognized by a blank followed by + or - at depth 0, which relies on the spacing of the
        // factored text.
        Depth += Factored[i] == '(' ? 1 : Factored[i] == ')' ? -1 : 0;
        if (Depth == 0 && Factored[i] == ' ' && (Factored[i + 1] == '+' || Factored[i + 1] == '-'))
            return "-(" + Factored + ")";
    }
    return "-" + Factored;
}

// Roots of one monic irreducible factor F of degree 2 in closed form.
TWorkedLine QuadraticRoots(const fmpq_poly_struct* F, const std::string& FText, long Multiplicity) {
    // F must be monic, x^2 + b x + c, since the leading coefficient is never read. For x^2 - 2 x -
    // 1 the discriminant is 4 + 4 = 8, its root is 2 sqrt(2), and halving gives 1 +- sqrt(2).
    flint::TFmpq B, C, Disc, T, Half, Coefficient;
    fmpq_poly_get_coeff_fmpq(B, F, 1);
    fmpq_poly_get_coeff_fmpq(C, F, 0);
    // x = -b/2 +- sqrt(b^2 - 4c)/2.
    fmpq_mul(Disc, B, B);
    fmpq_mul_si(T, C, 4);
    fmpq_sub(Disc, Disc, T);
    // The sign of the discriminant is remembered here and the root is taken of its absolute value.
    // The texts put the sign back, as the factor i on the root and as a minus before the
    // discriminant.
    const bool Complex = fmpq_sgn(Disc) < 0;
    if (Complex) fmpq_neg(Disc, Disc);
    flint::TFmpz Radical;
    // Splits the root into a rational coefficient and an integer under the radical, so dividing by
    // 2 below touches the coefficient alone.
    SquareRoot(Coefficient, Radical, Disc);
    flint::TFmpz Two;
    fmpz_set_si(Two, 2);
    fmpq_div_fmpz(Coefficient, Coefficient, Two);
    fmpq_div_fmpz(Half, B, Two);
    fmpq_neg(Half, Half);
    const TRadicalText Root = RadicalText(Coefficient, Radical);
    const std::string Mid = Q(Half), D = Q(Disc);
    const std::string I = Complex ? "i" : "";
    const std::string Mult =
        Multiplicity > 1 ? " (multiplicity " + std::to_string(Multiplicity) + ")" : "";
    // With b = 0 the midpoint is left out, so the roots of x^2 - 2 start with the +- sign instead
    // of "0 +-".
    const std::string Base = fmpq_is_zero(Half) ? "" : Mid + " ";
    TWorkedLine L;
    L.Text = "x = " + Base + "+- " + Root.Text + I + Mult + " (roots of " + FText + ")";
    L.Unicode = "λ = " + Base + "± " + Root.Text + I + Mult + " (roots of " + FText + ")";
    L.Latex = "$\\lambda = " + (fmpq_is_zero(Half) ? "" : Lx(Mid) + " ") + "\\pm " + Root.Latex +
              (Complex ? "\\,i" : "") + "$" + Mult + ", the roots of $" + PolyLatex(FText) +
              "$ (discriminant $" + (Complex ? "-" : "") + Lx(D) + "$)";
    L.Spoken = "The roots of " + PolySaid(FText) + " are " +
               (Base.empty() ? "" : Spoken(Mid) + " ") + "plus or minus " + Root.Spoken +
               (Complex ? " i" : "") + Mult + ".";
    return L;
}

// The roots of a monic irreducible factor of degree 3 or more, certified to
// 15 digits: the eigenvalues of its companion matrix.
TWorkedLine CertifiedRoots(const fmpq_poly_struct* F, const std::string& FText, long Multiplicity,
                           const TTaskInput& Poller) {
    const long D = fmpq_poly_degree(F);
    // Ones go below the diagonal and the negated coefficients into the last column, constant term
    // on top. For x^3 - x - 1 that column is 1, 1, 0. The characteristic polynomial of this matrix
    // is F itself, provided F is monic.
    flint::TFmpqMat Companion(D, D);
    flint::TFmpq C;
    for (long i = 0; i < D; ++i) {
        if (i + 1 < D) fmpq_one(Companion.At(i + 1, i));
        fmpq_poly_get_coeff_fmpq(C, F, i);
        fmpq_neg(Companion.At(i, D - 1), C);
    }
    // The callback lets the numeric work poll the task as well, and the two limits bound what it
    // may take on.
    const std::vector<TEigenvalue> Values = CertifiedEigenvalues(
        Companion, [&Poller] { Poller.Check(); }, TAnalysis::MaxEigenCoefficientBits,
        IsolationLimits);
    // The texts below state 15 digits literally, so they have to stay in step with what
    // EigenvalueText prints.
    std::string List;
    for (const TEigenvalue& V : Values)
        List += (List.empty() ? "" : ", ") + EigenvalueText(V);
    const std::string Mult =
        Multiplicity > 1 ? " (each of multiplicity " + std::to_string(Multiplicity) + ")" : "";
    return {"x = " + List + Mult + " (roots of " + FText + ", 15 digits)",
            "The roots of $" + PolyLatex(FText) +
                "$ have no closed form here; to 15 certified "
                "digits: $" +
                List + "$" + Mult + ".",
            "λ = " + List + Mult + " (roots of " + FText + ", 15 certified digits)",
            "The roots of " + PolySaid(FText) + " to 15 digits: " + List + Mult + "."};
}

// The multiplicity is named only when it is above 1: "x = 3 (multiplicity 2)", but plain "x = 3"
// for a simple root.
TWorkedLine RationalRoot(const std::string& V, long Mult) {
    const std::string M = Mult > 1 ? " (multiplicity " + std::to_string(Mult) + ")" : "";
    return {"x = " + V + M, "$\\lambda = " + Lx(V) + "$" + M, "λ = " + V + M,
            "lambda is " + Spoken(V) + M + "."};
}

// The head of the row reduction of A - V I.
TWorkedBlock EigenspaceHead(const std::string& V) {
    // Subtracting a negative eigenvalue is written as an addition: V = "-3" gives "A + 3 I", with
    // substr(1) dropping the sign.
    const bool Negative = IsNegative(V);
    const std::string Name = Negative ? "A + " + V.substr(1) + " I" : "A - " + V + " I";
    const std::string NameLatex =
        Negative ? "A + " + Lx(V.substr(1)) + " I" : "A - " + Lx(V) + " I";
    return HeadBlock(
        {"eigenspace " + V + ": rref " + Name,
         "Eigenspace of $\\lambda = " + Lx(V) + "$: row reduction of $" + NameLatex + "$:",
         "Eigenspace of λ = " + V + ": row reduction of " + Name + ":",
         "The eigenspace of " + Spoken(V) + ": row reduction of " + Name + "."});
}

// Dimension is passed in by the caller, which gets it from the rank, and is not counted from the
// columns of Basis.
TWorkedBlock BasisBlock(const std::string& V, long Dimension, const TFractionMatrix& Basis) {
    const std::string Dim = std::to_string(Dimension);
    return MatrixBlock(
        {"basis " + V,
         "A basis of the eigenspace of $\\lambda = " + Lx(V) + "$ (dimension " + Dim +
             "), one vector per column:",
         "Basis of the eigenspace of λ = " + V + " (dimension " + Dim + "), one vector per column:",
         "The eigenspace of " + Spoken(V) + " has dimension " + Dim + "."},
        "", Basis);
}

} // namespace

// The eigenvalue steps; Set gets the rational eigenvalues and whether every
// eigenvalue is rational, Bases each rational eigenspace's basis.
void EigenSteps(TTaskInput& In, TTaskSolution& S, TEigenvalueSet& Set,
                std::vector<TFractionMatrix>& Bases) {
    // The order of these checks matters: the matrix has to be square and rational before its
    // rational form is taken and N can stand for both dimensions.
    RequireSquare(In.Value(), "eigenvalues");
    In.RequireRational("The eigenvalue steps are worked out");
    const flint::TFmpqMat& A = In.Rational();
    const long N = A.Rows();
    // Refused before any block is written, because the expansion below grows factorially with N.
    if (N > MaxEigenOrder)
        throw EAnalysisLimit("The eigenvalue steps are written out up to order " +
                             std::to_string(MaxEigenOrder) + "; this matrix has order " +
                             std::to_string(N));
    S.Blocks.push_back(StartBlock(FractionsOf(A)));
    // B = A - x I, as polynomials and as cells.
    TPolyMatrix B(static_cast<size_t>(N), std::vector<flint::TFmpqPoly>(static_cast<size_t>(N)));
    // B holds the entries as polynomials for the arithmetic and Cells holds the same entries as
    // text for display. Both are filled in one loop so that they agree, and Cells is appended row
    // by row.
    TFractionMatrix Cells{int(N), int(N), {}};
    for (long r = 0; r < N; ++r)
        for (long c = 0; c < N; ++c) {
            fmpq_poly_set_fmpq(B[size_t(r)][size_t(c)], A.At(r, c));
            // The entry so far is the constant a; setting its coefficient of x to -1 on the
            // diagonal makes it a - x.
            if (r == c) fmpq_poly_set_coeff_si(B[size_t(r)][size_t(c)], 1, -1);
            Cells.Cells.push_back(ShiftedCell(A.At(r, c), r == c));
        }
    S.Blocks.push_back(MatrixBlock(
        {"B = A - x I", "$B = A - \\lambda I$:", "B = A − λI:", "B is A minus lambda I."}, "B",
        Cells));
    // Expansion along the line of A with the most zeros.
    const TLineChoice Along = BestLine(In.Value());
    // The line is chosen by the zeros of A, not of B: a zero on the diagonal of A turns into -x in
    // B and still yields a term.
    const std::string Which = (Along.IsRow ? "row " : "column ") + std::to_string(Along.Index + 1);
    TWorkedBlock Expansion = HeadBlock(
        {"det B along " + Which, "Cofactor expansion of $\\det B$ along " + Which + ":",
         "det B along " + Which + ":", "Expand the determinant of B along " + Which + "."});
    flint::TFmpqPoly Det, Sub, Term;
    // The minors are held back here so that the block with all terms of the expansion can come
    // before them.
    std::vector<TWorkedBlock> Minors;
    for (long k = 0; k < N; ++k) {
        // One index stays fixed on the chosen line while k runs along the other.
        const long Row = Along.IsRow ? Along.Index : k, Col = Along.IsRow ? k : Along.Index;
        const fmpq_poly_struct* Entry = B[size_t(Row)][size_t(Col)];
        // Only zeros off the diagonal are skipped, as a diagonal entry always contains -x. A
        // skipped entry gets neither a term nor a minor block.
        if (fmpq_poly_is_zero(Entry)) continue;
        const bool Minus = (Row + Col) % 2 != 0;
        const std::string Name = Cat("B", Cell(Row, Col)), Latex = Cat("B_{", Cell(Row, Col), "}");
        Expansion.Lines.push_back(PolyTerm(Minus, Cells.At(int(Row), int(Col)), Name, Latex));
        // A 1 x 1 matrix has no minor, so the entry is already the determinant.
        if (N == 1) {
            fmpq_poly_set(Det, Entry);
            break;
        }
        // The minor is built twice, as polynomials for the determinant and as text for its block.
        // i and j count the rows and columns kept after leaving out Row and Col.
        TPolyMatrix M(size_t(N - 1), std::vector<flint::TFmpqPoly>(size_t(N - 1)));
        TFractionMatrix MinorCells{int(N - 1), int(N - 1), {}};
        for (long r = 0, i = 0; r < N; ++r) {
            if (r == Row) continue;
            for (long c = 0, j = 0; c < N; ++c)
                if (c != Col) {
                    fmpq_poly_set(M[size_t(i)][size_t(j++)], B[size_t(r)][size_t(c)]);
                    MinorCells.Cells.push_back(Cells.At(int(r), int(c)));
                }
            ++i;
        }
        // Each minor is worked out along its own first row, whichever line was chosen for B; only
        // its result is shown, not its inner expansion.
        PolyDeterminant(Sub, M, In);
        fmpq_poly_mul(Term, Sub, Entry);
        if (Minus)
            fmpq_poly_sub(Det, Det, Term);
        else
            fmpq_poly_add(Det, Det, Term);
        // Name and Latex are the ones used in the expansion's term, which is how a reader matches
        // a minor to its term.
        Minors.push_back(MatrixBlock({Name, "$" + Latex + "$:", Name + ":", Name + "."}, Latex,
                                     std::move(MinorCells)));
        Minors.push_back(HeadBlock(PolyLine("det " + Name, "\\det " + Latex, PolyText(Sub))));
    }
    if (N == 1) fmpq_poly_set(Det, B[0][0]);
    // Order 1 has no minors: det B is its one entry.
    if (N > 1) S.Blocks.push_back(std::move(Expansion));
    for (TWorkedBlock& M : Minors)
        S.Blocks.push_back(std::move(M));
    // det(A - x I) = (-1)^N det(x I - A).
    {
        flint::TFmpqPoly CharPoly;
        // FLINT computes the characteristic polynomial on its own, so comparing it with Det checks
        // the whole written expansion. For N = 2 the two agree directly; for N = 3 the FLINT
        // result has to be negated first.
        fmpq_mat_charpoly(CharPoly, A);
        if (N % 2 != 0) fmpq_poly_neg(CharPoly, CharPoly);
        TESSARIN_ASSERT(fmpq_poly_equal(CharPoly, Det));
    }
    const std::string Expanded = PolyText(Det);
    S.Blocks.push_back(HeadBlock(PolyLine("det(A - x I)", "\\det(A - \\lambda I)", Expanded)));
    std::string Factored = FactoredCharacteristicPolynomial(In.Analysis());
    // The factored text belongs to the monic det(x I - A), so an odd order needs the same change
    // of sign as above to equal det(A - x I).
    if (N % 2 != 0) Factored = Negated(Factored);
    TWorkedBlock FactorBlock =
        HeadBlock(PolyLine("det(A - x I)", "\\det(A - \\lambda I)", Factored));
    // PolyLine yields the same left side as the expanded form, and the prefixes tell the two
    // blocks apart.
    FactorBlock.Head.Text = "factored " + FactorBlock.Head.Text;
    FactorBlock.Head.Latex = "Factored over $\\mathbb{Q}$: " + FactorBlock.Head.Latex;
    FactorBlock.Head.Unicode = "Factored over ℚ: " + FactorBlock.Head.Unicode;
    FactorBlock.Head.Spoken = "Factored over the rationals, " + FactorBlock.Head.Spoken;
    S.Blocks.push_back(std::move(FactorBlock));

    // The roots, factor by factor, rational ones ascending.
    flint::TFmpzPoly Integral;
    // Factoring works on integer coefficients, and dropping the common denominator leaves the
    // roots unchanged: x^2 - 5/2 x + 1 becomes 2 x^2 - 5 x + 2, which factors into (2 x - 1)(x -
    // 2).
    fmpq_poly_get_numerator(Integral, Det);
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    In.Check();
    std::vector<std::pair<flint::TFmpq, long>> Rational;
    TWorkedBlock Roots =
        HeadBlock({"roots", "The roots of $\\det(A - \\lambda I)$, the eigenvalues:",
                   "The roots, the eigenvalues:", "The roots are the eigenvalues."});
    std::vector<TWorkedLine> Irrational;
    for (slong i = 0; i < Factors->num; ++i) {
        const fmpz_poly_struct* F = Factors->p + i;
        const long Mult = Factors->exp[i];
        flint::TFmpqPoly Monic;
        fmpq_poly_set_fmpz_poly(Monic, F);
        // Integer factors may have a leading coefficient other than 1. Made monic, 2 x - 1 becomes
        // x - 1/2, and the negated constant term is the root 1/2.
        fmpq_poly_make_monic(Monic, Monic);
        if (fmpz_poly_degree(F) == 1) {
            flint::TFmpq Root;
            fmpq_poly_get_coeff_fmpq(Root, Monic, 0);
            fmpq_neg(Root, Root);
            Rational.emplace_back(Root, Mult);
            continue;
        }
        // A factor that is irreducible over the rationals and of degree 2 or more has no rational
        // root, so a single one settles this flag.
        Set.AllRational = false;
        const std::string FText = PolyText(Monic);
        Set.Irrational.push_back("roots of " + FText);
        Irrational.push_back(fmpz_poly_degree(F) == 2 ? QuadraticRoots(Monic, FText, Mult)
                                                      : CertifiedRoots(Monic, FText, Mult, In));
    }
    // This order carries through to the root lines, Set.Rational, the eigenspace blocks and Bases,
    // and so to the columns of P and D in Diag. Different linear factors have different roots, so
    // there are no ties.
    std::sort(Rational.begin(), Rational.end(),
              [](const auto& X, const auto& Y) { return fmpq_cmp(X.first, Y.first) < 0; });
    for (const auto& [Root, Mult] : Rational) {
        Roots.Lines.push_back(RationalRoot(Q(Root), Mult));
        Set.Rational.emplace_back(Q(Root), Mult);
    }
    // Irrational roots come after all the rational ones and keep the order in which the factors
    // were found.
    for (TWorkedLine& L : Irrational)
        Roots.Lines.push_back(std::move(L));
    S.Blocks.push_back(std::move(Roots));

    // Each rational eigenspace: the null space of A - x I by row reduction.
    flint::TFmpqMat Shifted(N, N), Reduced(N, N);
    for (const auto& [Root, Mult] : Rational) {
        const std::string V = Q(Root);
        // The matrix is copied afresh for each root, since the previous round subtracted its own
        // eigenvalue from the diagonal.
        Copy(Shifted, A);
        for (long i = 0; i < N; ++i)
            fmpq_sub(Shifted.At(i, i), Shifted.At(i, i), Root);
        TWorkedBlock Reduction = EigenspaceHead(V);
        // The worked reduction is for display. The rank and the basis come from the separate
        // reduction by FLINT below.
        Reduction.Reduction = WorkedReduction(In.Analysis(), FractionsOf(Shifted), TStepTask::Rref);
        S.Blocks.push_back(std::move(Reduction));
        // The dimension of the null space is N - Rank, at least 1 because Root is an eigenvalue.
        // For (2 1; 1 2) and root 1 the shifted matrix is (1 1; 1 1), with rank 1 and dimension 1.
        const long Rank = fmpq_mat_rref(Reduced, Shifted);
        TFractionMatrix Basis = CanonicalNullBasis(Reduced, N);
        S.Blocks.push_back(BasisBlock(V, N - Rank, Basis));
        // Appended in the same loop order as Set.Rational, which is what lets callers pair the two
        // lists by index.
        Bases.push_back(std::move(Basis));
    }
}

namespace {

// A rational eigenvalue is repeated by its multiplicity, so 2 with multiplicity 2 gives "2, 2". An
// irrational factor is listed once, whatever its multiplicity.
std::string EigenvalueList(const TEigenvalueSet& Set) {
    std::string List;
    for (const auto& [V, M] : Set.Rational)
        for (long i = 0; i < M; ++i)
            List += (List.empty() ? "" : ", ") + V;
    for (const std::string& Roots : Set.Irrational)
        List += (List.empty() ? "" : ", ") + Roots;
    return List;
}

// "2, roots of x^2 - 2" -> "$2$, the roots of $\lambda^{2} - 2$".
std::string PolyLatexList(const std::string& List) {
    // Takes the list apart at ", ", the separator EigenvalueList puts in, so no item may contain
    // that sequence itself.
    std::string Out;
    size_t Start = 0;
    while (Start <= List.size()) {
        size_t End = List.find(", ", Start);
        // The last item has no separator after it. Its End is the list size, which moves Start
        // past the end and stops the loop.
        if (End == std::string::npos) End = List.size();
        const std::string Item = List.substr(Start, End - Start);
        Out += Out.empty() ? "" : ", ";
        // rfind with position 0 tests for the prefix only, and 9 is the length of "roots of ".
        // Such an item is a polynomial in x; any other is a number and goes through Lx.
        Out += Item.rfind("roots of ", 0) == 0 ? "the roots of $" + PolyLatex(Item.substr(9)) + "$"
                                               : "$" + Lx(Item) + "$";
        Start = End + 2;
    }
    return Out;
}

} // namespace

// Bases is needed only for the call, since EigenSteps has already written the eigenspaces out as
// blocks; the conclusion is built from Set alone.
TTaskSolution Eigen(TTaskInput& In) {
    TTaskSolution S;
    S.Task = TTask::Eigen;
    S.Title = {"eigen",
               "Eigenvalues as the roots of $\\det(A - \\lambda I)$, each rational eigenspace by "
               "row reduction of $A - \\lambda I$",
               "Eigenvalues as the roots of det(A − λI), each rational eigenspace by row reduction "
               "of A − λI",
               "Eigenvalues as the roots of det of A minus lambda I, and each rational eigenspace "
               "by row reduction."};
    TEigenvalueSet Set;
    std::vector<TFractionMatrix> Bases;
    EigenSteps(In, S, Set, Bases);
    const std::string List = EigenvalueList(Set);
    S.Conclusion = {"eigenvalues " + List, "The eigenvalues: " + PolyLatexList(List) + ".",
                    "The eigenvalues: " + List + ".", "The eigenvalues: " + PolySaid(List) + "."};
    return S;
}

} // namespace tessarin::tasks
