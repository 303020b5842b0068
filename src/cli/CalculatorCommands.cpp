// The calculator's own commands: the values the grid would show.
#include "cli/CommandTable.h"

#include "text/NumberText.h"

#include <ostream>

namespace tessarin {

namespace {

// The engine's commands change the matrix as the buttons do.
TCliCommand EngineCommand(std::string Name, void (TMatrix::*Operation)()) {
    // Operation is captured by value, so the stored command stays valid after EngineCommand
    // returns; each run reads a matrix of its own.
    return {std::move(Name), [Operation](const std::vector<std::string>& Operands,
                                         std::ostream& Out, std::ostream& Err) {
                // ReadCliElements, not ReadCliMatrix: Grid holds 0 for a number beyond the range,
                // so that input must raise EOverflow before Operation works on it. M is not const
                // because Operation changes Grid in place.
                TCliMatrix M = ReadCliElements(SingleFileOperand(Operands), Err);
                (M.Grid.*Operation)();
                // Reached only if Operation did not raise, so a failed command writes no rows.
                WriteRows(Out, M.Grid);
            }};
}

} // namespace

TCliArea CalculatorArea() {
    TCliArea Area;
    // det has its own lambda because Determinant returns a value, while EngineCommand takes void
    // members and prints the changed grid.
    Area.Commands = {
        {"det",
         [](const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
             const TCliMatrix M = ReadCliElements(SingleFileOperand(Operands), Err);
             Out << FormatElement(M.Grid.Determinant(), 0) << '\n';
         }},
        EngineCommand("adj", &TMatrix::Adjoint),
        EngineCommand("inv", &TMatrix::Invert),
        EngineCommand("trans", &TMatrix::Transpose),
        EngineCommand("neg", &TMatrix::Negate),
    };
    Area.Help = "The calculator's own commands (the values the grid would show):\n"
                "  det        determinant\n"
                "  adj        adjoint\n"
                "  inv        inverse\n"
                "  trans      transpose\n"
                "  neg        negation\n";
    return Area;
}

} // namespace tessarin
