// The transcript of a row reduction done by hand (the Row Reduce window's):
// every matrix and every operation, as plain text that tessarin-cli
// check-steps reads back, as LaTeX and as Markdown.
#pragma once

#include "analysis/FractionText.h"
#include "analysis/WorkedSteps.h"

#include <optional>
#include <string>
#include <vector>

namespace tessarin {

struct TTranscriptStep {
    TRowOperation Operation;
    // A step the student took as two operations at once: the second.
    std::optional<TRowOperation> Second;
    TFractionMatrix After;
};

struct TTranscript {
    TFractionMatrix Start;
    // How many of the last columns are right of the bar (0: no bar).
    int AugmentedCols = 0;
    std::vector<TTranscriptStep> Steps;

    [[nodiscard]] const TFractionMatrix& Current() const {
        return Steps.empty() ? Start : Steps.back().After;
    }
};

// Plain text: each matrix after a comment line that names how it was
// reached, matrices separated by one empty line, and a last comment with the
// form of the last matrix, so that check-steps reads it as it stands:
//   "# start\n1 2\n3 4\n\n# R2 <- R2 - 3*R1\n1 2\n0 -2\n\n# row echelon form\n"
// (two operations in one step: "# R1 <-> R2, then R2 <- 1/2*R2").
[[nodiscard]] std::string TranscriptText(const TTranscript& T);

// A LaTeX document body for pdflatex with amsmath: the start, then each
// matrix after an arrow labelled with its operation, the bar where it is:
//   "\[\left[\begin{array}{rr}...\end{array}\right]\]\n
//    \[\xrightarrow{R_2 \leftarrow R_2 - 3 R_1}\left[...\right]\]\n"
[[nodiscard]] std::string TranscriptLatex(const TTranscript& T);

// Markdown: each operation in Unicode in bold, each matrix in a fenced
// block with aligned columns and a bar before the augmented ones.
[[nodiscard]] std::string TranscriptMarkdown(const TTranscript& T);

} // namespace tessarin
