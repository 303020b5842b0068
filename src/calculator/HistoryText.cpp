/*
 * Turns the undo history into text, as single values for one entry or as a whole document.
 * HistoryText walks the kept entries from the oldest on and puts a title above each entry's matrix
 * lines; both formats share the helpers and differ in the framing. A step's number is its index
 * plus the count of dropped entries, so it stays the same when older entries go.
 */
#include "calculator/HistoryText.h"

#include "text/AlignedColumns.h"
#include "text/NumberText.h"
#include "text/SizeText.h"

#include <algorithm>
#include <vector>

namespace tessarin {

namespace {

// The rows of M as lines of right-aligned cell texts, two blanks apart.
std::vector<std::string> MatrixLines(const TMatrix& M) {
    std::vector<std::vector<std::string>> Texts(size_t(M.FRows),
                                                std::vector<std::string>(size_t(M.FCols)));
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c)
            Texts[size_t(r)][size_t(c)] = FormatElement(M.FData[c][r], 0);
    std::vector<std::string> Lines = AlignedColumns(Texts);
    // Without this line an entry whose matrix gives no lines would show nothing below its title.
    if (Lines.empty()) Lines.emplace_back("(no rows)");
    return Lines;
}

// "2. Det: 1 x 1 = -2"
std::string EntryTitle(const TUndoHistory& History, std::size_t Index) {
    const TUndoHistory::TEntry& Entry = History.Entry(Index);
    std::string Title = std::to_string(History.Dropped() + Index) + ". " + Entry.Name + ": " +
                        StepSize(Entry.State);
    if (const std::string Value = StepValue(Entry.State); !Value.empty()) Title += " = " + Value;
    return Title;
}

std::string StepCount(const TUndoHistory& History) {
    // The first state is step 0, so one is taken off: 3 dropped and 5 kept entries are steps 0 to
    // 7, "7 steps". Count() must not be 0 while nothing is dropped, or the unsigned result wraps.
    const std::size_t Steps = History.Dropped() + History.Count() - 1;
    return std::to_string(Steps) + (Steps == 1 ? " step" : " steps");
}

// Where the kept history begins, once the limits have dropped its start.
std::string KeptFrom(const TUndoHistory& History) {
    // Returning here also keeps Dropped() - 1 from wrapping below 0.
    if (History.Dropped() == 0) return "";
    return "Steps 0 to " + std::to_string(History.Dropped() - 1) +
           " are no longer kept; the history begins at step " + std::to_string(History.Dropped()) +
           ".\n";
}

} // namespace

std::string StepSize(const TCalculatorState& State) {
    return SizeText(State.Current.FRows, State.Current.FCols);
}

std::string StepValue(const TCalculatorState& State) {
    const TMatrix& M = State.Current;
    // The size is tested first, so an empty matrix never has its element read.
    return M.FCols == 1 && M.FRows == 1 ? FormatElement(M.FData[0][0], 0) : std::string();
}

std::string HistoryText(const TUndoHistory& History, THistoryFormat Format) {
    const bool Markdown = Format == THistoryFormat::Markdown;
    std::string Text;
    if (Markdown)
        Text = "# Tessarin history\n\n" + StepCount(History) +
               ". Each matrix is the current matrix after the step; > marks the present "
               "state.\n";
    else
        Text = "Tessarin history: " + StepCount(History) +
               ". Each matrix is the current matrix after the step; > marks the present "
               "state.\n";
    Text += KeptFrom(History);
    for (std::size_t i = 0; i < History.Count(); ++i) {
        // Present() is compared as an index among the kept entries, not as a step number.
        const bool Present = i == History.Present();
        Text += '\n';
        if (Markdown) {
            Text += "## " + std::string(Present ? "> " : "") + EntryTitle(History, i) +
                    (Present ? " (present state)" : "") + "\n\n";
            // The fence keeps the runs of blanks that align the columns.
            Text += "```\n";
            for (const std::string& Line : MatrixLines(History.Entry(i).State.Current))
                Text += Line + '\n';
            Text += "```\n";
        } else {
            // Both prefixes are two characters wide, so marked and unmarked titles line up.
            Text += (Present ? "> " : "  ") + EntryTitle(History, i) + '\n';
            for (const std::string& Line : MatrixLines(History.Entry(i).State.Current))
                Text += "    " + Line + '\n';
        }
    }
    return Text;
}

} // namespace tessarin
