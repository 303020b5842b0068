// The X11 clipboard (the CLIPBOARD selection) read through a connection of
// our own, so that Paste takes only as much as it keeps and never waits
// long for an owner that does not answer.
//
// Each call opens its own connection to the display named by DISPLAY and a
// hidden window of its own, and closes both before it returns, an early stop
// included; the owner then sees the transfer end as if the reader had gone.
// Large texts come in pieces (the INCR protocol); reading stops as soon as
// enough bytes are in hand. Neither function may be used while this program
// itself owns the clipboard: its own answers would wait for this call.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace tessarin {

enum class TXcbOffer {
    Text,     // the owner lists UTF8_STRING or STRING among its targets
    NoText,   // no owner, or an owner without text
    NoAnswer, // no display, or the owner did not answer in time
};

// Asks the owner for its list of targets.
TXcbOffer XcbClipboardOffer(std::chrono::milliseconds Timeout);

struct TXcbText {
    std::string Bytes; // the leading bytes of the text, as the owner sent them
    bool Utf8;         // UTF8_STRING; otherwise STRING (Latin-1)
};

// The clipboard's text as UTF8_STRING, or as STRING when the owner refuses
// that: at least the first MaxBytes bytes of it when it has that many, or
// all of it up to and including its first NUL, whichever ends first (a few
// bytes more may come). An owner that has no text (or refuses both) gives
// empty Bytes. No value when there is no display or the owner has not
// finished answering within Timeout.
//   owner holding 100 MB, MaxBytes 64000 -> the first 64000 bytes or a few more
std::optional<TXcbText> ReadXcbClipboard(std::size_t MaxBytes, std::chrono::milliseconds Timeout);

} // namespace tessarin
