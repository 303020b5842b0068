// Paste from another program's clipboard on a real X server (a private Xvfb
// started for this program): only what Paste keeps is transferred, and an
// owner that does not answer gives "Cannot open clipboard" instead of a
// frozen window.
#include "app/bridge/Clipboard.h"
#include "base/Errors.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessarin {
namespace {

// A child process, ended (and waited for) when this goes. Fds are
// (ours, theirs) pairs: our descriptor becomes theirs in the child.
class TChild {
public:
    explicit TChild(std::vector<std::string> Args, std::vector<std::pair<int, int>> Fds = {}) {
        std::vector<char*> Argv;
        for (std::string& A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        for (const auto& [Ours, Theirs] : Fds)
            posix_spawn_file_actions_adddup2(&Actions, Ours, Theirs);
        posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&FPid, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&Actions);
    }
    ~TChild() {
        if (FPid <= 0) return;
        ::kill(FPid, SIGCONT);
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
};

// The private X server and the application on it, for the whole program.
class TX11Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // The server picks a free display itself and writes its number to
        // fd 3 once it takes connections, so test programs running side by
        // side never meet.
        int Pipe[2];
        ASSERT_EQ(::pipe2(Pipe, O_CLOEXEC), 0);
        FServer = std::make_unique<TChild>(std::vector<std::string>{"Xvfb", "-displayfd", "3",
                                                                    "-screen", "0", "640x480x24",
                                                                    "-nolisten", "tcp"},
                                           std::vector<std::pair<int, int>>{{Pipe[1], 3}});
        ::close(Pipe[1]);
        std::string Number;
        char Ch;
        while (::read(Pipe[0], &Ch, 1) == 1 && Ch != '\n')
            Number += Ch;
        ::close(Pipe[0]);
        ASSERT_FALSE(Number.empty()) << "Xvfb did not start";
        const std::string Name = ":" + Number;
        ::setenv("DISPLAY", Name.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int Argc = 1;
        static char Program[] = "x11_clipboard_tests";
        static char* Argv[] = {Program, nullptr};
        FApp = std::make_unique<QGuiApplication>(Argc, Argv);
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    }
    void TearDown() override {
        FApp.reset();
        FServer.reset();
    }

private:
    std::unique_ptr<TChild> FServer;
    std::unique_ptr<QGuiApplication> FApp;
};

// The repeating text of the large clipboards: numbers, blanks, line breaks.
char Pattern(uint64_t At) {
    return "12 345\r\n"[At % 8];
}

// A clipboard owner of the test's own, on a connection of its own in a
// thread: it serves Size bytes (Bytes(offset, length) gives them) as
// UTF8_STRING and STRING, in pieces of 64 KB by the INCR protocol when
// larger, and counts the bytes it has handed out.
// How an owner may stray from the usual exchange.
enum class TOwnerWay {
    Usual,
    OtherProperty,  // writes the text to another property, and names it
    NotifiesFirst,  // names the property, writes it 100 ms later
    NeverWrites,    // names the property, writes nothing
    LongTargetList, // 60,000 targets, the text forms last
};

class TOwner {
public:
    using TBytes = std::function<std::string(uint64_t At, std::size_t Length)>;
    static constexpr std::size_t Piece = 64 * 1024;

    TOwner(uint64_t Size, TBytes Bytes, TOwnerWay Way = TOwnerWay::Usual)
        : FSize(Size), FBytes(std::move(Bytes)), FWay(Way) {
        C = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
        W = xcb_generate_id(C);
        xcb_create_window(C, XCB_COPY_FROM_PARENT, W, Screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        Clipboard = Atom("CLIPBOARD");
        Targets = Atom("TARGETS");
        Utf8 = Atom("UTF8_STRING");
        Incr = Atom("INCR");
        xcb_set_selection_owner(C, W, Clipboard, XCB_CURRENT_TIME);
        xcb_flush(C);
        FThread = std::thread([this] { Run(); });
    }
    ~TOwner() {
        FStop = true;
        FThread.join();
        xcb_disconnect(C);
    }
    uint64_t Sent() const { return FSent; }

private:
    xcb_atom_t Atom(const char* Name) {
        xcb_intern_atom_reply_t* R =
            xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(strlen(Name)), Name), nullptr);
        const xcb_atom_t A = R->atom;
        free(R);
        return A;
    }

