/*
 * Displays one help file and moves among its topics. The tree, the index, the search results and
 * links in the text all lead to ShowTopic, which records a history step and calls Display; Back
 * and Forward move FHistoryPos and call Display directly, so they record nothing. Tree and list
 * items carry only a topic id, looked up again in FFile, so SetFile has to refill all three views
 * whenever the file changes. Display redraws the marks from FHighlight, so whoever calls it must
 * clear or set those words first.
 */
#include "app/help/HelpWindow.h"

#include "app/help/HelpEngine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace tessarin {

namespace {

// The first role Qt leaves to applications. Tree items keep the id under it in column 0.
constexpr int TopicIdRole = Qt::UserRole;

// Keys only goes into the tooltip here; the shortcuts themselves are made in the constructor.
QToolButton* MakeStepButton(const QString& Caption, const QString& Name,
                            QStyle::StandardPixmap Icon, const QKeySequence& Keys,
                            QWidget* Parent) {
    auto* Button = new QToolButton(Parent);
    Button->setObjectName(Name);
    Button->setText(Caption);
    Button->setIcon(Parent->style()->standardIcon(Icon));
    Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The mnemonic mark is taken out for the tooltip, so "&Back" reads "Back" followed by the key
    // in brackets.
    Button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(Caption).remove(QLatin1Char('&')),
                                                     Keys.toString(QKeySequence::NativeText)));
    Button->setAutoRaise(true);
    return Button;
}

} // namespace

// A window with an owner is only hidden when closed, stays the owner's child and is found again
// here, with its size and search text kept. Only direct children are looked at. A window without
// an owner is made anew on each call.
THelpWindow* THelpWindow::ShowFor(QWidget* Owner, THelpFile File, const QString& TopicId) {
    THelpWindow* Window =
        Owner ? Owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!Window) {
        Window = new THelpWindow(Owner);
        // An open help window must not keep the program running once its
        // owner, the main window, has closed.
        Window->setAttribute(Qt::WA_QuitOnClose, !Owner);
        if (!Owner) Window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Filled before it is shown, so the window never appears without a topic.
    Window->SetFile(std::move(File), TopicId);
    Window->Tabs->setCurrentWidget(Window->Contents);
    Window->show();
    Window->raise();
    Window->activateWindow();
    return Window;
}

