// Checks run on arbitrary bytes by the fuzz targets and by the corpus replay
// test. Each returns an empty string when all is well, otherwise what went
// wrong. None may crash, hang or let an unexpected exception out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// Byte 0 picks the decimal separator, the rest is cell text. Reading either
// fails with EConvertError or gives a value that matches glibc's correctly
// rounded strtold (when its digits are exact) and survives write-then-read.
std::string CheckCellText(const uint8_t* Data, size_t Size);

// The bytes as a token (TokenToElement) and, the first ten, as an element's
// bit pattern (FormatElement).
std::string CheckToken(const uint8_t* Data, size_t Size);

// Bytes 0-4 pick AutoSize, the matrix's counts and two cut places; the rest
// is raw matrix text. Reading it whole, in pieces, and by a plain reference
// reader built from the token scanner must agree in every detail.
std::string CheckMatrixText(const uint8_t* Data, size_t Size);

// Byte 0 picks AutoSize and the table format, bytes 1-4 the matrix's counts
// and two cut places; the rest is a table's raw text. Reading it whole, in
// pieces, and by a plain reference reader that keeps every cell as text must
// agree in every detail.
std::string CheckTable(const uint8_t* Data, size_t Size);

// The bytes as a file's: decoding them whole and in pieces of 1 to 7 bytes
// (byte 0 picks the pattern) gives the same verdict, and for text the same
// text; text without a UTF-16 or UTF-32 mark comes through unchanged, and
// every converted text is well-formed UTF-8.
std::string CheckTextDecoder(const uint8_t* Data, size_t Size);

// Any text read as matrix text (Auto Size), taken as the grid shows it and
// analysed as tessarin-cli does: every answer comes back or raises the
// analysis's own EAnalysisLimit, and the answers agree with each other (rank,
// singularity, inverse, condition number, trusted digits, eigenvalue count).
std::string CheckAnalysis(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
