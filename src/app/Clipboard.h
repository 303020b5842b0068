// The system clipboard's plain text as 8-bit text.
#pragma once

#include "calculator/Interfaces.h"

#include <QString>

namespace tessarin {

// Unicode clipboard text as 8-bit text: it ends at the first NUL, keeps at
// most MaxChars characters, and every character beyond Latin-1 becomes '?'
// (it is no number character, so it separates numbers as any other would).
//   ("1 2\r\n3 4", 100) -> "1 2\r\n3 4";  ("12345", 3) -> "123"
//   ("1\u20132", 100) -> "1?2";           ("1\0 2", 100) -> "1"
std::string ClipboardTo8Bit(const QString& Text, std::size_t MaxChars);

class TClipboard : public IClipboard {
public:
    bool HasText() const override;
    std::string GetText(std::size_t MaxChars) override;
    // The 8-bit text read as Latin-1 replaces everything the clipboard held.
    void SetText(const std::string& Text) override;
};

} // namespace tessarin
