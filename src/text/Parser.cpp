#include "text/Parser.h"

#include "text/NumberChars.h"

namespace tessarin {

bool IsNumberChar(char C) {
    return detail::ClassOf(detail::LineClasses, C) == detail::ccNumber;
}

void ExtractNumbers(const std::string& Line, std::vector<std::string>& List) {
    const size_t N = Line.size();
    size_t i = 0;
    while (i < N) {
        while (i < N && !IsNumberChar(Line[i]))
            ++i;
        const size_t Start = i;
        while (i < N && IsNumberChar(Line[i]))
            ++i;
        if (i > Start) List.push_back(Line.substr(Start, i - Start));
    }
}

} // namespace tessarin
