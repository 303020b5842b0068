// TTranscriptReader: the text of a row reduction written out by hand, for
// tessarin-cli check-steps and rowop. Matrices follow one another, separated
// by blank lines (one is usual; more, and blanks within them, are taken
// alike); the first is the start. Each matrix is strict matrix text (cli/
// StrictText.h): lines are rows, every cell a number, every row as long as
// the first. Each number is taken exactly, every digit: a decimal ("-1.5",
// ".5", "2.5E-7") or a fraction p/q. A line whose first character other
// than a blank is "#" is a comment, passed over: it neither ends a matrix nor
// belongs to one ("# R2 <- R2 - 3*R1", as the Row Reduce window's Copy as
// Text writes the operations).
//
// Matrices are handed on one by one as they end, so that memory does not
// grow with the transcript. Faults raise EInputError naming the matrix and
// the line it starts on:
//   "Matrix 2 (line 4): Row 1, column 2 is not a number: x"
//   "Matrix 1 (line 1) has more than 20 rows"
//   "Matrix 1 (line 1): Row 1, column 1 has an exponent beyond 1000"
// and EError "The transcript holds no matrix" for a text with no number.
#pragma once

#include "analysis/FractionText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tessarin {

class TStrictTextReader;

class TTranscriptReader {
public:
    // The largest exponent a decimal may have: 1E1000 has 1001 digits, and
    // a row reduction of such numbers is no longer one done by hand.
    static constexpr int MaxExponent = 1000;

    using TTake = std::function<void(TFractionMatrix M)>;
    explicit TTranscriptReader(TTake Take);
    ~TTranscriptReader();
    TTranscriptReader(const TTranscriptReader&) = delete;
    TTranscriptReader& operator=(const TTranscriptReader&) = delete;

    // Raw text in chunks cut anywhere. Raises at a fault.
    void FeedText(std::string_view Chunk);
    // The whole transcript is always read.
    static bool Settled() { return false; }
    // Ends the text; the number of matrices handed on.
    int Finish();

private:
    void EndLine();
    void EndMatrix();

    TTake FTake;
    std::unique_ptr<TStrictTextReader> FMatrix; // the matrix being read, if any
    uint64_t FLine = 1;
    uint64_t FMatrixLine = 0; // where it began
    int FCount = 0;
    bool FLineBlank = true;
    bool FLineComment = false;
    bool FPendingCR = false;
};

} // namespace tessarin
