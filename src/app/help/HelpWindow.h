// The help window: the contents of a help file as a tree of books and
// topics, its index as a filtered list of keywords, and the chosen topic.
#pragma once

#include "app/help/HelpFile.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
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
    static THelpWindow* ShowFor(QWidget* Owner, THelpFile File);

    explicit THelpWindow(QWidget* Owner = nullptr);

    // Replaces the file shown and shows its first topic.
    void SetFile(THelpFile File);
    // Shows the topic with this id; an unknown id changes nothing.
    void ShowTopic(const QString& Id);
    // The id of the topic on show, empty before any.
    QString CurrentTopic() const { return FCurrentTopic; }

    QTabWidget* Tabs = nullptr;
    QTreeWidget* Contents = nullptr;
    QLineEdit* IndexFilter = nullptr;
    QListWidget* Index = nullptr;
    QTextBrowser* Browser = nullptr;

private:
    void FillContents();
    void FillIndex();
    void FilterIndex(const QString& Text);
    void OpenIndexEntry();
    void OpenAnchor(const QUrl& Url);

    THelpFile FFile;
    QString FCurrentTopic;
};

} // namespace tessarin
