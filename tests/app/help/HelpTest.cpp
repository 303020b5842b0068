// The help engine: the help file format, the file search, the window, and
// the help text shipped with Tessarin.
#include "app/help/HelpEngine.h"
#include "app/help/HelpError.h"
#include "app/help/HelpFile.h"
#include "app/help/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using namespace tessarin;

namespace {

QApplication& App() {
    // QApplication keeps a reference to the argument count and uses the argument array for its
    // whole life, so these must be static; locals would be gone after the first call.
    static int Argc = 1;
    static char Name[] = "help_tests";
    static char* Argv[] = {Name, nullptr};
    // Kept to the end of the process: the input devices that simulated keys
    // and clicks create must not outlive their application.
    static QApplication* Instance = new QApplication(Argc, Argv);
    return *Instance;
}

// The file is flushed and closed when the QFile leaves scope, so a caller can read it at once. The
// ASSERT needs a void function, and when it fails it leaves only this helper: the calling test is
// marked failed but runs on.
void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// The macro is a string literal joined to the path at compile time, so the test reads the help
// text in the source tree, whatever the working directory.
QString ShippedHelpPath() {
    return QStringLiteral(TESSARIN_SOURCE_DIR "/data/TESSARIN.HLP");
}

// Shared by the parser, search and window tests, whose expected counts and orders hang on single
// words here: one more "one" in the first topic would change the highlight test. Line ends are
// mixed on purpose of the checks, the first link points forward to a topic not yet read, and only
// the second topic follows a @book line.
const char* const Sample = "; a comment\n"
                           "@title Sample Help\n"
                           "ignored text before any topic\n"
                           "@topic intro Introduction\r\n"
                           "@keywords start; Zebra\r\n"
                           "Hello <b>world</b> & `Ctrl+C`, see [[later|the next one]].\r\n"
                           "and [[missing]] here.\n"
                           "\n"
                           "- one\n"
                           "  continued\n"
                           "- two\n"
                           "== Heading\n"
                           "    1 2\n"
                           "    3 <4>\n"
                           "@book Reference\n"
                           "@unknown directive\n"
                           "@topic later Later topic\n"
                           "@keywords apple; start\n"
                           "Back to [[intro]].\n";

} // namespace

TEST(HelpFile, ReadsTopicsBooksAndKeywords) {
    const THelpFile File = ParseHelpFile(QString::fromUtf8(Sample), "S.HLP");
    EXPECT_EQ(File.Title, "Sample Help");
    ASSERT_EQ(File.Topics.size(), 2);
    EXPECT_EQ(File.Topics[0].Id, "intro");
    EXPECT_EQ(File.Topics[0].Title, "Introduction");
    EXPECT_EQ(File.Topics[0].Book, "");
    // Keywords are split at the semicolon and lose the blanks around them, but keep their case.
    EXPECT_EQ(File.Topics[0].Keywords, QStringList({"start", "Zebra"}));
    // The stored line has lost its carriage return but still holds raw markup; escaping and link
    // resolution happen later, in TopicToHtml.
    EXPECT_EQ(File.Topics[0].Lines.first(),
              "Hello <b>world</b> & `Ctrl+C`, see [[later|the next one]].");
    EXPECT_EQ(File.Topics[1].Book, "Reference");
    // Targets come in text order, without the words after the bar, and include ids that no topic
    // has. The shipped help test relies on this to find dead links.
    EXPECT_EQ(LinkTargets(File.Topics[0]), QStringList({"later", "missing"}));

    const QList<THelpIndexEntry> Index = BuildIndex(File);
    QStringList Order;
    for (const THelpIndexEntry& Entry : Index)
        Order << Entry.Keyword + "->" + Entry.TopicId;
    // The order ignores case: a plain character sort would put Zebra first, since capitals come
    // before small letters. A keyword shared by two topics gives two entries, one for each topic.
    EXPECT_EQ(Order, QStringList({"apple->later", "start->intro", "start->later", "Zebra->intro"}));
}

