#include "app/tools/undo/HistoryWindow.h"

#include "app/bridge/FileDialog.h"
#include "app/tools/undo/UndoMenu.h"
#include "calculator/HistoryText.h"
#include "calculator/TextFile.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessarin {

namespace {

enum TColumn { colStep, colCommand, colSize, colValue, ColumnCount };

const QString TextFilter = QStringLiteral("Text files (*.txt)");
const QString MarkdownFilter = QStringLiteral("Markdown files (*.md)");

bool IsMarkdownName(const QString& Name) {
    return Name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive) ||
           Name.endsWith(QStringLiteral(".markdown"), Qt::CaseInsensitive);
}

} // namespace

THistoryWindow::THistoryWindow(TUndoMenu& Undo, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FUndo(Undo), FFilter(TextFilter) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History"));
    setAccessibleName(QStringLiteral("History"));
    setFont(Parent->font()); // a window of its own does not take its parent's font
    // Closing the main window ends the program, with this window open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(420, 320);

    StepList = new QTreeWidget(this);
    StepList->setObjectName(QStringLiteral("StepList"));
    StepList->setAccessibleName(QStringLiteral("Steps"));
    StepList->setAccessibleDescription(
        QStringLiteral("Double-click a step or press Enter on it to go back or forward to it"));
    StepList->setRootIsDecorated(false);
    StepList->setUniformRowHeights(true);
    StepList->setAllColumnsShowFocus(true);
    StepList->setColumnCount(ColumnCount);
    StepList->setHeaderLabels({QStringLiteral("Step"), QStringLiteral("Command"),
                               QStringLiteral("Cols x Rows"), QStringLiteral("Value")});
    StepList->header()->setStretchLastSection(true);
    StepList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    SaveBtn = new QPushButton(QStringLiteral("&Save History..."), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(SaveBtn);
    Buttons->addStretch(1);
    Buttons->addWidget(CloseBtn);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(StepList, 1);
    Layout->addLayout(Buttons);

    connect(StepList, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* Item) {
        FUndo.GoTo(static_cast<std::size_t>(StepList->indexOfTopLevelItem(Item)));
    });
    connect(SaveBtn, &QPushButton::clicked, this, &THistoryWindow::SaveHistory);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

void THistoryWindow::Refresh() {
    const TUndoHistory& History = FUndo.History();
    const QColor Undone = palette().color(QPalette::Disabled, QPalette::Text);
    StepList->clear();
    QList<QTreeWidgetItem*> Items;
    for (std::size_t i = 0; i < History.Count(); ++i) {
        const TUndoHistory::TEntry& Entry = History.Entry(i);
        const bool Present = i == History.Present();
        auto* Item = new QTreeWidgetItem;
        const std::size_t Number = History.Dropped() + i; // from the session's start
        Item->setText(colStep, (Present ? QStringLiteral("▶ ") : QString()) + QString::number(Number));
        Item->setText(colCommand, QString::fromStdString(Entry.Name));
        Item->setText(colSize, QString::fromStdString(StepSize(Entry.State)));
        Item->setText(colValue, QString::fromLatin1(StepValue(Entry.State)));
        Item->setTextAlignment(colValue, Qt::AlignRight | Qt::AlignVCenter);
        if (Present) {
            QFont Bold = font();
            Bold.setBold(true);
            for (int Column = 0; Column < ColumnCount; ++Column)
                Item->setFont(Column, Bold);
            Item->setData(colStep, Qt::AccessibleTextRole,
                          QStringLiteral("%1, present state").arg(Number));
        } else if (i > History.Present()) {
            for (int Column = 0; Column < ColumnCount; ++Column)
                Item->setForeground(Column, Undone);
            Item->setData(colStep, Qt::AccessibleTextRole, QStringLiteral("%1, undone").arg(Number));
        }
        Items.push_back(Item);
    }
    StepList->addTopLevelItems(Items);
    QTreeWidgetItem* Present = StepList->topLevelItem(static_cast<int>(History.Present()));
    StepList->setCurrentItem(Present);
    StepList->scrollToItem(Present);
}

void THistoryWindow::SaveHistory() {
    const std::vector<TFileFilter> Filters{{TextFilter, QStringLiteral("txt")},
                                           {MarkdownFilter, QStringLiteral("md")}};
    const std::optional<TFileChoice> Choice =
        RunFileDialog(this, TFileDialogKind::Save, QStringLiteral("Save History"),
                      QStringLiteral("SaveHistoryDialog"), Filters, FFilter == MarkdownFilter ? 1 : 0,
                      FFileName, true);
    if (!Choice) return;
    FFileName = Choice->FileName;
    FFilter = Filters[Choice->Filter].Name;
    const THistoryFormat Format =
        IsMarkdownName(FFileName) ? THistoryFormat::Markdown : THistoryFormat::PlainText;
    SaveTextFile(QFile::encodeName(FFileName).toStdString(), HistoryText(FUndo.History(), Format));
}

} // namespace tessarin
