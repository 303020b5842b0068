#include "cli/Transcript.h"

#include "analysis/RowOperation.h"
#include "cli/InputFile.h"
#include "cli/StrictText.h"

namespace tessarin {

namespace {

// A strict reader's number as ExactTextToRational reads it, every digit:
//   "+.5" -> "0.5";  "5." -> "5";  "2.5e+7" -> "2.5E7";  "+3/4" -> "3/4"
// Raises EInputError for an exponent beyond MaxExponent, naming the cell
// (rows and columns from 0) of the matrix called Name.
std::string ExactText(const std::string& Cell, const std::string& Name, int Row, int Col) {
    std::string Text = Cell;
    if (!Text.empty() && Text[0] == '+') Text.erase(0, 1);
    if (TStrictTextReader::IsFraction(Text)) return Text;
    const size_t Mark = Text.find_first_of("Ee");
    std::string Mantissa = Text.substr(0, Mark);
    std::string Exponent = Mark == std::string::npos ? "" : Text.substr(Mark + 1);
    const bool Negative = !Mantissa.empty() && Mantissa[0] == '-';
    if (Negative) Mantissa.erase(0, 1);
    if (!Mantissa.empty() && Mantissa[0] == '.') Mantissa.insert(0, "0");
    if (!Mantissa.empty() && Mantissa.back() == '.') Mantissa.pop_back();
    std::string Result = (Negative ? "-" : "") + Mantissa;
    if (Exponent.empty()) return Result;
    const bool NegativeExponent = Exponent[0] == '-';
    if (Exponent[0] == '-' || Exponent[0] == '+') Exponent.erase(0, 1);
    const size_t First = Exponent.find_first_not_of('0');
    Exponent = First == std::string::npos ? "0" : Exponent.substr(First);
    if (Exponent.size() > 4 || std::stoi(Exponent) > TTranscriptReader::MaxExponent)
        throw EInputError(Name + ": Row " + std::to_string(Row + 1) + ", column " +
                          std::to_string(Col + 1) + " has an exponent beyond " +
                          std::to_string(TTranscriptReader::MaxExponent));
    return Result + "E" + (NegativeExponent ? "-" : "") + Exponent;
}

} // namespace

TTranscriptReader::TTranscriptReader(TTake Take) : FTake(std::move(Take)) {}

TTranscriptReader::~TTranscriptReader() = default;

void TTranscriptReader::FeedText(std::string_view Chunk) {
    for (const char C : Chunk) {
        if (C == '\r' || C == '\n') {
            const bool SecondHalf = FPendingCR && C == '\n';
            FPendingCR = C == '\r';
            if (!SecondHalf) EndLine();
            continue;
        }
        FPendingCR = false;
        if (FLineComment) continue;
        // Blanks before a line's first number matter to nobody; a line of
        // them alone ends a matrix.
        if (FLineBlank && (C == ' ' || C == '\t')) continue;
        if (FLineBlank && C == '#') {
            FLineComment = true;
            continue;
        }
        if (!FMatrix) {
            FMatrix = std::make_unique<TStrictTextReader>();
            FMatrixLine = FLine;
        }
        FLineBlank = false;
        try {
            FMatrix->FeedText(std::string_view(&C, 1));
        } catch (const EInputError& E) {
            throw EInputError("Matrix " + std::to_string(FCount + 1) + " (line " +
                              std::to_string(FMatrixLine) + "): " + E.what());
        }
    }
}

void TTranscriptReader::EndLine() {
    if (FLineComment) {
        // Neither a row nor the end of a matrix.
    } else if (FLineBlank) {
        if (FMatrix) EndMatrix();
    } else {
        try {
            FMatrix->FeedText("\n");
        } catch (const EInputError& E) {
            throw EInputError("Matrix " + std::to_string(FCount + 1) + " (line " +
                              std::to_string(FMatrixLine) + "): " + E.what());
        }
        if (FMatrix->Settled())
            throw EInputError("Matrix " + std::to_string(FCount + 1) + " (line " +
                              std::to_string(FMatrixLine) + ") has more than " +
                              std::to_string(MaxSize) + " rows");
    }
    FLineBlank = true;
    FLineComment = false;
    ++FLine;
}

void TTranscriptReader::EndMatrix() {
    const std::string Name =
        "Matrix " + std::to_string(FCount + 1) + " (line " + std::to_string(FMatrixLine) + ")";
    TStrictTextReader::TCells Cells;
    try {
        Cells = FMatrix->Finish();
    } catch (const EInputError& E) {
        throw EInputError(Name + ": " + E.what());
    }
    FMatrix.reset();
    if (Cells.Cols > uint64_t(MaxSize))
        throw EInputError(Name + " has more than " + std::to_string(MaxSize) + " columns");
    const int Rows = int(Cells.Rows), Cols = int(Cells.Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            std::string& Cell = Cells.Texts[size_t(r) * size_t(Cols) + size_t(c)];
            Cell = ExactText(Cell, Name, r, c);
        }
    ++FCount;
    FTake(ExactFractionMatrix(Rows, Cols, Cells.Texts));
}

int TTranscriptReader::Finish() {
    if (!FLineBlank) EndLine();
    if (FMatrix) EndMatrix();
    if (FCount == 0) throw EError("The transcript holds no matrix");
    return FCount;
}

} // namespace tessarin
