#include "app/platform/XcbClipboard.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessarin {

namespace {

using TClock = std::chrono::steady_clock;

// Frees what xcb hands out with malloc.
struct TFree {
    void operator()(void* P) const { std::free(P); }
};
template <typename T> using TOwned = std::unique_ptr<T, TFree>;

// The bytes asked for with one property read: enough for a Paste at once.
constexpr uint32_t ReadUnits = 16 * 1024; // 64 KB, in 32-bit units

// One connection, one hidden window to receive the selection on, and a time
// limit for everything the owner must do.
class TSession {
public:
    explicit TSession(std::chrono::milliseconds Timeout) : FDeadline(TClock::now() + Timeout) {
        int ScreenNumber = 0;
        FConnection = xcb_connect(nullptr, &ScreenNumber);
        if (xcb_connection_has_error(FConnection)) return;
        xcb_screen_iterator_t It = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
        for (int i = 0; i < ScreenNumber && It.rem > 0; ++i)
            xcb_screen_next(&It);
        if (It.rem == 0) return;
        FWindow = xcb_generate_id(FConnection);
        const uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, It.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &Events);
        Clipboard = Atom("CLIPBOARD");
        Targets = Atom("TARGETS");
        Utf8String = Atom("UTF8_STRING");
        Incr = Atom("INCR");
        FProperty = Atom("TESSARIN_PASTE");
        FOk = Clipboard && Targets && Utf8String && Incr && FProperty;
    }
    ~TSession() {
        if (FWindow) xcb_destroy_window(FConnection, FWindow);
        xcb_flush(FConnection);
        xcb_disconnect(FConnection);
    }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    bool Ok() const { return FOk && !xcb_connection_has_error(FConnection); }

    bool HasOwner() {
        TOwned<xcb_get_selection_owner_reply_t> R(xcb_get_selection_owner_reply(
            FConnection, xcb_get_selection_owner(FConnection, Clipboard), nullptr));
        return R && R->owner != XCB_WINDOW_NONE;
    }

