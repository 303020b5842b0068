// The system clipboard's plain text as 8-bit text.
#pragma once

#include "calculator/Interfaces.h"

#include <QString>

#include <chrono>

namespace tessarin {

// Unicode clipboard text as 8-bit text: it ends at the first NUL, keeps at
// most MaxChars characters, and every character beyond Latin-1 becomes '?'
// (it is no number character, so it separates numbers as any other would).
//   ("1 2\r\n3 4", 100) -> "1 2\r\n3 4";  ("12345", 3) -> "123"
//   ("1\u20132", 100) -> "1?2";           ("1\0 2", 100) -> "1"
std::string ClipboardTo8Bit(const QString& Text, std::size_t MaxChars);

// On X11 the clipboard of another program is read through XcbClipboard.h:
// only as much as is kept, and an owner that does not answer within
// ClipboardTimeout gives "Cannot open clipboard". Elsewhere, and for the
// program's own clipboard, Qt's clipboard is read.
class TClipboard : public IClipboard {
public:
    static constexpr std::chrono::milliseconds ClipboardTimeout{1500};

    // An owner that does not answer counts as offering text, so that the
    // GetText that follows reports it at once, without waiting again.
    bool HasText() const override;
    std::string GetText(std::size_t MaxChars) override;
    // The 8-bit text read as Latin-1 replaces everything the clipboard held.
    void SetText(const std::string& Text) override;

private:
    mutable bool FNoAnswer = false; // the last HasText waited in vain
};

} // namespace tessarin
