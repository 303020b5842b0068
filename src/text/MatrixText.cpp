// The text members of TMatrix: one line per column out, tokens row by row in.
#include "matrix/Matrix.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

namespace tessarin {

void TMatrix::ToStrings(std::vector<std::string>& List) const {
    List.clear();
    for (int c = 0; c < FCols; ++c) {
        std::string Line;
        for (int r = 0; r < FRows; ++r) {
            if (r > 0) Line += ' ';
            // Always ".", whatever the separator: the text must read back the
            // same in every locale.
            Line += FormatElement(FData[c][r], 3, '.');
        }
        List.push_back(std::move(Line));
    }
}

void TMatrix::FromStrings(const std::vector<std::string>& List, bool AutoSize,
                          const TWarningHook& Warn) {
    TMatrixTextReader Reader(*this, AutoSize, Warn);
    for (const std::string& Line : List)
        Reader.FeedLine(Line);
    Reader.Finish();
}

} // namespace tessarin
