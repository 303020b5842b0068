// Factorizations and matrix functions: plu, ldl, chol, qr, svd, pow, exp.
#include "analysis/Factorizations.h"
#include "analysis/MatrixFunctions.h"
#include "cli/CommandTable.h"
#include "exact/ExactFactorizations.h"

#include <charconv>
#include <ostream>

namespace tessarin {

namespace {

// Writes the matrices in the order given, one empty line between them.
void WriteMatrices(std::ostream& Out, std::initializer_list<const TFractionMatrix*> Matrices) {
    // The list holds pointers, so no matrix is copied; each one must stay alive until the call
    // returns, which is why the callers keep their factors in a local.
    bool First = true;
    for (const TFractionMatrix* M : Matrices) {
        // The separator goes before each matrix but the first: P, L and U get two of them, and
        // nothing trails the last. It shows as an empty line because the text before it has
        // already ended its last row.
        if (!First) Out << '\n';
        First = false;
        Out << PlainText(*M);
    }
}

// Exact matrices as WriteMatrices writes fractions.
void WriteExactMatrices(std::ostream& Out, std::initializer_list<const TExactMatrix*> Matrices) {
    bool First = true;
    for (const TExactMatrix* M : Matrices) {
        if (!First) Out << '\n';
        First = false;
        Out << ExactRowsText(*M);
    }
}

// A command that analyses the one matrix it reads.
TCliCommand FactorCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body) {
    // This overload serves svd and exp, which have no algebraic body. Body is moved into the
    // closure because the command outlives this call.
    return {std::move(Name), [Body = std::move(Body)](const std::vector<std::string>& Operands,
                                                      std::ostream& Out, std::ostream& Err) {
                // M is a named local so that it lives until Body has returned.
                const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
                Body(*M.Analyse(), Out);
            }};
}

// The same with an exact answer over complex and radical entries: rational
// input keeps the analysis's answer.
TCliCommand FactorCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body,
                          std::function<void(const TExactMatrix&, std::ostream&)> Algebraic) {
    // The number of arguments picks the overload: a command given a second body comes here, and
    // the choice between the two bodies is made for each input when the command runs.
    return RationalOrAlgebraicCommand(std::move(Name), std::move(Body), std::move(Algebraic));
}

// K of "pow K [FILE]": an integer from -1000 to 1000.
int PowerOperand(const std::string& Text) {
    int K = 0;
    const char* End = Text.data() + Text.size();
    // from_chars reads a leading minus but not a plus, so one plus is stepped over: "+5" is parsed
    // from the "5".
    const char* Start = Text.data() + (!Text.empty() && Text[0] == '+' ? 1 : 0);
    const auto [Ptr, Error] = std::from_chars(Start, End, K);
    // The whole text must be used up: "2.5" stops at the point and "12x" at the x, and both are
    // refused. A number too long for int still has its digits passed over, so it goes on to the
    // range check below.
    if (Text.empty() || Ptr != End || Error == std::errc::invalid_argument)
        throw EUsage("K must be an integer: '" + Text + "'");
    // When the number does not fit an int, from_chars leaves K at 0. Without the test of Error,
    // "99999999999" would pass as the power 0.
    if (Error == std::errc::result_out_of_range || K < -MaxPowerExponent || K > MaxPowerExponent)
        throw EUsage("K must be from -" + std::to_string(MaxPowerExponent) + " to " +
                     std::to_string(MaxPowerExponent) + ": '" + Text + "'");
    return K;
}

// pow does not go through FactorCommand because K comes before the file: in "pow -2 FILE",
// Operands[0] is "-2" and the rest is the file operand.
void RunPower(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    if (Operands.empty()) throw EUsage("missing K");
    // K is parsed before the input is read, so a bad K is reported without waiting for standard
    // input.
    const int K = PowerOperand(Operands[0]);
    // With K alone the remaining list is empty, and SingleFileOperand gets no operand at all.
    const TCliMatrix M =
        ReadCliMatrix(SingleFileOperand({Operands.begin() + 1, Operands.end()}), Err);
    if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M)) {
        // A negative K needs the inverse, so a matrix without one has no such power; the empty
        // result is turned into the error here.
        const std::optional<TExactMatrix> Power = ExactPower(*Exact, K);
        if (!Power) throw EMatrixError("Matrix is singular");
        Out << ExactRowsText(*Power);
        return;
    }
    Out << PlainText(MatrixPower(*M.Analyse(), K));
}

} // namespace