TEST(HelpFile, TextWithoutTopicsIsRejected) {
    // The third text shows that a bare @topic with no id does not count as a topic.
    for (const char* Text : {"", "plain words\nno topics", "@topic", "\xff\xfe\x00garbage"}) {
        SCOPED_TRACE(Text);
        try {
            ParseHelpFile(QString::fromUtf8(Text), "X.HLP");
            // Reached only when the parser returns instead of throwing. An exception of another
            // type would pass the handler below and fail the test as well.
            ADD_FAILURE() << "accepted: " << Text;
        } catch (const EHelpError& Error) {
            // The name in the message is the parser's second argument; the parser gets text, not a
            // path, so it cannot know the name otherwise.
            EXPECT_STREQ(Error.what(), "X.HLP is not a Tessarin help file.");
        }
    }
}

TEST(HelpFile, RendersMarkupAndEscapesEverythingElse) {
    const THelpFile File = ParseHelpFile(QString::fromUtf8(Sample), "S.HLP");
    const QString Html = TopicToHtml(File, File.Topics[0]);
    EXPECT_TRUE(Html.contains("<h2>Introduction</h2>"));
    EXPECT_TRUE(Html.contains("Hello &lt;b&gt;world&lt;/b&gt; &amp; <code>Ctrl+C</code>"));
    EXPECT_TRUE(Html.contains("<a href=\"#later\">the next one</a>"));
    // The blank before "and" comes from joining two source lines into one paragraph; the line
    // break itself is not kept.
    EXPECT_TRUE(Html.contains(" and missing here.")) << "an unknown link is plain words";
    // An indented line after a list item continues that item, joined by one blank: "- one" and "
    // continued" become "one continued".
    EXPECT_TRUE(Html.contains("<ul><li>one continued</li><li>two</li></ul>"));
    EXPECT_TRUE(Html.contains("<h3>Heading</h3>"));
    // Four leading blanks make preformatted text. They are removed, the line breaks stay, and the
    // content is still escaped.
    EXPECT_TRUE(Html.contains("<pre>1 2\n3 &lt;4&gt;\n</pre>"));
    EXPECT_FALSE(Html.contains("<b>"));
    // A link without words takes the target's title.
    EXPECT_TRUE(TopicToHtml(File, File.Topics[1]).contains("<a href=\"#intro\">Introduction</a>"));
}

TEST(HelpEngine, FindsTheFileWithoutRegardToCaseInTheFirstFolderThatHasIt) {
    QTemporaryDir First, Second;
    // Where file names ignore case (Windows) the name asked for is the
    // file's; elsewhere the file's own name is found.
#ifdef _WIN32
    const auto Found = [](const QTemporaryDir& Dir, const char*) {
        return Dir.filePath("TESSARIN.HLP");
    };
#else
    const auto Found = [](const QTemporaryDir& Dir, const char* Name) {
        return Dir.filePath(Name);
    };
#endif
    // The first folder is still empty here, so the search has to go on to the second one.
    WriteFile(Second.filePath("tessarin.hlp"), "@topic a A\n");
    WriteFile(Second.filePath("OTHER.HLP"), "@topic a A\n");
    EXPECT_EQ(FindHelpFile("TESSARIN.HLP", {First.path(), Second.path()}),
              Found(Second, "tessarin.hlp"));
    // Now both folders have a match and the earlier one must win. The two spellings differ in
    // case, so where case counts the result also shows that the file's own name is returned.
    WriteFile(First.filePath("Tessarin.Hlp"), "@topic a A\n");
    EXPECT_EQ(FindHelpFile("TESSARIN.HLP", {First.path(), Second.path()}),
              Found(First, "Tessarin.Hlp"));
    // A name with a folder part is used as given.
    EXPECT_EQ(FindHelpFile(Second.filePath("OTHER.HLP"), {}), Second.filePath("OTHER.HLP"));
}

