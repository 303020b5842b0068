// Builds without X11 (Windows): there is no X11 clipboard, and the clipboard
// bridge reads the toolkit's own clipboard, which it asks for these only on
// the xcb platform.
#include "app/platform/XcbClipboard.h"

namespace tessarin {

TXcbOffer XcbClipboardOffer(std::chrono::milliseconds) {
    return TXcbOffer::NoAnswer;
}

std::optional<TXcbText> ReadXcbClipboard(std::size_t, std::chrono::milliseconds) {
    return std::nullopt;
}

} // namespace tessarin
