#include "app/a11y/Accessibility.h"

#include "app/form/CommandTable.h"

#include "app/a11y/AccessibleGrid.h"
#include "app/a11y/AccessibleStatus.h"
#include "app/a11y/Announcer.h"
#include "app/form/MainForm.h"
#include "app/input/FocusCycle.h"

#include <QAccessible>
#include <QActionEvent>
#include <QChildEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace tessarin {

namespace {

// Names each cell editor after the cell it opens on. Editors are children of
// the grid's viewport; by the time one is shown (and polished) the grid knows
// its cell, before the editor takes the focus and a screen reader asks.
class TEditorNamer : public QObject {
public:
    explicit TEditorNamer(TMatrixGrid* Grid) : QObject(Grid), FGrid(Grid) {
        Grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        const auto Type = Event->type();
        if (Type != QEvent::ChildAdded && Type != QEvent::ChildPolished) return false;
        auto* Editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(Event)->child());
        if (!Editor) return false;
        const QModelIndex At = CellOf(Editor);
        if (At.isValid()) Editor->setAccessibleName(CellName(At.row(), At.column()));
        return false;
    }

private:
    QModelIndex CellOf(const QWidget* Editor) const {
        const QModelIndex Current = FGrid->currentIndex();
        if (FGrid->indexWidget(Current) == Editor) return Current;
        for (int R = 0; R < FGrid->rowCount(); ++R)
            for (int C = 0; C < FGrid->columnCount(); ++C) {
                const QModelIndex At = FGrid->model()->index(R, C);
                if (FGrid->indexWidget(At) == Editor) return At;
            }
        // Not yet known to the grid (just created): it opens on the current cell.
        return Current;
    }

    TMatrixGrid* FGrid;
};

// Names each menu of the menu bar after its title ("&Edit" -> "Edit"), also
// the menus that other additions put there later; a menu's own accessible
// name is otherwise empty.
class TMenuNamer : public QObject {
public:
    explicit TMenuNamer(QMenuBar* Bar) : QObject(Bar) {
        for (QAction* Entry : Bar->actions())
            Name(Entry);
        Bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::ActionAdded || Event->type() == QEvent::ActionChanged)
            Name(static_cast<QActionEvent*>(Event)->action());
        return false;
    }

private:
    static void Name(QAction* Entry) {
        QMenu* Menu = Entry ? Entry->menu() : nullptr;
        if (Menu && Menu->accessibleName().isEmpty())
            Menu->setAccessibleName(QString(Menu->title()).remove(QLatin1Char('&')));
    }
};

// An accessible object made for Object before the factory was installed
// (an event sent while the window was being built) gives way to ours.
template <class TOurs> void ReplaceAccessible(QObject* Object) {
    QAccessibleInterface* Made = QAccessible::queryAccessibleInterface(Object);
    if (Made && !dynamic_cast<TOurs*>(Made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Made));
}

void NameControls(TMainForm& Form) {
    const std::pair<QWidget*, const char*> Names[] = {
        {Form.GroupBox1, "Matrix commands"},
        {Form.GroupBox2, "Scalar commands"},
        {Form.GroupBox3, "Memory commands"},
        {Form.ColsEdit, "Columns"},
        {Form.RowsEdit, "Rows"},
        {Form.SpeedBar, "Matrix size"},
        {Form.ControlPanel, "Commands"},
        {Form.MainMenu1, "Main menu"},
    };
    for (const auto& [Control, Name] : Names)
        Control->setAccessibleName(QString::fromLatin1(Name));
    for (const TButtonCommand& Command : ButtonCommands())
        (Form.*Command.Member)->setAccessibleName(QString::fromLatin1(Command.AccessibleName));
}

} // namespace

QAccessibleInterface* TessarinAccessibleFactory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String(TMatrixGrid::staticMetaObject.className()))
        return new TAccessibleGrid(static_cast<TMatrixGrid*>(Object));
    if (ClassName == QLatin1String(TStatusPanel::staticMetaObject.className()))
        return new TAccessibleStatus(static_cast<TStatusPanel*>(Object));
    return nullptr;
}

void InstallAccessibility(TMainForm& Form) {
    // Installing the same factory again is a no-op.
    QAccessible::installFactory(&TessarinAccessibleFactory);
    ReplaceAccessible<TAccessibleGrid>(Form.MatrixGrid);
    ReplaceAccessible<TAccessibleStatus>(Form.StatusBar);
    NameControls(Form);
    new TEditorNamer(Form.MatrixGrid);
    new TMenuNamer(Form.MainMenu1);
    new TAnnouncer(Form.MatrixGrid, Form.StatusBar);
    InstallFocusCycle(Form.KeyRouter(), Form.TabOrder());
}

} // namespace tessarin
