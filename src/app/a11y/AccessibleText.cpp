/*
 * Serves ranges of Whole() and reports an empty selection and no attributes, keeping nothing
 * between calls.
 */
#include "app/a11y/AccessibleText.h"

#include <algorithm>

namespace tessarin {

void TReadOnlyText::selection(int, int* StartOffset, int* EndOffset) const {
    *StartOffset = 0;
    *EndOffset = 0;
}

QString TReadOnlyText::text(int StartOffset, int EndOffset) const {
    const QString All = Whole();
    const int Count = static_cast<int>(All.size());
    if (EndOffset < 0 || EndOffset > Count) EndOffset = Count;
    // The end is settled first, so the bounds stay in order: for "-2.5", text(3, 1) starts at 1
    // and gives "".
    StartOffset = std::clamp(StartOffset, 0, EndOffset);
    return All.mid(StartOffset, EndOffset - StartOffset);
}

QString TReadOnlyText::attributes(int, int* StartOffset, int* EndOffset) const {
    *StartOffset = 0;
    *EndOffset = characterCount();
    return {};
}

} // namespace tessarin