TCliArea FactorArea() {
    TCliArea Area;
    Area.Commands = {
        FactorCommand(
            "plu",
            [](TAnalysis& A, std::ostream& Out) {
                // The factors stay in a local because WriteMatrices takes their addresses. The
                // algebraic body below lists them in the same order, so the output has one layout
                // for both kinds of input.
                const TPluFactors F = PluFactors(A);
                WriteMatrices(Out, {&F.P, &F.L, &F.U});
            },
            [](const TExactMatrix& A, std::ostream& Out) {
                const TExactPlu F = ExactPlu(A);
                WriteExactMatrices(Out, {&F.P, &F.L, &F.U});
            }),
        FactorCommand(
            "ldl",
            [](TAnalysis& A, std::ostream& Out) {
                const TLdlFactors F = LdlFactors(A);
                WriteMatrices(Out, {&F.L, &F.D});
            },
            [](const TExactMatrix& A, std::ostream& Out) {
                const TExactLdl F = ExactLdl(A);
                WriteExactMatrices(Out, {&F.L, &F.D});
            }),
        FactorCommand(
            "chol", [](TAnalysis& A, std::ostream& Out) { Out << PlainText(CholeskyFactor(A)); },
            [](const TExactMatrix& A, std::ostream& Out) {
                Out << ExactRowsText(ExactCholesky(A));
            }),
        FactorCommand(
            "qr",
            [](TAnalysis& A, std::ostream& Out) {
                const TQrFactors F = QrFactors(A);
                WriteMatrices(Out, {&F.Q, &F.R});
            },
            [](const TExactMatrix& A, std::ostream& Out) {
                const TExactQr F = ExactQr(A);
                WriteExactMatrices(Out, {&F.Q, &F.R});
            }),
        FactorCommand("svd",
                      [](TAnalysis& A, std::ostream& Out) {
                          // The values come as finished text and are printed in the order
                          // received, one per line.
                          for (const std::string& Value : SingularValues(A))
                              Out << Value << '\n';
                      }),
        {"pow", RunPower},
        FactorCommand(
            "exp", [](TAnalysis& A, std::ostream& Out) { Out << PlainText(MatrixExponential(A)); }),
    };
    // The bounds of K are written out in this text, while PowerOperand takes them from
    // MaxPowerExponent: a change of the constant needs a change here. The closing paragraph names
    // just the commands that have an algebraic path, so svd and exp are left out.
    Area.Help = "Factorizations and matrix functions (exact fractions where the answer is\n"
                "rational, else each number correctly rounded to 15 significant digits\n"
                "and certified; several matrices in the order named, one empty line\n"
                "between them):\n"
                "  plu        P, L, U with P A = L U: the pivot is the first nonzero entry\n"
                "             at or below the current row, columns left to right; any shape\n"
                "  ldl        L, D with A = L D L^T, without pivoting; A symmetric\n"
                "  chol       L with A = L L^T; A symmetric positive definite\n"
                "  qr         Q, R with A = Q R, R with a positive diagonal; A with\n"
                "             linearly independent columns\n"
                "  svd        the min(rows, cols) singular values, one per line, descending\n"
                "  pow K      A^K, exact, for an integer K from -1000 to 1000\n"
                "             (tessarin-cli pow -2 FILE)\n"
                "  exp        the matrix exponential e^A\n"
                "  Over complex or radical entries (3+4i, sqrt(2)) plu, ldl, chol, qr and\n"
                "  pow are exact, each number as exact-eig writes values: ldl and chol\n"
                "  with the conjugate transpose (A = L D L^*, A = L L^*; A Hermitian), qr\n"
                "  with Q^* Q = I; up to 10 rows and columns\n";
    return Area;
}

} // namespace tessarin
