// Checks the row reduction fuzz targets run on arbitrary bytes, replayed over
// fuzz/corpus by a normal test as FuzzChecks.h's are. Each returns an empty
// string when all is well, otherwise what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// Byte 0 picks the matrix's row count (1 to 20), the rest is a typed row
// operation. Reading it either raises ERowOperationError or gives an
// operation on rows that exist, with a factor in lowest terms, that its
// ASCII and Unicode forms read back as, and that applies to a matrix of that
// many rows.
std::string CheckRowOperation(const uint8_t* Data, size_t Size);

// Byte 0 picks where the text is cut, the rest is a transcript. Reading it
// whole and in pieces gives the same matrices or the same error, and every
// verdict on a step between matrices of one size holds when replayed: the
// operation of a correct step gives the next matrix, the two of a
// two-operation step do, and a wrong step's entries are what they say.
std::string CheckTranscript(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
