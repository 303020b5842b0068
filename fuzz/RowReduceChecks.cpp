/*
 * Checks typed row operations and whole transcripts by replaying what the analysis says about
 * them. CheckRowOperation parses one operation, writes it in two forms and reads each back, then
 * applies it to a sample matrix. CheckTranscript reads the same text whole and in pieces, then
 * hands each pair of neighbouring matrices of one size to CheckVerdict, which applies the
 * operations named and compares the results.
 */
#include "RowReduceChecks.h"

#include "analysis/RowOperationText.h"
#include "analysis/StepCheck.h"
#include "cli/Transcript.h"

#include <string_view>
#include <vector>

namespace tessarin::fuzz {

namespace {

// An integer matrix of Rows rows and 3 columns whose rows differ.
TFractionMatrix Sample(int Rows) {
    // Cells are filled row by row, the order CheckVerdict indexes them in. The first two rows are
    // 2 2 0 and 4 5 4.
    TFractionMatrix M{Rows, 3, {}};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 3; ++c)
            M.Cells.push_back(std::to_string((r + 1) * (c + 2) - c * c));
    return M;
}

// The matrices of a transcript, or the error it raised.
struct TRead {
    // Matrices delivered before an error stay here, so readings that fail are still compared by
    // what they gave first.
    std::vector<TFractionMatrix> Matrices;
    std::string Error;
};

// Piece must be at least 1, or the loop would not advance. The last piece may be shorter, as
// substr stops at the end.
TRead Read(std::string_view Text, size_t Piece) {
    TRead R;
    try {
        TTranscriptReader Reader([&](TFractionMatrix M) { R.Matrices.push_back(std::move(M)); });
        for (size_t i = 0; i < Text.size(); i += Piece)
            Reader.FeedText(Text.substr(i, Piece));
        // Finish is inside the try because an error it raises is part of the reading's outcome as
        // well.
        Reader.Finish();
    } catch (const EError& E) {
        R.Error = E.what();
    }
    return R;
}

// Both matrices must have the same size, which the caller ensures.
std::string CheckVerdict(const TFractionMatrix& Before, const TFractionMatrix& After) {
    const TStepVerdict V = CheckStep(Before, After);
    switch (V.Kind) {
    case TVerdictKind::Correct:
        if (Applied(Before, V.Operation) != After) return "correct step does not replay";
        break;
    case TVerdictKind::TwoOperations:
        // The order matters: Second applies to the result of Operation, not to Before.
        if (Applied(Applied(Before, V.Operation), V.Second) != After)
            return "two-operation step does not replay";
        break;
    case TVerdictKind::Wrong: {
        // A wrong step still names an operation; its true result must differ from After, and at
        // the very entry the verdict names.
        const TFractionMatrix Result = Applied(Before, V.Operation);
        if (Result == After) return "wrong step is right";
        if (After.At(V.Row, V.Col) != V.Found || Result.At(V.Row, V.Col) != V.Expected)
            return "wrong step names the wrong entries";
        // Every cell ahead of the named one must agree. With 3 columns, row 1 and column 2 give
        // index 5, so cells 0 to 4 are compared.
        for (int i = 0; i < V.Row * After.Cols + V.Col; ++i)
            if (Result.Cells[size_t(i)] != After.Cells[size_t(i)])
                return "wrong step does not name the first differing entry";
        break;
    }
    case TVerdictKind::NotRowOperation:
        // This verdict names nothing to replay, so it is accepted as it is.
        break;
    }
    return "";
}

} // namespace

std::string CheckRowOperation(const uint8_t* Data, size_t Size) {
    if (Size == 0) return "";
    const int Rows = 1 + Data[0] % 20;
    const std::string_view Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    TRowOperation Op;
    try {
        Op = ParseRowOperation(Text, Rows);
    } catch (const ERowOperationError&) {
        return "";
    }
    if (Op.Row < 0 || Op.Row >= Rows || Op.Other < 0 || Op.Other >= Rows) return "row out of range";
    if (Op.Kind != TOperationKind::Swap) {
        // ExactFractionMatrix gives the reduced form, so a factor left as "2/4" would come back as
        // "1/2" and differ.
        if (Op.Factor == "0" || ExactFractionMatrix(1, 1, {Op.Factor}).Cells[0] != Op.Factor)
            return "factor not in lowest terms: " + Op.Factor;
        // Scaling has the same row in Row and Other, while adding a multiple needs two different
        // rows; either mismatch is reported.
        if ((Op.Kind == TOperationKind::Scale) != (Op.Row == Op.Other))
            return "scaling and addition confused";
    }
    try {
        if (ParseRowOperation(OperationCourseText(Op), Rows) != Op)
            return "ASCII form reads back wrong";
        if (ParseRowOperation(OperationUnicode(Op), Rows) != Op)
            return "Unicode form reads back wrong";
    } catch (const EError& E) {
        return std::string("written form not read: ") + E.what();
    }
    (void)Applied(Sample(Rows), Op);
    return "";
}

std::string CheckTranscript(const uint8_t* Data, size_t Size) {
    if (Size == 0) return "";
    const std::string_view Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    // The extra 1 keeps the piece size above zero for empty text and still takes everything in one
    // piece.
    const TRead Whole = Read(Text, Text.size() + 1);
    // Pieces are 1 to 7 bytes long: a first byte of 9 gives 3.
    const TRead Pieces = Read(Text, 1 + Data[0] % 7);
    if (Whole.Error != Pieces.Error) return "pieces: " + Pieces.Error + "; whole: " + Whole.Error;
    if (Whole.Matrices != Pieces.Matrices) return "pieces read other matrices";
    for (size_t i = 1; i < Whole.Matrices.size(); ++i) {
        const TFractionMatrix &Before = Whole.Matrices[i - 1], &After = Whole.Matrices[i];
        if (Before.Rows != After.Rows || Before.Cols != After.Cols) continue;
        if (const std::string P = CheckVerdict(Before, After); !P.empty())
            return "step " + std::to_string(i) + ": " + P;
    }
    // The result is not compared with anything; the reduction only has to come back for the last
    // matrix.
    if (!Whole.Matrices.empty()) (void)EchelonFormOf(Whole.Matrices.back());
    return "";
}

} // namespace tessarin::fuzz