TEST(HelpEngine, ReportsFilesItCannotFindOrRead) {
    QTemporaryDir Dir;
    QFile Big(Dir.filePath("BIG.HLP"));
    ASSERT_TRUE(Big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing makes such a
    // file without building its content in memory.
    ASSERT_TRUE(Big.resize(MaxHelpFileSize + 1));
    Big.close();
    // The length is given because the data begins with a NUL, where QByteArray would otherwise
    // stop and leave the file empty. 13 is the twelve characters plus the literal's closing NUL.
    WriteFile(Dir.filePath("JUNK.HLP"), QByteArray("\x00\x01\x02 binary \xff", 13));

    struct Case {
        // The cases call different functions with different arguments, so each is wrapped in a
        // callable. They capture by reference and must run while the folder and the strings above
        // still exist.
        std::function<void()> Run;
        std::string Message;
    };
    const std::string Folder = Dir.path().toStdString();
    // The system's own words, as Qt reports them.
#ifdef _WIN32
    const std::string NoSuchFile = "File not found";
#else
    const std::string NoSuchFile = "No such file or directory";
#endif
    // FindHelpFile repeats the name as it was asked for, with or without a folder. LoadHelpFile
    // gives the full path, and for a failed open the system's reason too; a file that opens but
    // does not parse is reported by its bare name.
    const Case Cases[] = {
        {[&] {
             // A folder that does not exist is passed over like one without the file, and leads to
             // the same message.
             FindHelpFile("TESSARIN.HLP", {Dir.path(), "/no/such/folder"});
         },
         "Cannot find the help file TESSARIN.HLP."},
        {[&] { FindHelpFile("", {Dir.path()}); }, "Cannot find the help file ."},
        {[&] { FindHelpFile(Dir.filePath("NONE.HLP"), {}); },
         "Cannot find the help file " + Folder + "/NONE.HLP."},
        {[&] { LoadHelpFile(Dir.filePath("NONE.HLP")); },
         "Cannot read the help file " + Folder + "/NONE.HLP: " + NoSuchFile + "."},
        {[&] { LoadHelpFile(Dir.filePath("BIG.HLP")); },
         "The help file " + Folder + "/BIG.HLP is too large."},
        {[&] { LoadHelpFile(Dir.filePath("JUNK.HLP")); }, "JUNK.HLP is not a Tessarin help file."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        try {
            C.Run();
            ADD_FAILURE() << "no error, expected " << C.Message;
        } catch (const EHelpError& Error) {
            // Message is a std::string, so this compares the characters; two plain char pointers
            // would be compared as addresses.
            EXPECT_EQ(Error.what(), C.Message);
        }
    }
}

TEST(HelpEngine, TheApplicationKeepsTheHelpFileName) {
    App();
    // The name is state of the whole process, so it is emptied first to start from a known value
    // whatever test ran before. The name set below stays in force after this test.
    SetApplicationHelpFile(QString());
    EXPECT_EQ(ApplicationHelpFile(), "");
    SetApplicationHelpFile("TESSARIN.HLP");
    EXPECT_EQ(ApplicationHelpFile(), "TESSARIN.HLP");
}

TEST(HelpEngine, AMissingFileIsReportedInTheEnginesOwnMessage) {
    App();
    QWidget Owner;
    QString Text, Caption;
    // HelpCommand does not return until its modal message box is closed, so the code that closes
    // it must be queued beforehand. The zero timer fires in the box's own event loop; without it
    // the test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Text = Box->text();
            Caption = Box->windowTitle();
            // Accepting the box ends its loop and lets HelpCommand return, so the text and caption
            // are copied out first.
            Box->accept();
        }
    });
    EXPECT_FALSE(HelpCommand(&Owner, "NO-SUCH-FILE.HLP", THelpCommand::Finder, 0));
    EXPECT_EQ(Caption, "Tessarin Help");
    EXPECT_EQ(Text, "Cannot find the help file NO-SUCH-FILE.HLP.");
    // A failed request must leave no empty window behind under its owner.
    EXPECT_EQ(Owner.findChild<THelpWindow*>(), nullptr);
}