// Qt::Window makes this a window of its own even though Owner is its parent. The widgets are
// created without a parent and get one when they are put into a layout, the tabs or the splitter.
THelpWindow::THelpWindow(QWidget* Owner) : QWidget(Owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromLatin1(HelpCaption));
    resize(800, 520);

    Contents = new QTreeWidget;
    Contents->setObjectName(QStringLiteral("HelpContents"));
    Contents->header()->hide();
    // Long titles stay whole: the column is as wide as the longest, and the
    // tree scrolls sideways when the pane is narrower.
    Contents->header()->setStretchLastSection(false);
    Contents->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Arrow keys and clicks both change the current item, so either shows a topic. The item is
    // null when the tree loses its current one, as when it is cleared.
    connect(Contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item) ShowTopic(Item->data(0, TopicIdRole).toString());
    });

    IndexFilter = new QLineEdit;
    IndexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    IndexFilter->setPlaceholderText(QStringLiteral("Type the first letters of a keyword"));
    Index = new QListWidget;
    Index->setObjectName(QStringLiteral("HelpIndex"));
    connect(IndexFilter, &QLineEdit::textChanged, this, &THelpWindow::FilterIndex);
    // FilterIndex keeps the first match current, so Enter opens it straight from the field.
    connect(IndexFilter, &QLineEdit::returnPressed, this, &THelpWindow::OpenIndexEntry);
    // On desktops where one click activates an item, both signals arrive for that click. The
    // second does nothing, since ShowTopic ignores the topic already shown.
    connect(Index, &QListWidget::itemActivated, this, &THelpWindow::OpenIndexEntry);
    connect(Index, &QListWidget::itemClicked, this, &THelpWindow::OpenIndexEntry);

    auto* IndexPage = new QWidget;
    auto* IndexLayout = new QVBoxLayout(IndexPage);
    IndexLayout->setContentsMargins(4, 4, 4, 4);
    IndexLayout->addWidget(IndexFilter);
    IndexLayout->addWidget(Index);

    SearchText = new QLineEdit;
    SearchText->setObjectName(QStringLiteral("HelpSearchText"));
    SearchText->setPlaceholderText(QStringLiteral("Words to find in every topic"));
    SearchText->setClearButtonEnabled(true);
    SearchNote = new QLabel(QStringLiteral("No topic contains these words."));
    SearchNote->setObjectName(QStringLiteral("HelpSearchNote"));
    SearchNote->setWordWrap(true);
    SearchNote->hide();
    SearchResults = new QListWidget;
    SearchResults->setObjectName(QStringLiteral("HelpSearchResults"));
    SearchResults->setWordWrap(true);
    // The search runs again at every change of the text, and Enter then opens the row that Search
    // made current.
    connect(SearchText, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(SearchText, &QLineEdit::returnPressed, this, &THelpWindow::OpenSearchResult);
    connect(SearchResults, &QListWidget::itemActivated, this, &THelpWindow::OpenSearchResult);
    connect(SearchResults, &QListWidget::itemClicked, this, &THelpWindow::OpenSearchResult);

    auto* SearchPage = new QWidget;
    auto* SearchLayout = new QVBoxLayout(SearchPage);
    SearchLayout->setContentsMargins(4, 4, 4, 4);
    SearchLayout->addWidget(SearchText);
    SearchLayout->addWidget(SearchNote);
    SearchLayout->addWidget(SearchResults);

    Tabs = new QTabWidget;
    Tabs->addTab(Contents, QStringLiteral("&Contents"));
    Tabs->addTab(IndexPage, QStringLiteral("&Index"));
    Tabs->addTab(SearchPage, QStringLiteral("&Search"));
    // Whoever turns to the Search tab means to type: the cursor goes there.
    connect(Tabs, &QTabWidget::currentChanged, this, [this, SearchPage](int Page) {
        if (Tabs->widget(Page) == SearchPage) SearchText->setFocus(Qt::OtherFocusReason);
    });

    Browser = new QTextBrowser;
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links inside the file name topics; nothing is fetched from outside.
    Browser->setOpenLinks(false);
    // As the browser opens no links itself, OpenAnchor decides what a click does.
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::OpenAnchor);

    // Made before the buttons, which take their parent and the style of their icons from it.
    auto* TopicPane = new QWidget;
    auto* Steps = new QHBoxLayout;
    Steps->setContentsMargins(4, 2, 4, 2);
    BackBtn = MakeStepButton(QStringLiteral("&Back"), QStringLiteral("HelpBack"),
                             QStyle::SP_ArrowBack, QKeySequence::Back, TopicPane);
    ForwardBtn = MakeStepButton(QStringLiteral("&Forward"), QStringLiteral("HelpForward"),
                                QStyle::SP_ArrowForward, QKeySequence::Forward, TopicPane);
    connect(BackBtn, &QToolButton::clicked, this, &THelpWindow::Back);
    connect(ForwardBtn, &QToolButton::clicked, this, &THelpWindow::Forward);
    Steps->addWidget(BackBtn);
    Steps->addWidget(ForwardBtn);
    Steps->addStretch(1);
    auto* TopicLayout = new QVBoxLayout(TopicPane);
    TopicLayout->setContentsMargins(0, 0, 0, 0);
    TopicLayout->setSpacing(0);
    TopicLayout->addLayout(Steps);
    TopicLayout->addWidget(Browser, 1);

    auto* Splitter = new QSplitter;
    Splitter->addWidget(Tabs);
    Splitter->addWidget(TopicPane);
    // Extra width goes to the topic pane. The starting sizes, 280 and 520, add up to the window's
    // width of 800.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({280, 520});
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Splitter);

    // Keys that act anywhere in the window.
    const std::pair<QKeySequence, std::function<void()>> Keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { close(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); }},
        {QKeySequence(QKeySequence::Back), [this] { Back(); }},
        {QKeySequence(QKeySequence::Forward), [this] { Forward(); }},
    };
    for (const auto& [Key, Action] : Keys) {
        // The window context lets the key work whichever child has the focus.
        auto* Shortcut = new QShortcut(Key, this);
        Shortcut->setContext(Qt::WindowShortcut);
        connect(Shortcut, &QShortcut::activated, this, Action);
    }
    // With no file yet the history is empty and its position -1, so both buttons start disabled.
    UpdateHistoryButtons();
}