    void Put(xcb_window_t Requestor, xcb_atom_t Property, xcb_atom_t Type, uint8_t Format,
             uint32_t Count, const void* Data) {
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, Requestor, Property, Type, Format, Count,
                            Data);
    }

    void Notify(const xcb_selection_request_event_t& R, xcb_atom_t Property) {
        xcb_selection_notify_event_t N{};
        N.response_type = XCB_SELECTION_NOTIFY;
        N.time = R.time;
        N.requestor = R.requestor;
        N.selection = R.selection;
        N.target = R.target;
        N.property = Property;
        char Event[32] = {};
        std::memcpy(Event, &N, sizeof N);
        xcb_send_event(C, 0, R.requestor, XCB_EVENT_MASK_NO_EVENT, Event);
    }

    void Request(const xcb_selection_request_event_t& R) {
        xcb_atom_t Property = R.property ? R.property : R.target;
        if (R.target == Targets) {
            std::vector<xcb_atom_t> List{Targets, Utf8, XCB_ATOM_STRING};
            if (FWay == TOwnerWay::LongTargetList) {
                List.assign(60000, Targets);
                List.push_back(Utf8);
            }
            Put(R.requestor, Property, XCB_ATOM_ATOM, 32, uint32_t(List.size()), List.data());
        } else if (FWay == TOwnerWay::NotifiesFirst || FWay == TOwnerWay::NeverWrites) {
            Notify(R, Property);
            if (FWay == TOwnerWay::NeverWrites) return;
            xcb_flush(C);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string All = FBytes(0, std::size_t(FSize));
            Put(R.requestor, Property, R.target, 8, uint32_t(All.size()), All.data());
            return;
        } else if (R.target == Utf8 || R.target == XCB_ATOM_STRING) {
            if (FWay == TOwnerWay::OtherProperty) Property = Atom("TESSARIN_ELSEWHERE");
            if (FSize <= Piece) {
                const std::string All = FBytes(0, std::size_t(FSize));
                Put(R.requestor, Property, R.target, 8, uint32_t(All.size()), All.data());
                FSent += All.size();
            } else {
                const uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(C, R.requestor, XCB_CW_EVENT_MASK, &Events);
                const uint32_t Size = uint32_t(std::min<uint64_t>(FSize, UINT32_MAX));
                Put(R.requestor, Property, Incr, 32, 1, &Size);
                FTransfer = {R.requestor, Property, R.target, 0};
            }
        } else {
            Notify(R, XCB_ATOM_NONE);
            return;
        }
        Notify(R, Property);
    }

    // The requestor deleted the last piece: the next one, or the empty end.
    void Deleted(const xcb_property_notify_event_t& E) {
        if (E.window != FTransfer.Requestor || E.atom != FTransfer.Property ||
            E.state != XCB_PROPERTY_DELETE)
            return;
        const std::size_t Length = std::size_t(std::min<uint64_t>(Piece, FSize - FTransfer.At));
        const std::string Bytes = FBytes(FTransfer.At, Length);
        Put(FTransfer.Requestor, FTransfer.Property, FTransfer.Type, 8, uint32_t(Length),
            Bytes.data());
        FTransfer.At += Length;
        FSent += Length;
        if (Length == 0) FTransfer = {};
    }

    void Run() {
        while (!FStop) {
            xcb_generic_event_t* E = xcb_poll_for_event(C);
            if (!E) {
                pollfd P{xcb_get_file_descriptor(C), POLLIN, 0};
                ::poll(&P, 1, 20);
                continue;
            }
            switch (E->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST:
                Request(*reinterpret_cast<xcb_selection_request_event_t*>(E));
                break;
            case XCB_PROPERTY_NOTIFY:
                Deleted(*reinterpret_cast<xcb_property_notify_event_t*>(E));
                break;
            default: // errors from a requestor that has gone, among others
                break;
            }
            free(E);
            xcb_flush(C);
        }
    }

    struct TTransfer {
        xcb_window_t Requestor = 0;
        xcb_atom_t Property = 0, Type = 0;
        uint64_t At = 0;
    };

    uint64_t FSize;
    TBytes FBytes;
    TOwnerWay FWay;
    xcb_connection_t* C;
    xcb_window_t W;
    xcb_atom_t Clipboard, Targets, Utf8, Incr;
    TTransfer FTransfer;
    std::atomic<uint64_t> FSent{0};
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