TEST(HelpWindow, ShowsContentsIndexAndFollowsLinks) {
    App();
    QTemporaryDir Dir;
    WriteFile(Dir.filePath("S.HLP"), Sample);
    QWidget Owner;
    ASSERT_TRUE(HelpCommand(&Owner, Dir.filePath("S.HLP"), THelpCommand::Finder, 0));
    // The window is a child of the widget passed as owner, which is how the tests reach it and
    // what deletes it when Owner goes out of scope.
    auto* Window = Owner.findChild<THelpWindow*>();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->windowTitle(), "Sample Help");
    // Opening the file shows its first topic without any choice by the user.
    EXPECT_EQ(Window->CurrentTopic(), "intro");

    // Contents: a top-level topic, then a book holding the second topic.
    ASSERT_EQ(Window->Contents->topLevelItemCount(), 2);
    EXPECT_EQ(Window->Contents->topLevelItem(1)->text(0), "Reference");
    // Making the item current is enough to show its topic; no click or activation is needed.
    Window->Contents->setCurrentItem(Window->Contents->topLevelItem(1)->child(0));
    EXPECT_EQ(Window->CurrentTopic(), "later");

    // A link in the text.
    emit Window->Browser->anchorClicked(QUrl("#intro"));
    EXPECT_EQ(Window->CurrentTopic(), "intro");
    // The fragment names a real topic, so a handler that looked at the fragment alone would move
    // to "later" and fail here.
    emit Window->Browser->anchorClicked(QUrl("https://example.com/#later"));
    EXPECT_EQ(Window->CurrentTopic(), "intro") << "links leading outside are not followed";

    // Index: a shared keyword names its topics; typing filters.
    QStringList Entries;
    for (int I = 0; I < Window->Index->count(); ++I)
        Entries << Window->Index->item(I)->text();
    // A keyword with one topic stands alone; one shared by several gets each topic's title in
    // brackets, or the two "start" rows would look the same.
    EXPECT_EQ(Entries,
              QStringList({"apple", "start (Introduction)", "start (Later topic)", "Zebra"}));
    // Matching ignores case. Rows that do not match are hidden, not removed, so row numbers stay
    // as they were, and the first row still shown becomes current.
    Window->IndexFilter->setText("ST");
    EXPECT_TRUE(Window->Index->item(0)->isHidden());
    EXPECT_EQ(Window->Index->currentItem()->text(), "start (Introduction)");
    // Row 2 is still "start (Later topic)" because the hidden "apple" keeps row 0. Return then
    // opens the current row, not the first match.
    Window->Index->setCurrentRow(2);
    emit Window->IndexFilter->returnPressed();
    EXPECT_EQ(Window->CurrentTopic(), "later");

    // A second request reuses the window and opens the file again.
    ASSERT_TRUE(HelpCommand(&Owner, Dir.filePath("S.HLP"), THelpCommand::Finder, 0));
    EXPECT_EQ(Owner.findChildren<THelpWindow*>().size(), 1);
    // The window was at "later", so being back at "intro" shows that the second request starts the
    // file afresh.
    EXPECT_EQ(Window->CurrentTopic(), "intro");
}

