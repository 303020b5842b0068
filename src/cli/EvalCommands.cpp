// tessarin-cli eval: an expression of the workspace's language over named
// matrix files or a saved workspace, exactly or on the calculator's engine.
#include "cli/CommandTable.h"
#include "cli/InputFile.h"
#include "exact/ExactText.h"
#include "expr/EngineEvaluation.h"
#include "expr/ExprParser.h"
#include "workspace/ExactEvaluation.h"
#include "workspace/ResultText.h"
#include "workspace/WorkspaceFile.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <ostream>

namespace tessarin {

namespace {

// What the operands of eval come down to. An empty WorkspaceFile means that --file was not given;
// Bindings keeps the order of the command line and holds each name once.
struct TEvalOperands {
    std::string Expression;
    bool Engine = false;
    std::string WorkspaceFile;
    std::vector<std::pair<std::string, std::string>> Bindings; // NAME, FILE
};

// One pass from left to right: the first operand that is not an option is the expression, and each
// later one is a binding. So "--engine A*B A=a.txt B=b.txt" gives Engine true, the expression
// "A*B" and two bindings. Options may also follow the expression.
TEvalOperands ParseOperands(const std::vector<std::string>& Operands) {
    TEvalOperands R;
    bool HaveExpression = false;
    bool OptionsEnded = false;
    for (std::size_t K = 0; K < Operands.size(); ++K) {
        const std::string& Op = Operands[K];
        if (!OptionsEnded && Op == "--") {
            // From here on an operand spelled like an option, even a second "--", is taken as the
            // expression or a binding.
            OptionsEnded = true;
        } else if (!OptionsEnded && Op == "--engine") {
            R.Engine = true;
        } else if (!OptionsEnded && Op == "--file") {
            if (K + 1 >= Operands.size()) throw EUsage("eval: --file needs a WORKSPACE");
            if (!R.WorkspaceFile.empty()) throw EUsage("eval: --file given twice");
            // Steps over the value, so it is taken as a file name whatever its spelling. RunCli
            // has refused empty operands, so the test for a second --file can rely on the name
            // being non-empty.
            R.WorkspaceFile = Operands[++K];
        } else if (!HaveExpression) {
            R.Expression = Op;
            HaveExpression = true;
        } else {
            // The split is at the first "=", so a file name may contain more of them: "A=x=1.txt"
            // binds A to "x=1.txt".
            const std::size_t Equals = Op.find('=');
            if (Equals == std::string::npos) throw EUsage("eval: '" + Op + "' is not NAME=FILE");
            const std::string Name = Op.substr(0, Equals);
            if (!TWorkspace::IsStorableName(Name))
                throw EUsage("eval: '" + Name + "' is not a name (A to Z but I)");
            for (const auto& Bound : R.Bindings)
                if (Bound.first == Name) throw EUsage("eval: " + Name + " is bound twice");
            // "A=" is not an empty operand, so it passes RunCli's check and has to be caught here.
            if (Equals + 1 == Op.size()) throw EUsage("eval: " + Name + "= names no file");
            R.Bindings.emplace_back(Name, Op.substr(Equals + 1));
        }
    }
    if (!HaveExpression) throw EUsage("eval: missing EXPR");
    return R;
}

// The text of a workspace file, read whole up to the reader's limit.
std::string WorkspaceFileText(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw EInputError("Cannot open file \"" + Path + "\". " + SystemErrorText(errno));
    std::string Text;
    std::vector<char> Buffer(std::size_t(64) * 1024);
    // The last block is usually short, which makes read() fail although bytes arrived; gcount()
    // keeps them. A file of 100000 bytes comes as 65536, then 34464, and the third turn gets none
    // and ends the loop.
    while (In.read(Buffer.data(), std::streamsize(Buffer.size())) || In.gcount() > 0) {
        Text.append(Buffer.data(), std::size_t(In.gcount()));
        if (Text.size() > MaxWorkspaceFileBytes) break; // the reader refuses it
    }
    // Reaching the end of the file sets only the end and fail bits; the bad bit tells a real read
    // error from that.
    if (In.bad()) throw EInputError("Cannot open file \"" + Path + "\". " + SystemErrorText(EIO));
    return Text;
}

// The workspace is loaded before the bindings are set, so a NAME=FILE replaces a saved value of
// that name. The expression is parsed last, so a file that cannot be read is reported before a
// fault in the expression.
void RunEval(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    const TEvalOperands Op = ParseOperands(Operands);
    const auto Warn = [&](const std::string& Message) {
        Err << "tessarin-cli: " << Message << '\n';
    };
    TWorkspace W;
    if (!Op.WorkspaceFile.empty()) {
        try {
            W = ReadWorkspaceText(WorkspaceFileText(Op.WorkspaceFile));
        } catch (const EWorkspaceFileError& E) {
            // Puts the path before the reader's message and makes the failure an input error, exit
            // status 2.
            throw EInputError(Op.WorkspaceFile + ": " + E.what());
        }
    }
    for (const auto& [Name, File] : Op.Bindings) {
        if (Op.Engine) { // the grid's numbers, as det and inv take them
            const TCliMatrix M = ReadCliElements(File, Err);
            // The exact value is derived from the grid's elements and not from the cell texts, so
            // both halves of the stored value describe the same number.
            W.Set(Name, TNamedValue{TValueKind::Matrix, TExactMatrix::OfMatrix(M.Grid), M.Grid});
        } else {
            const TCliTexts T = ReadCliTexts(File, Warn);
            TExactMatrix Exact = ExactMatrixOfTexts(T.Rows, T.Cols, T.Texts);
            // The Workspace's arithmetic is over the rationals.
            if (Exact.Domain() != TExactDomain::Rational)
                throw EInputError(File + ": eval takes rational numbers only");
            W.Set(Name, TNamedValue::OfExact(TValueKind::Matrix, Exact));
        }
    }
    // Only the statement's Root is evaluated below, and W is local, so a workspace file is read
    // but never written back.
    const TStatement S = ParseExpression(Op.Expression);
    if (Op.Engine) {
        // Keeps the values whose addresses the lookup hands to the evaluator, so it must outlive
        // the call. Map nodes do not move when others are inserted, and looking a name up again
        // assigns in place, so earlier pointers stay valid.
        std::map<std::string, TEngineValue, std::less<>> Names;
        const TEngineValue V =
            EvaluateOnEngine(*S.Root, [&](std::string_view Name) -> const TEngineValue* {
                const TNamedValue* Named = W.Find(Name);
                if (!Named) return nullptr;
                // Tested only when the expression asks for the name, so a value without an engine
                // form elsewhere in the workspace does not stop the evaluation.
                if (!Named->Engine)
                    throw EError(std::string(Name) +
                                 " has no 80-bit value: it lies beyond the element range");
                return &Names
                            .insert_or_assign(std::string(Name),
                                              TEngineValue{Named->Kind, *Named->Engine})
                            .first->second;
            });
        WriteRows(Out, V.Value);
        return;
    }
    // Serves the exact lookup as the map above serves the engine: it owns the values that the
    // returned pointers refer to.
    std::map<std::string, TExactValue, std::less<>> Names;
    const TExactValue V =
        EvaluateExactly(*S.Root, [&](std::string_view Name) -> const TExactValue* {
            const TNamedValue* Named = W.Find(Name);
            if (!Named) return nullptr;
            return &Names
                        .insert_or_assign(std::string(Name), TExactValue{Named->Kind, Named->Exact})
                        .first->second;
        });
    for (const std::string& Row : ExactRows(V.Value))
        Out << Row << '\n';
}

} // namespace

TCliArea EvalArea() {
    TCliArea Area;
    Area.Commands = {{"eval", RunEval}};
    Area.Help = "Expressions (the workspace's language, as in the Workspace window):\n"
                "  eval EXPR [NAME=FILE ...]   EXPR evaluated exactly, each NAME (A to Z\n"
                "                              but I) bound to the matrix of its FILE with\n"
                "                              every digit as written; a matrix is printed\n"
                "                              as rows of exact numbers, a number alone\n"
                "  eval --engine EXPR ...      the same on the calculator's 80-bit engine,\n"
                "                              the files read as for det and inv, printed\n"
                "                              with 15 significant digits\n"
                "  eval --file WORKSPACE EXPR  the names of a saved workspace (NAME=FILE\n"
                "                              operands add to them or replace them)\n"
                "  EXPR: + - * with scalar juxtaposition (2C, 1/2 A), / by a number, ^ with\n"
                "  a whole exponent (A^-1, A^3), ' or ^T for the transpose, parentheses,\n"
                "  I and I(n), zeros(m,n), ans, det inv adj trans rank rref trace\n"
                "  solve(A,B), and NAME = EXPR. Example:\n"
                "    tessarin-cli eval 'A*B^-1-2C' A=a.txt B=b.txt C=c.txt\n"
                "  A fault of EXPR is an error naming its place (\"Expected ) at character\n"
                "  9\", \"Unknown name Q\"; exit status 1).\n";
    return Area;
}

} // namespace tessarin
