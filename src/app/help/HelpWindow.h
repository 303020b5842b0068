// The help window: the contents of a help file as a tree of books and
// topics, its index as a filtered list of keywords, a full-text search, and
// the chosen topic. Back and Forward (buttons, Alt+Left and Alt+Right) walk
// the topics shown; Esc and Ctrl+W close the window. The words of a search
// are highlighted in the topic opened from its results.
#pragma once

#include "app/help/HelpFile.h"

#include <QWidget>

class QLineEdit;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace tessarin {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows File in Owner's help window, making one if Owner has none, and
    // brings it to the front on the Contents tab. With no owner the window
    // deletes itself when closed.
    // TopicId, when given and known, is the topic shown first.
    static THelpWindow* ShowFor(QWidget* Owner, THelpFile File, const QString& TopicId = {});

    explicit THelpWindow(QWidget* Owner = nullptr);

    // Replaces the file shown and shows the topic FirstId, or the first
    // topic when FirstId is empty or unknown; the history starts afresh.
    void SetFile(THelpFile File, const QString& FirstId = {});
    // Shows the topic with this id and records it in the history; an unknown
    // id changes nothing.
    void ShowTopic(const QString& Id);
    // Steps back or forward through the topics shown; nothing at either end.
    void Back();
    void Forward();
    // Runs the full-text search for Query and lists the topics it finds.
    void Search(const QString& Query);
    // The words highlighted in the topic on show; empty unless it was opened
    // from the search results.
    QStringList Highlighted() const { return FHighlight; }
    // The id of the topic on show, empty before any.
    QString CurrentTopic() const { return FCurrentTopic; }

    QTabWidget* Tabs = nullptr;
    QTreeWidget* Contents = nullptr;
    QLineEdit* IndexFilter = nullptr;
    QListWidget* Index = nullptr;
    QLineEdit* SearchText = nullptr;
    QListWidget* SearchResults = nullptr;
    // Under the search field: says so when a search finds no topic; hidden
    // otherwise.
    QLabel* SearchNote = nullptr;
    QTextBrowser* Browser = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* ForwardBtn = nullptr;

private:
    void Display(const QString& Id);
    void UpdateHistoryButtons();
    void OpenSearchResult();
    void HighlightWords();
    void FillContents();
    void FillIndex();
    void FilterIndex(const QString& Text);
    void OpenIndexEntry();
    void OpenAnchor(const QUrl& Url);

    THelpFile FFile;
    QString FCurrentTopic;
    QStringList FHistory;
    qsizetype FHistoryPos = -1;
    QStringList FHighlight;
};

} // namespace tessarin