TEST(HelpFile, FullTextSearchFindsEveryWordAsTheReaderSeesIt) {
    const THelpFile File = ParseHelpFile(QString::fromUtf8(Sample), "S.HLP");
    struct Case {
        const char* Query;
        QStringList Found;
    };
    // Hits depend on the text as displayed. In "hello later", "hello" occurs only in intro, where
    // the link to later reads "the next one", so no single topic has both words.
    const Case Cases[] = {
        {"", {}},
        {"   ", {}},
        {"HELLO world", {"intro"}},
        {"next one", {"intro"}},              // a link's words
        {"introduction", {"intro", "later"}}, // a title, and a link named by it
        {"later", {"later"}},                 // not the link's target id in intro
        {"ctrl+c", {"intro"}},                // inside backquotes
        {"hello later", {}},                  // every word must occur
        {"zebra", {}},                        // keywords belong to the index
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Query);
        QStringList Found;
        for (const THelpSearchHit& Hit : SearchTopics(File, C.Query))
            Found << Hit.TopicId;
        // The lists are compared whole, so the order of the hits counts as well as which topics
        // they name.
        EXPECT_EQ(Found, C.Found);
    }
    // Most occurrences first.
    const THelpFile Two = ParseHelpFile("@topic a A\nmatrix\n@topic b B\nmatrix, matrix", "T.HLP");
    // Topic b has "matrix" twice and a has it once, so b must come first although it stands second
    // in the file. The comma after the word does not stop a match.
    const QList<THelpSearchHit> Hits = SearchTopics(Two, "Matrix");
    ASSERT_EQ(Hits.size(), 2);
    EXPECT_EQ(Hits[0].TopicId, "b");
    EXPECT_EQ(Hits[0].Count, 2);
}

TEST(HelpWindow, StepsBackAndForwardAndClosesWithEscOrCtrlW) {
    App();
    QTemporaryDir Dir;
    WriteFile(Dir.filePath("S.HLP"), Sample);
    QWidget Owner;
    // Each call requests the help again and waits until the window is active, since simulated
    // shortcuts need an active window. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value; callers check the pointer.
    const auto Open = [&] {
        EXPECT_TRUE(HelpCommand(&Owner, Dir.filePath("S.HLP"), THelpCommand::Finder, 0));
        auto* Window = Owner.findChild<THelpWindow*>();
        EXPECT_TRUE(Window && QTest::qWaitForWindowActive(Window));
        return Window;
    };
    THelpWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_FALSE(Window->BackBtn->isEnabled());
    EXPECT_FALSE(Window->ForwardBtn->isEnabled());
    // Following a link puts "intro" in the history, so the steps below start at "later" with one
    // topic behind and none ahead.
    emit Window->Browser->anchorClicked(QUrl("#later"));
    ASSERT_EQ(Window->CurrentTopic(), "later");

    struct Step {
        const char* How;
        std::function<void()> Act;
        const char* Topic;
    };
    // The steps form one sequence, each starting where the last one ended, so they cannot be
    // reordered or dropped singly. Keys go both to the text and to the contents tree, as the
    // shortcuts must work with the focus in either. Stepping past an end changes nothing.
    const Step Steps[] = {
        {"Alt+Left", [&] { QTest::keyClick(Window->Browser, Qt::Key_Left, Qt::AltModifier); },
         "intro"},
        {"Alt+Left at the start",
         [&] { QTest::keyClick(Window->Contents, Qt::Key_Left, Qt::AltModifier); }, "intro"},
        {"Alt+Right", [&] { QTest::keyClick(Window->Contents, Qt::Key_Right, Qt::AltModifier); },
         "later"},
        {"Alt+Right at the end",
         [&] { QTest::keyClick(Window->Browser, Qt::Key_Right, Qt::AltModifier); }, "later"},
        {"Back button", [&] { QTest::mouseClick(Window->BackBtn, Qt::LeftButton); }, "intro"},
        {"Forward button", [&] { QTest::mouseClick(Window->ForwardBtn, Qt::LeftButton); }, "later"},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.How);
        S.Act();
        EXPECT_EQ(Window->CurrentTopic(), S.Topic);
        // The history holds just two topics: at "later" one can only go back, at "intro" only
        // forward. The QString makes this a comparison of text rather than of pointers.
        EXPECT_EQ(Window->BackBtn->isEnabled(), QString(S.Topic) == "later");
        EXPECT_EQ(Window->ForwardBtn->isEnabled(), QString(S.Topic) == "intro");
    }

    for (const auto& [Name, Key, Modifiers] :
         {std::tuple{"Esc", Qt::Key_Escape, Qt::NoModifier},
          std::tuple{"Ctrl+W", Qt::Key_W, Qt::ControlModifier}}) {
        SCOPED_TRACE(Name);
        // The previous key closed the window, so every round opens it again.
        Window = Open();
        ASSERT_TRUE(Window && Window->isVisible());
        // The key goes to a text field, which must not swallow it: closing has to work while the
        // user is typing.
        QTest::keyClick(Window->IndexFilter, Key, Modifiers);
        // The window is read after it has closed, so closing must hide it and not delete it at
        // once.
        EXPECT_FALSE(Window->isVisible());
    }
}

