#include "app/help/HelpWindow.h"

#include "app/help/HelpEngine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tessarin {

namespace {
constexpr int TopicIdRole = Qt::UserRole;
}

THelpWindow* THelpWindow::ShowFor(QWidget* Owner, THelpFile File) {
    THelpWindow* Window =
        Owner ? Owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!Window) {
        Window = new THelpWindow(Owner);
        // An open help window must not keep the program running once its
        // owner, the main window, has closed.
        Window->setAttribute(Qt::WA_QuitOnClose, !Owner);
        if (!Owner) Window->setAttribute(Qt::WA_DeleteOnClose);
    }
    Window->SetFile(std::move(File));
    Window->Tabs->setCurrentWidget(Window->Contents);
    Window->show();
    Window->raise();
    Window->activateWindow();
    return Window;
}

THelpWindow::THelpWindow(QWidget* Owner) : QWidget(Owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromLatin1(HelpCaption));
    resize(720, 480);

    Contents = new QTreeWidget;
    Contents->setObjectName(QStringLiteral("HelpContents"));
    Contents->header()->hide();
    connect(Contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item) ShowTopic(Item->data(0, TopicIdRole).toString());
    });

    IndexFilter = new QLineEdit;
    IndexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    IndexFilter->setPlaceholderText(QStringLiteral("Type the first letters of a keyword"));
    Index = new QListWidget;
    Index->setObjectName(QStringLiteral("HelpIndex"));
    connect(IndexFilter, &QLineEdit::textChanged, this, &THelpWindow::FilterIndex);
    connect(IndexFilter, &QLineEdit::returnPressed, this, &THelpWindow::OpenIndexEntry);
    connect(Index, &QListWidget::itemActivated, this, &THelpWindow::OpenIndexEntry);
    connect(Index, &QListWidget::itemClicked, this, &THelpWindow::OpenIndexEntry);

    auto* IndexPage = new QWidget;
    auto* IndexLayout = new QVBoxLayout(IndexPage);
    IndexLayout->setContentsMargins(4, 4, 4, 4);
    IndexLayout->addWidget(IndexFilter);
    IndexLayout->addWidget(Index);

    Tabs = new QTabWidget;
    Tabs->addTab(Contents, QStringLiteral("&Contents"));
    Tabs->addTab(IndexPage, QStringLiteral("&Index"));

    Browser = new QTextBrowser;
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links inside the file name topics; nothing is fetched from outside.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::OpenAnchor);

    auto* Splitter = new QSplitter;
    Splitter->addWidget(Tabs);
    Splitter->addWidget(Browser);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({240, 480});
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Splitter);
}

void THelpWindow::SetFile(THelpFile File) {
    FFile = std::move(File);
    FCurrentTopic.clear();
    setWindowTitle(FFile.Title.isEmpty() ? QString::fromLatin1(HelpCaption) : FFile.Title);
    FillContents();
    FillIndex();
    ShowTopic(FFile.Topics.first().Id);
}

void THelpWindow::ShowTopic(const QString& Id) {
    const THelpTopic* Topic = FindTopic(FFile, Id);
    if (!Topic || Id == FCurrentTopic) return;
    FCurrentTopic = Id;
    Browser->setHtml(TopicToHtml(FFile, *Topic));
    // Keep the contents tree in step with links followed in the text.
    for (QTreeWidgetItemIterator It(Contents); *It; ++It) {
        if ((*It)->data(0, TopicIdRole).toString() == Id) {
            const QSignalBlocker Block(Contents);
            Contents->setCurrentItem(*It);
            break;
        }
    }
}

void THelpWindow::FillContents() {
    const QSignalBlocker Block(Contents);
    Contents->clear();
    QTreeWidgetItem* Book = nullptr;
    for (const THelpTopic& Topic : FFile.Topics) {
        QTreeWidgetItem* Item = nullptr;
        if (Topic.Book.isEmpty()) {
            Book = nullptr;
            Item = new QTreeWidgetItem(Contents);
        } else {
            if (!Book || Book->text(0) != Topic.Book) {
                Book = new QTreeWidgetItem(Contents, {Topic.Book});
                Book->setData(0, TopicIdRole, Topic.Id); // a book opens its first topic
                Book->setExpanded(true);
            }
            Item = new QTreeWidgetItem(Book);
        }
        Item->setText(0, Topic.Title);
        Item->setData(0, TopicIdRole, Topic.Id);
    }
}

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
    }
    FilterIndex(IndexFilter->text());
}

void THelpWindow::FilterIndex(const QString& Text) {
    const QString Prefix = Text.trimmed();
    QListWidgetItem* First = nullptr;
    for (int I = 0; I < Index->count(); ++I) {
        QListWidgetItem* Item = Index->item(I);
        const bool Match = Item->text().startsWith(Prefix, Qt::CaseInsensitive);
        Item->setHidden(!Match);
        if (Match && !First) First = Item;
    }
    Index->setCurrentItem(First);
}

void THelpWindow::OpenIndexEntry() {
    if (QListWidgetItem* Item = Index->currentItem(); Item && !Item->isHidden())
        ShowTopic(Item->data(TopicIdRole).toString());
}

void THelpWindow::OpenAnchor(const QUrl& Url) {
    if (Url.isRelative() && Url.path().isEmpty()) ShowTopic(Url.fragment());
}

} // namespace tessarin
