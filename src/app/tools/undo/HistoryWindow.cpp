#include "app/tools/undo/HistoryWindow.h"

#include "app/bridge/FileDialog.h"
#include "calculator/HistoryText.h"
#include "calculator/TextFile.h"
#include "calculator/UndoHistory.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarin {

namespace {

enum TColumn { colStep, colCommand, colSize, colValue, ColumnCount };

// The item data that holds the entry's Serial (TUndoHistory::TEntry), and
// the width each cell asks for.
constexpr int SerialRole = Qt::UserRole;
constexpr int WidthRole = Qt::UserRole + 1;

// The list, able to tell the width a cell asks for as the header measures it
// for ResizeToContents. The window sizes the columns itself from these
// widths, kept in the lines: ResizeToContents measured every line at every
// step, which cost more than the step.
class TStepList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    [[nodiscard]] int CellWidth(QTreeWidgetItem* Item, int Column) const {
        QStyleOptionViewItem Option;
        initViewItemOption(&Option);
        const QModelIndex Index = indexFromItem(Item, Column);
        return itemDelegateForIndex(Index)->sizeHint(Option, Index).width();
    }
};

const QString TextFilter = QStringLiteral("Text files (*.txt)");
const QString MarkdownFilter = QStringLiteral("Markdown files (*.md)");

bool IsMarkdownName(const QString& Name) {
    return Name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive) ||
           Name.endsWith(QStringLiteral(".markdown"), Qt::CaseInsensitive);
}

} // namespace

THistoryWindow::THistoryWindow(const TUndoHistory& History, TGoTo GoTo, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FHistory(History), FGoTo(std::move(GoTo)), FFilter(TextFilter) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History"));
    setAccessibleName(QStringLiteral("History"));
    setFont(Parent->font()); // a window of its own does not take its parent's font
    // Closing the main window ends the program, with this window open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(420, 320);

    StepList = new TStepList(this);
    StepList->setObjectName(QStringLiteral("StepList"));
    StepList->setAccessibleName(QStringLiteral("Steps"));
    StepList->setAccessibleDescription(
        QStringLiteral("Double-click a step or press Enter on it to go back or forward to it"));
    StepList->setRootIsDecorated(false);
    StepList->setUniformRowHeights(true);
    StepList->setAllColumnsShowFocus(true);
    StepList->setColumnCount(ColumnCount);
    StepList->setHeaderLabels({QStringLiteral("Step"), QStringLiteral("Command"),
                               QStringLiteral("Size"), QStringLiteral("Value")});
    StepList->header()->setStretchLastSection(true);
    StepList->header()->setSectionResizeMode(QHeaderView::Fixed); // FitColumns sizes them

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
        FGoTo(static_cast<std::size_t>(StepList->indexOfTopLevelItem(Item)));
    });
    connect(SaveBtn, &QPushButton::clicked, this, &THistoryWindow::SaveHistory);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

// Items are kept between refreshes, as rebuilding a thousand lines at every
// step costs the window more than the step itself. Item k shows step
// FShownDropped + k of the session and keeps its entry's Serial, so the
// lines of dropped steps go at the front and those of undone steps that a
// new step replaced go at the end; only the lines whose mark changes (those
// between the old and the new present state) are touched.
void THistoryWindow::Refresh() {
    const TUndoHistory& History = FHistory;
    const auto Count = static_cast<int>(History.Count());
    const auto Present = static_cast<int>(History.Present());

    const auto Gone = static_cast<int>(
        std::min<std::size_t>(History.Dropped() - FShownDropped, StepList->topLevelItemCount()));
    for (int i = 0; i < Gone; ++i)
        delete StepList->takeTopLevelItem(0);
    // Where the mark last stood, counted in today's lines.
    const long OldPresent = static_cast<long>(FShownPresent) - static_cast<long>(History.Dropped());
    FShownDropped = History.Dropped();
    FShownPresent = History.Dropped() + History.Present();

    int Kept = 0;
    while (Kept < std::min(Count, StepList->topLevelItemCount()) &&
           StepList->topLevelItem(Kept)->data(colStep, SerialRole).toULongLong() ==
               History.Entry(static_cast<std::size_t>(Kept)).Serial)
        ++Kept;
    while (StepList->topLevelItemCount() > Kept)
        delete StepList->takeTopLevelItem(StepList->topLevelItemCount() - 1);

    QList<QTreeWidgetItem*> Added;
    for (int i = Kept; i < Count; ++i) {
        const TUndoHistory::TEntry& Entry = History.Entry(static_cast<std::size_t>(i));
        auto* Item = new QTreeWidgetItem;
        Item->setData(colStep, SerialRole, QVariant::fromValue<qulonglong>(Entry.Serial));
        Item->setText(colCommand, QString::fromStdString(Entry.Name));
        Item->setText(colSize, QString::fromStdString(StepSize(Entry.State)));
        Item->setText(colValue, QString::fromLatin1(StepValue(Entry.State)));
        Item->setTextAlignment(colValue, Qt::AlignRight | Qt::AlignVCenter);
        Added.push_back(Item);
    }
    StepList->addTopLevelItems(Added);

    // The kept lines before both marks and after both keep theirs.
    const int From =
        static_cast<int>(std::clamp<long>(std::min<long>(OldPresent, Present), 0, Kept));
    const int To =
        static_cast<int>(std::clamp<long>(std::max<long>(OldPresent, Present), -1, Kept - 1));
    for (int i = From; i <= To; ++i)
        Mark(i);
    for (int i = Kept; i < Count; ++i)
        Mark(i);

    FitColumns();

    QTreeWidgetItem* PresentItem = StepList->topLevelItem(Present);
    StepList->setCurrentItem(PresentItem);
    StepList->scrollToItem(PresentItem);
}