// File must hold at least one topic, as ParseHelpFile guarantees, because the first one is the
// fallback.
void THelpWindow::SetFile(THelpFile File, const QString& FirstId) {
    FFile = std::move(File);
    // ShowTopic ignores the current id, so without this a new file whose first topic has the same
    // id as the one on show would not be displayed.
    FCurrentTopic.clear();
    FHistory.clear();
    FHistoryPos = -1;
    FHighlight.clear();
    setWindowTitle(FFile.Title.isEmpty() ? QString::fromLatin1(HelpCaption) : FFile.Title);
    FillContents();
    FillIndex();
    // The result rows still hold ids of the former file, so the query in the field is run again on
    // the new one.
    Search(SearchText->text());
    ShowTopic(FindTopic(FFile, FirstId) ? FirstId : FFile.Topics.first().Id);
}

// Choosing the topic already on show adds no step, so Back never seems to do nothing.
void THelpWindow::ShowTopic(const QString& Id) {
    if (!FindTopic(FFile, Id) || Id == FCurrentTopic) return;
    FHighlight.clear();
    // A new step forgets the steps ahead of it.
    FHistory.resize(FHistoryPos + 1);
    // With history a, b, c and the position at a, opening d cuts the list to a and makes it a, d
    // with position 1. In a fresh window the position is -1 and the list is cut to nothing.
    FHistory.append(Id);
    FHistoryPos = FHistory.size() - 1;
    Display(Id);
}

void THelpWindow::Back() {
    if (FHistoryPos <= 0) return;
    FHighlight.clear();
    // The position moves but the list stays, which is what lets Forward return.
    Display(FHistory[--FHistoryPos]);
}

void THelpWindow::Forward() {
    if (FHistoryPos + 1 >= FHistory.size()) return;
    FHighlight.clear();
    Display(FHistory[++FHistoryPos]);
}

// Shows a topic without touching the history; its callers have already set the position.
void THelpWindow::Display(const QString& Id) {
    const THelpTopic* Topic = FindTopic(FFile, Id);
    if (!Topic) return;
    // Set before the tree is moved, so that a ShowTopic call for the same id would return at once.
    FCurrentTopic = Id;
    Browser->setHtml(TopicToHtml(FFile, *Topic));
    // Has to follow setHtml, because the marks are cursors into the text just set.
    HighlightWords();
    UpdateHistoryButtons();
    // Keep the contents tree in step with links followed in the text.
    for (QTreeWidgetItemIterator It(Contents); *It; ++It) {
        if ((*It)->data(0, TopicIdRole).toString() == Id) {
            // Without signals the move is not taken for a choice made by the user.
            const QSignalBlocker Block(Contents);
            Contents->setCurrentItem(*It);
            break;
        }
    }
}

// At position 1 of three steps both are enabled; at 0 only Forward, at 2 only Back.
void THelpWindow::UpdateHistoryButtons() {
    BackBtn->setEnabled(FHistoryPos > 0);
    ForwardBtn->setEnabled(FHistoryPos + 1 < FHistory.size());
}

void THelpWindow::FillContents() {
    // Clearing the tree can change its current item, which must not open a topic while the tree is
    // being rebuilt.
    const QSignalBlocker Block(Contents);
    Contents->clear();
    QTreeWidgetItem* Book = nullptr;
    for (const THelpTopic& Topic : FFile.Topics) {
        QTreeWidgetItem* Item = nullptr;
        if (Topic.Book.isEmpty()) {
            Book = nullptr;
            Item = new QTreeWidgetItem(Contents);
        } else {
            // Only neighbouring topics share a book item. If a topic without a book, or of another
            // book, comes between, the same title starts a second item.
            if (!Book || Book->text(0) != Topic.Book) {
                Book = new QTreeWidgetItem(Contents, {Topic.Book});
                Book->setData(0, TopicIdRole, Topic.Id); // a book opens its first topic
                Book->setToolTip(0, Topic.Book);
                Book->setExpanded(true);
            }
            Item = new QTreeWidgetItem(Book);
        }
        Item->setText(0, Topic.Title);
        Item->setToolTip(0, Topic.Title);
        Item->setData(0, TopicIdRole, Topic.Id);
    }
}

// Relies on BuildIndex sorting without regard to case: equal keywords are neighbours, so looking
// one entry back and one ahead finds every shared one. "Matrix" and "matrix" count as equal, and
// both then show their topic titles in brackets.
void THelpWindow::FillIndex() {
    Index->clear();
    const QList<THelpIndexEntry> Entries = BuildIndex(FFile);
    for (qsizetype I = 0; I < Entries.size(); ++I) {
        const THelpIndexEntry& Entry = Entries[I];
        // A keyword that leads to several topics names the topic each time.
        const bool Shared =
            (I > 0 && Entries[I - 1].Keyword.compare(Entry.Keyword, Qt::CaseInsensitive) == 0) ||
            (I + 1 < Entries.size() &&
             Entries[I + 1].Keyword.compare(Entry.Keyword, Qt::CaseInsensitive) == 0);
        auto* Item = new QListWidgetItem(
            Shared ? QStringLiteral("%1 (%2)").arg(Entry.Keyword, Entry.TopicTitle) : Entry.Keyword,
            Index);
        Item->setData(TopicIdRole, Entry.TopicId);
        Item->setToolTip(Entry.TopicTitle);
    }
    // The new items all start visible, so the text still in the filter is applied again.
    FilterIndex(IndexFilter->text());
}