TEST(HelpWindow, SearchListsTopicsAndHighlightsTheWords) {
    App();
    QTemporaryDir Dir;
    WriteFile(Dir.filePath("S.HLP"), Sample);
    QWidget Owner;
    ASSERT_TRUE(HelpCommand(&Owner, Dir.filePath("S.HLP"), THelpCommand::Finder, 0));
    auto* Window = Owner.findChild<THelpWindow*>();
    ASSERT_NE(Window, nullptr);
    // Leaving the first topic makes the later jump to "intro" a real move, and gives Back a topic
    // to return to.
    emit Window->Browser->anchorClicked(QUrl("#later"));

    // Turning to the tab puts the cursor in the field.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    // The focus is first put elsewhere with another tab in front, so that finding it in the search
    // field can only be the work of the switch to tab 2.
    Window->Tabs->setCurrentIndex(0);
    Window->Browser->setFocus();
    Window->Tabs->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), Window->SearchText);
    // A search without hits says so; the note goes with the next hit.
    EXPECT_TRUE(Window->SearchNote->isHidden());
    // Typing alone runs the search, without Return. "zebra" is a keyword of intro but not in its
    // text, so it gives no hit.
    QTest::keyClicks(Window->SearchText, "zebra");
    EXPECT_EQ(Window->SearchResults->count(), 0);
    EXPECT_FALSE(Window->SearchNote->isHidden());
    EXPECT_EQ(Window->SearchNote->text(), "No topic contains these words.");
    // An empty query has no hits either, but it is not a failed search, so the note must go.
    Window->SearchText->clear();
    EXPECT_TRUE(Window->SearchNote->isHidden());

    QTest::keyClicks(Window->SearchText, "NEXT one");
    EXPECT_TRUE(Window->SearchNote->isHidden());
    ASSERT_EQ(Window->SearchResults->count(), 1);
    EXPECT_EQ(Window->SearchResults->item(0)->text(), "Introduction");
    // No row was chosen first: Return in the field opens the hit by itself.
    QTest::keyClick(Window->SearchText, Qt::Key_Return);
    EXPECT_EQ(Window->CurrentTopic(), "intro");
    // The query is split into words that keep the case in which they were typed.
    EXPECT_EQ(Window->Highlighted(), QStringList({"NEXT", "one"}));

    const QList<QTextEdit::ExtraSelection> Marks = Window->Browser->extraSelections();
    QStringList Marked;
    for (const QTextEdit::ExtraSelection& Mark : Marks) {
        Marked << Mark.cursor.selectedText();
        EXPECT_EQ(Mark.format.background().color(),
                  Window->Browser->palette().color(QPalette::Highlight));
    }
    // The marks carry the spelling of the text, so "NEXT" marks "next". Every occurrence is
    // marked, not just the first of each word.
    EXPECT_EQ(Marked, QStringList({"next", "one", "one"})); // "the next one", "- one"

    // Another way to a topic drops the marks.
    Window->Back();
    EXPECT_TRUE(Window->Browser->extraSelections().isEmpty());
    EXPECT_TRUE(Window->Highlighted().isEmpty());
    Window->close();
}

