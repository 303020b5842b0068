/*
 * Writes a transcript in three formats that share one path: the start, then each step's operations
 * followed by the matrix they lead to, then the echelon form of the last matrix. The matrices are
 * taken as stored and no operation is carried out again; only the form is worked out here, from
 * the transcript's current matrix.
 */
#include "analysis/TranscriptText.h"

#include "analysis/RowOperationText.h"
#include "analysis/StepCheck.h"
#include "analysis/StepText.h"
#include "text/AlignedColumns.h"

namespace tessarin {

namespace {

// A step's operations in one of the notations, "then" between two.
std::string Operations(const TTranscriptStep& Step, std::string (*Write)(const TRowOperation&),
                       const char* Then) {
    std::string Text = Write(Step.Operation);
    if (Step.Second) Text += Then + Write(*Step.Second);
    return Text;
}

// The bar becomes a cell of its own before alignment: 3 columns with 1 augmented put it before
// column index 2. Without augmented columns there is none.
std::string MarkdownMatrix(const TFractionMatrix& M, int AugmentedCols) {
    std::vector<std::vector<std::string>> Rows(size_t(M.Rows));
    const int Bar = M.Cols - AugmentedCols;
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c) {
            if (c == Bar && AugmentedCols > 0) Rows[size_t(r)].push_back("|");
            Rows[size_t(r)].push_back(M.At(r, c));
        }
    std::string Text = "```\n";
    for (const std::string& Line : AlignedColumns(Rows))
        Text += Line + "\n";
    return Text + "```\n";
}

std::string FormOf(const TTranscript& T) {
    return EchelonText(EchelonFormOf(T.Current()));
}

// A matrix that is not reduced needs its own sentence, since the other one says "is in".
std::string FormSentence(const TTranscript& T) {
    const TEchelonForm Form = EchelonFormOf(T.Current());
    return Form == TEchelonForm::NotReduced ? "The last matrix is not in row echelon form.\n"
                                            : "The last matrix is in " + EchelonText(Form) + ".\n";
}

} // namespace

// Everything but the matrices goes on lines starting with "#", so that a reader can skip it as
// comments. The bar is not written, because PlainText isn't given the augmented columns.
std::string TranscriptText(const TTranscript& T) {
    std::string Text = "# start\n" + PlainText(T.Start);
    for (const TTranscriptStep& Step : T.Steps)
        Text += "\n# " + Operations(Step, OperationCourseText, ", then ") + "\n" +
                PlainText(Step.After);
    return Text + "\n# " + FormOf(T) + "\n";
}

std::string TranscriptLatex(const TTranscript& T) {
    std::string Text = "\\[" + MatrixLatex(T.Start, T.AugmentedCols) + "\\]\n";
    for (const TTranscriptStep& Step : T.Steps)
        Text += "\\[\\xrightarrow{" + Operations(Step, OperationLatex, ",\\ ") + "}" +
                MatrixLatex(Step.After, T.AugmentedCols) + "\\]\n";
    return Text + FormSentence(T);
}

std::string TranscriptMarkdown(const TTranscript& T) {
    std::string Text = "Start:\n\n" + MarkdownMatrix(T.Start, T.AugmentedCols);
    // The separator closes the bold text and opens it again, so "then" stands between two bold
    // operations in plain type.
    for (const TTranscriptStep& Step : T.Steps)
        Text += "\n**" + Operations(Step, OperationUnicode, "**, then **") + "**\n\n" +
                MarkdownMatrix(Step.After, T.AugmentedCols);
    return Text + "\n" + FormSentence(T);
}

} // namespace tessarin