// Hides items rather than removing them, so a shorter prefix brings them back. An empty prefix
// matches every item.
void THelpWindow::FilterIndex(const QString& Text) {
    const QString Prefix = Text.trimmed();
    QListWidgetItem* First = nullptr;
    for (int I = 0; I < Index->count(); ++I) {
        QListWidgetItem* Item = Index->item(I);
        const bool Match = Item->text().startsWith(Prefix, Qt::CaseInsensitive);
        Item->setHidden(!Match);
        if (Match && !First) First = Item;
    }
    // With no match this is null and leaves no current item, so Enter opens nothing.
    Index->setCurrentItem(First);
}

void THelpWindow::OpenIndexEntry() {
    if (QListWidgetItem* Item = Index->currentItem(); Item && !Item->isHidden())
        ShowTopic(Item->data(TopicIdRole).toString());
}

void THelpWindow::Search(const QString& Query) {
    // A call from code puts its query into the field; with signals blocked, textChanged does not
    // start the same search a second time. When the field itself is the caller, the texts are
    // equal and the cursor stays where it is.
    if (SearchText->text() != Query) {
        const QSignalBlocker Block(SearchText);
        SearchText->setText(Query);
    }
    SearchResults->clear();
    for (const THelpSearchHit& Hit : SearchTopics(FFile, Query)) {
        auto* Item = new QListWidgetItem(Hit.TopicTitle, SearchResults);
        Item->setData(TopicIdRole, Hit.TopicId);
        Item->setToolTip(Hit.TopicTitle);
    }
    // The best hit becomes current, ready for Enter. This alone opens nothing, since only
    // activation, a click or Enter is connected.
    SearchResults->setCurrentRow(SearchResults->count() > 0 ? 0 : -1);
    // A blank query finds nothing either, but the note stays hidden for it.
    SearchNote->setVisible(SearchResults->count() == 0 && !SearchWords(Query).isEmpty());
}

void THelpWindow::OpenSearchResult() {
    QListWidgetItem* Item = SearchResults->currentItem();
    if (!Item) return;
    const QString Id = Item->data(TopicIdRole).toString();
    // Comes before the words are set, because ShowTopic clears them. When the topic is already on
    // show, only the marks are renewed.
    if (Id != FCurrentTopic) ShowTopic(Id);
    FHighlight = SearchWords(SearchText->text());
    HighlightWords();
}

// Marks every occurrence of the words in FHighlight as extra selections, which colour the text
// without changing the document. With no words the list is empty and setting it removes the
// earlier marks.
void THelpWindow::HighlightWords() {
    QList<QTextEdit::ExtraSelection> Marks;
    QTextCharFormat Format;
    // The colours of the active group are named outright, so the marks keep them while the focus
    // is in another widget or window.
    Format.setBackground(Browser->palette().brush(QPalette::Active, QPalette::Highlight));
    Format.setForeground(Browser->palette().brush(QPalette::Active, QPalette::HighlightedText));
    for (const QString& Word : FHighlight) {
        // A search without flags ignores case, as SearchTopics does.
        QTextCursor Found = Browser->document()->find(Word);
        while (!Found.isNull()) {
            Marks.append({Found, Format});
            // The search resumes behind the last hit, so the loop ends with a null cursor.
            Found = Browser->document()->find(Word, Found);
        }
    }
    Browser->setExtraSelections(Marks);
    // The first hit is in view.
    if (!Marks.isEmpty()) {
        Browser->setTextCursor(Marks.first().cursor);
        Browser->ensureCursorVisible();
    }
}

// Accepts only a bare fragment: "#start" is relative, has no path and shows the topic "start". An
// address with a scheme or a path is ignored.
void THelpWindow::OpenAnchor(const QUrl& Url) {
    if (Url.isRelative() && Url.path().isEmpty()) ShowTopic(Url.fragment());
}

} // namespace tessarin