TEST(HelpWindow, KeepsLongTitlesWhole) {
    App();
    const QString Long = "A topic whose title is far longer than the contents pane is wide, "
                         "so that it would be cut off";
    QWidget Owner;
    // ShowFor takes a parsed file, so this test needs no file on disk.
    THelpWindow* Window =
        THelpWindow::ShowFor(&Owner, ParseHelpFile("@topic t " + Long + "\ntext", "L.HLP"));
    QTreeWidgetItem* Item = Window->Contents->topLevelItem(0);
    EXPECT_EQ(Item->toolTip(0), Long);
    // This is the width of the title alone in the tree's font. The column also holds the item's
    // indent, so it may be wider but not narrower.
    const int Needed = Window->Contents->fontMetrics().horizontalAdvance(Long);
    // The wait runs the event loop for up to two seconds, as the column may get its final width
    // only once the window has been laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->Contents->columnWidth(0) >= Needed; }, 2000))
        << Window->Contents->columnWidth(0) << " < " << Needed;
    Window->close();
}

// The help shipped with Tessarin: it must parse, every link must lead
// somewhere, and it must cover every command and every message.
TEST(ShippedHelp, IsCompleteAndConsistent) {
    App();
    const THelpFile File = LoadHelpFile(ShippedHelpPath());
    std::set<QString> Ids;
    QString AllText;
    for (const THelpTopic& Topic : File.Topics) {
        EXPECT_TRUE(Ids.insert(Topic.Id).second) << "repeated id " << Topic.Id.toStdString();
        EXPECT_FALSE(Topic.Keywords.isEmpty()) << Topic.Id.toStdString() << " has no index entry";
        // Lines are joined by a blank so that a message wrapped over two source lines can still be
        // found. Titles are not added: a message has to occur in a topic's body.
        AllText += Topic.Lines.join(' ') + ' ';
    }
    // A second pass is needed because links may point forward; the set of ids must be complete
    // before any target is looked up.
    for (const THelpTopic& Topic : File.Topics)
        for (const QString& Target : LinkTargets(Topic))
            EXPECT_TRUE(Ids.count(Target))
                << Topic.Id.toStdString() << " links to unknown " << Target.toStdString();
    // Runs of blanks, such as the indent of a wrapped line, shrink to one, to match the single
    // blanks in the messages below.
    AllText = AllText.simplified();

    QStringList Keywords;
    for (const THelpIndexEntry& Entry : BuildIndex(File))
        Keywords << Entry.Keyword;
    // The whole keyword must match, case included: "zero" or "Zero matrix" would not do for
    // "Zero". A command added here needs its own entry in a @keywords line.
    for (const char* Command : {"Zero",    "Unity",       "+/-",          "Trans",
                                "Det",     "Adj",         "Inv",          "Add",
                                "Sub",     "Mult",        "Div",          "Store",
                                "Recall",  "Clear",       "Total",        "Copy",
                                "Paste",   "Export Text", "Import Text",  "Auto Size",
                                "Cols",    "Rows",        "Tab",          "Ctrl+C",
                                "Ctrl+V",  "About",       "Undo",         "Redo",
                                "History", "Ctrl+Z",      "Ctrl+Y",       "Open",
                                "Save As", "Ctrl+O",      "Ctrl+Shift+S", "Fit Columns to Numbers"})
        EXPECT_TRUE(Keywords.contains(Command)) << "no index entry for " << Command;

    // The search runs over the raw source lines, so a message must stand there word for word,
    // unbroken by markup. Changing one of these texts in the program means changing it here and in
    // the help file too.
    for (const char* Message :
         {"Matrices must be identical sizes for addition",
          "Matrices must be identical sizes for subtraction",
          "Matrices must be conformable for multiplication",
          "You must provide a scalar (1 element) value for scalar multiplication",
          "You must provide a scalar (1 element) value for scalar division",
          "Matrix must be square to calculate determinant",
          "Matrix must be square to calculate adjoint",
          "Matrix must be square to calculate inverse", "Floating point overflow",
          "Floating point division by zero", "Invalid floating point operation",
          "Number of columns is limited to 20", "Number of rows is limited to 20",
          "Cannot open clipboard", "Cannot open file", "Cannot create file", "Stream write error",
          "Cannot write file", "Cannot find the help file TESSARIN.HLP."})
        EXPECT_TRUE(AllText.contains(QString::fromUtf8(Message))) << "not explained: " << Message;
}