void THistoryWindow::Mark(int Index) {
    const TUndoHistory& History = FHistory;
    QTreeWidgetItem* Item = StepList->topLevelItem(Index);
    const auto Present = static_cast<int>(History.Present());
    const std::size_t Number =
        History.Dropped() + static_cast<std::size_t>(Index); // from the session's start
    Item->setText(colStep,
                  (Index == Present ? QStringLiteral("▶ ") : QString()) + QString::number(Number));
    // A line's look is set from nothing, so it is the same as a new line's.
    for (int Column = 0; Column < ColumnCount; ++Column) {
        Item->setData(Column, Qt::FontRole, QVariant());
        Item->setData(Column, Qt::ForegroundRole, QVariant());
    }
    Item->setData(colStep, Qt::AccessibleTextRole, QVariant());
    if (Index == Present) {
        QFont Bold = font();
        Bold.setBold(true);
        for (int Column = 0; Column < ColumnCount; ++Column)
            Item->setFont(Column, Bold);
        Item->setData(colStep, Qt::AccessibleTextRole,
                      QStringLiteral("%1, present state").arg(Number));
    } else if (Index > Present) {
        const QColor Undone = palette().color(QPalette::Disabled, QPalette::Text);
        for (int Column = 0; Column < ColumnCount; ++Column)
            Item->setForeground(Column, Undone);
        Item->setData(colStep, Qt::AccessibleTextRole, QStringLiteral("%1, undone").arg(Number));
    }
    const auto* List = static_cast<const TStepList*>(StepList);
    for (int Column = 0; Column + 1 < ColumnCount; ++Column) // the last one stretches
        Item->setData(Column, WidthRole, List->CellWidth(Item, Column));
}

// What ResizeToContents gives: the widest cell of the column or the header's
// own width, within the header's bounds. The last column takes the rest.
void THistoryWindow::FitColumns() {
    QHeaderView* Header = StepList->header();
    for (int Column = 0; Column + 1 < ColumnCount; ++Column) {
        int Width = Header->sectionSizeHint(Column);
        for (int i = 0; i < StepList->topLevelItemCount(); ++i)
            Width = std::max(Width, StepList->topLevelItem(i)->data(Column, WidthRole).toInt());
        Width = std::clamp(Width, Header->minimumSectionSize(), Header->maximumSectionSize());
        if (Header->sectionSize(Column) != Width) Header->resizeSection(Column, Width);
    }
}

void THistoryWindow::SaveHistory() {
    const std::vector<TFileFilter> Filters{{TextFilter, QStringLiteral("txt")},
                                           {MarkdownFilter, QStringLiteral("md")}};
    const std::optional<TFileChoice> Choice =
        RunFileDialog(this, TFileDialogKind::Save, QStringLiteral("Save History"),
                      QStringLiteral("SaveHistoryDialog"), Filters,
                      FFilter == MarkdownFilter ? 1 : 0, FFileName, true);
    if (!Choice) return;
    FFileName = Choice->FileName;
    FFilter = Filters[Choice->Filter].Name;
    const THistoryFormat Format =
        IsMarkdownName(FFileName) ? THistoryFormat::Markdown : THistoryFormat::PlainText;
    SaveTextFile(QFile::encodeName(FFileName).toStdString(), HistoryText(FHistory, Format),
                 TWriteFailure::WithReason);
}

} // namespace tessarin