    // Asks the owner to put the selection as Target on our window. The
    // property holding it, XCB_ATOM_NONE when the owner refused, or no value
    // when it did not answer in time.
    std::optional<xcb_atom_t> Convert(xcb_atom_t Target) {
        xcb_delete_property(FConnection, FWindow, FProperty);
        xcb_convert_selection(FConnection, FWindow, Clipboard, Target, FProperty, XCB_CURRENT_TIME);
        xcb_flush(FConnection);
        TOwned<xcb_generic_event_t> E = WaitFor([&](const xcb_generic_event_t* G) {
            if ((G->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
            const auto* N = reinterpret_cast<const xcb_selection_notify_event_t*>(G);
            return N->requestor == FWindow && N->selection == Clipboard;
        });
        if (!E) return std::nullopt;
        const xcb_atom_t Where = reinterpret_cast<xcb_selection_notify_event_t*>(E.get())->property;
        // An owner may put the data in another property of our window than
        // the one asked for: read the one the notification names.
        if (Where != XCB_ATOM_NONE) FProperty = Where;
        return Where;
    }

    // Up to Units 32-bit units of the property from Offset on, without
    // deleting it.
    TOwned<xcb_get_property_reply_t> Property(uint32_t Offset, uint32_t Units) {
        return TOwned<xcb_get_property_reply_t>(
            xcb_get_property_reply(FConnection,
                                   xcb_get_property(FConnection, 0, FWindow, FProperty,
                                                    XCB_GET_PROPERTY_TYPE_ANY, Offset, Units),
                                   nullptr));
    }

    void DeleteProperty() {
        xcb_delete_property(FConnection, FWindow, FProperty);
        xcb_flush(FConnection);
    }

    // Waits for the owner to put the next piece of an incremental transfer.
    bool WaitForNewValue() {
        return WaitFor([&](const xcb_generic_event_t* G) {
                   if ((G->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
                   const auto* N = reinterpret_cast<const xcb_property_notify_event_t*>(G);
                   return N->window == FWindow && N->atom == FProperty &&
                          N->state == XCB_PROPERTY_NEW_VALUE;
               }) != nullptr;
    }

    bool TimeUp() const { return TClock::now() >= FDeadline; }

    xcb_atom_t Clipboard = 0, Targets = 0, Utf8String = 0, Incr = 0;

private:
    xcb_atom_t Atom(const char* Name) {
        TOwned<xcb_intern_atom_reply_t> R(xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, uint16_t(std::strlen(Name)), Name),
            nullptr));
        return R ? R->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The first event that Wanted accepts, passing over the others; null
    // when the time is up or the connection broke.
    template <typename Pred> TOwned<xcb_generic_event_t> WaitFor(Pred Wanted) {
        for (;;) {
            while (xcb_generic_event_t* Raw = xcb_poll_for_event(FConnection)) {
                TOwned<xcb_generic_event_t> E(Raw);
                if (Wanted(E.get())) return E;
            }
            if (xcb_connection_has_error(FConnection)) return nullptr;
            const auto Left =
                std::chrono::duration_cast<std::chrono::milliseconds>(FDeadline - TClock::now());
            if (Left.count() <= 0) return nullptr;
            pollfd P{xcb_get_file_descriptor(FConnection), POLLIN, 0};
            ::poll(&P, 1, int(std::min<long long>(Left.count(), 100)));
        }
    }

    TClock::time_point FDeadline;
    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FWindow = 0;
    xcb_atom_t FProperty = 0;
    bool FOk = false;
};

// Appends the property's bytes (a reply) to Out; true when they hold a NUL.
bool Take(const xcb_get_property_reply_t& R, std::size_t Room, std::string& Out) {
    const auto* Data =
        static_cast<const char*>(xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(&R)));
    const std::size_t Length =
        std::min<std::size_t>(std::size_t(xcb_get_property_value_length(&R)), Room);
    Out.append(Data, Length);
    return std::memchr(Data, 0, Length) != nullptr;
}

enum class TPiece { Enough, Whole, Failed };

// Reads the property as it stands, from its first byte, into Out.
TPiece ReadPiece(TSession& S, std::size_t MaxBytes, std::string& Out) {
    for (uint32_t Offset = 0;;) {
        TOwned<xcb_get_property_reply_t> R = S.Property(Offset, ReadUnits);
        if (!R) return TPiece::Failed;
        if (Take(*R, MaxBytes - Out.size(), Out) || Out.size() >= MaxBytes) return TPiece::Enough;
        if (R->bytes_after == 0) return TPiece::Whole;
        Offset += uint32_t(xcb_get_property_value_length(R.get())) / 4;
    }
}

// Reads the property the owner filled, directly or in pieces, until MaxBytes
// are in hand, a NUL came or the text ended. False when the owner stopped
// sending in the middle.
bool ReadProperty(TSession& S, std::size_t MaxBytes, std::string& Out) {
    TOwned<xcb_get_property_reply_t> Head = S.Property(0, 1);
    if (!Head) return false;
    if (Head->type == XCB_ATOM_NONE) {
        // Notified before the data was written: wait for it, within the time.
        if (!S.WaitForNewValue()) return false;
        Head = S.Property(0, 1);
        if (!Head || Head->type == XCB_ATOM_NONE) return false;
    }
    if (Head->type != S.Incr) {
        const TPiece Result = ReadPiece(S, MaxBytes, Out);
        S.DeleteProperty(); // tells the owner the transfer is done
        return Result != TPiece::Failed;
    }
    // Incremental: each deletion asks for the next piece; an empty piece ends.
    S.DeleteProperty();
    for (;;) {
        if (!S.WaitForNewValue()) return false;
        const std::size_t Before = Out.size();
        const TPiece Result = ReadPiece(S, MaxBytes, Out);
        if (Result != TPiece::Whole) return Result == TPiece::Enough;
        if (Out.size() == Before) return true; // the empty piece: the end
        S.DeleteProperty();
    }
}

} // namespace

TXcbOffer XcbClipboardOffer(std::chrono::milliseconds Timeout) {
    TSession S(Timeout);
    if (!S.Ok()) return TXcbOffer::NoAnswer;
    if (!S.HasOwner()) return TXcbOffer::NoText;
    const std::optional<xcb_atom_t> Where = S.Convert(S.Targets);
    if (!Where) return TXcbOffer::NoAnswer;
    if (*Where == XCB_ATOM_NONE) return TXcbOffer::NoText;
    // The whole list, piece by piece: a long one holds the text forms
    // anywhere (each piece is one round trip; the session's time bounds all).
    for (uint32_t Offset = 0;;) {
        TOwned<xcb_get_property_reply_t> R = S.Property(Offset, ReadUnits);
        if (!R || R->type != XCB_ATOM_ATOM || R->format != 32) break;
        const auto* Atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(R.get()));
        const int Count = xcb_get_property_value_length(R.get()) / 4;
        for (int i = 0; i < Count; ++i)
            if (Atoms[i] == S.Utf8String || Atoms[i] == XCB_ATOM_STRING) {
                S.DeleteProperty();
                return TXcbOffer::Text;
            }
        if (R->bytes_after == 0 || Count == 0 || S.TimeUp()) break;
        Offset += uint32_t(Count);
    }
    S.DeleteProperty();
    return TXcbOffer::NoText;
}

std::optional<TXcbText> ReadXcbClipboard(std::size_t MaxBytes, std::chrono::milliseconds Timeout) {
    TSession S(Timeout);
    if (!S.Ok()) return std::nullopt;
    TXcbText Text{{}, true};
    if (!S.HasOwner()) return Text;
    for (const xcb_atom_t Target : {S.Utf8String, xcb_atom_t(XCB_ATOM_STRING)}) {
        const std::optional<xcb_atom_t> Where = S.Convert(Target);
        if (!Where) return std::nullopt;
        if (*Where == XCB_ATOM_NONE) continue; // refused: try the next form
        Text.Utf8 = Target == S.Utf8String;
        if (!ReadProperty(S, MaxBytes, Text.Bytes)) return std::nullopt;
        return Text;
    }
    return Text;
}

} // namespace tessarin