std::string Patterned(uint64_t At, std::size_t Length) {
    std::string S(Length, ' ');
    for (std::size_t i = 0; i < Length; ++i)
        S[i] = Pattern(At + i);
    return S;
}

// Paste as the calculator runs it: HasText, then GetText.
std::string Paste(TClipboard& Clipboard) {
    if (!Clipboard.HasText()) return "(no text)";
    return Clipboard.GetText(15999);
}

TEST(X11Clipboard, PasteTransfersOnlyWhatItKeeps) {
    const struct {
        uint64_t Size;
        std::size_t Kept;
    } Cases[] = {{100'000'000, 15999}, {20000, 15999}, {10, 10}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Size);
        TOwner Owner(C.Size, Patterned);
        TClipboard Clipboard;
        const std::string Got = Paste(Clipboard);
        EXPECT_TRUE(Got == Patterned(0, C.Kept)) << Got.size() << " characters, not " << C.Kept;
        // The kept characters and at most one piece more, never the rest.
        EXPECT_LE(Owner.Sent(), 4 * 15999 + TOwner::Piece);
    }
}

TEST(X11Clipboard, TextIsReadAs8BitUpToItsNul) {
    using namespace std::string_literals;
    const std::string Utf8 = "1\xe2\x80\x93"
                             "2 \xc2\xb5\n3\0 4"s; // 1, en dash, 2, micro sign
    TOwner Owner(Utf8.size(), [&](uint64_t At, std::size_t Length) {
        return std::string(Utf8.data() + At, Length);
    });
    TClipboard Clipboard;
    EXPECT_EQ(Paste(Clipboard), "1?2 \xb5\n3");
}

TEST(X11Clipboard, OwnersThatStrayStillGiveTheirTextOrAMessage) {
    const std::string Text = "7 8\n9 10\n";
    const struct {
        TOwnerWay Way;
        const char* Want; // null: "Cannot open clipboard"
    } Cases[] = {
        {TOwnerWay::OtherProperty, "7 8\n9 10\n"},
        {TOwnerWay::NotifiesFirst, "7 8\n9 10\n"},
        {TOwnerWay::LongTargetList, "7 8\n9 10\n"},
        {TOwnerWay::NeverWrites, nullptr},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Way));
        TOwner Owner(
            Text.size(),
            [&](uint64_t At, std::size_t Length) { return Text.substr(std::size_t(At), Length); },
            C.Way);
        TClipboard Clipboard;
        if (C.Want) {
            EXPECT_EQ(Paste(Clipboard), C.Want);
        } else {
            ASSERT_TRUE(Clipboard.HasText());
            try {
                (void)Clipboard.GetText(15999);
                ADD_FAILURE() << "no message";
            } catch (const EError& E) {
                EXPECT_STREQ(E.what(), "Cannot open clipboard");
            }
        }
    }
}

// A stopped owner keeps the clipboard but never answers.
TEST(X11Clipboard, OwnerThatDoesNotAnswerGivesCannotOpenClipboard) {
    TClipboard Clipboard;
    {
        int Pipe[2];
        ASSERT_EQ(::pipe2(Pipe, O_CLOEXEC), 0);
        TChild Xclip({"xclip", "-selection", "clipboard", "-i", "-quiet"}, {{Pipe[0], 0}});
        ::close(Pipe[0]);
        ASSERT_EQ(::write(Pipe[1], "1 2\n", 4), 4);
        ::close(Pipe[1]);
        ASSERT_GT(Xclip.Pid(), 0);
        for (int i = 0; i < 100 && Paste(Clipboard) != "1 2\n"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(Paste(Clipboard), "1 2\n");

        ::kill(Xclip.Pid(), SIGSTOP);
        try {
            Paste(Clipboard);
            ADD_FAILURE() << "no error";
        } catch (const EError& E) {
            EXPECT_STREQ(E.what(), "Cannot open clipboard");
        }
    }
    // The owner has gone: nothing offered, no error.
    EXPECT_EQ(Paste(Clipboard), "(no text)");
}

// Reading the clipboard this program owns must not wait for itself.
TEST(X11Clipboard, OwnTextComesBack) {
    TClipboard Clipboard;
    Clipboard.SetText("1 3 5\r\n2 4 6\r\n");
    EXPECT_EQ(Paste(Clipboard), "1 3 5\r\n2 4 6\r\n");
}

} // namespace
} // namespace tessarin

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new tessarin::TX11Environment);
    return RUN_ALL_TESTS();
}
