/*
 * Works in two passes over the rows: the first finds the widest cell of each column, the second
 * pads cells on the left to that width, so no line is built before every row is measured.
 */
#include "text/AlignedColumns.h"

#include <algorithm>

namespace tessarin {

namespace {

// Characters of UTF-8 text: every byte that does not continue a character.
size_t Characters(const std::string& Text) {
    return size_t(std::count_if(Text.begin(), Text.end(), [](char C) {
        return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
}

} // namespace

std::vector<std::string> AlignedColumns(const std::vector<std::vector<std::string>>& Rows) {
    std::vector<size_t> Widths;
    for (const auto& Row : Rows) {
        if (Widths.size() < Row.size()) Widths.resize(Row.size(), 0);
        for (size_t c = 0; c < Row.size(); ++c)
            Widths[c] = std::max(Widths[c], Characters(Row[c]));
    }
    std::vector<std::string> Lines;
    for (const auto& Row : Rows) {
        std::string Line;
        for (size_t c = 0; c < Row.size(); ++c) {
            if (c > 0) Line += "  ";
            // Cannot wrap below zero: the first pass raised Widths[c] to at least this cell's
            // count.
            Line.append(Widths[c] - Characters(Row[c]), ' ');
            Line += Row[c];
        }
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

} // namespace tessarin
