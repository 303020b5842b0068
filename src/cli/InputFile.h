// Reading matrix text from a file or standard input for tessarin-cli.
#pragma once

#include "base/Errors.h"
#include "matrix/Matrix.h"

#include <string>

namespace tessarin {

// A file that cannot be opened or read; exit status 2.
//   "Cannot open file \"m.txt\". No such file or directory"
class EInputError : public EError {
public:
    using EError::EError;
};

// Reads the whole text of FileName (standard input when FileName is "" or
// "-") with the calculator's reader, Auto Size on, into a new matrix that
// starts as the grid does, 1 x 1 zero. Size warnings go to Warn. The text ends
// at its first NUL. Memory does not grow with the text. Raises EInputError,
// or EOverflow for a number beyond the element range.
TMatrix ReadMatrixFile(const std::string& FileName, const TWarningHook& Warn);

} // namespace tessarin
