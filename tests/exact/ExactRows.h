// Exact matrices for the exact layer's tests written as one line of rows
// ("1 2 / 3 4"), the same form back for failure messages, and the text of
// a refusal.
#pragma once

#include "base/Errors.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tessarin::exact_rows {

// "1 2 / 3 4" as a matrix, rows split by "/"; "" is the empty matrix.
inline TExactMatrix M(const std::string& Rows) {
    std::istringstream In(Rows);
    std::vector<std::string> Texts;
    int RowCount = 1;
    for (std::string Word; In >> Word;)
        if (Word == "/")
            ++RowCount;
        else
            Texts.push_back(Word);
    if (Texts.empty()) return {};
    return ExactMatrixOfTexts(RowCount, int(Texts.size()) / RowCount, Texts);
}

// Every entry's text in the same form, for a failure that shows them all.
inline std::string Shown(const TExactMatrix& A) {
    std::string Text;
    for (int r = 0; r < A.Rows(); ++r) {
        for (int c = 0; c < A.Cols(); ++c)
            Text += (c > 0 ? " " : "") + A.Text(r, c);
        Text += r + 1 < A.Rows() ? " / " : "";
    }
    return Text;
}

// The user's text of what Work raises, or "no refusal".
inline std::string Refusal(const std::function<void()>& Work) {
    try {
        Work();
    } catch (const EError& E) {
        return E.what();
    }
    return "no refusal";
}

} // namespace tessarin::exact_rows
