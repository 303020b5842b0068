/*
 * Tags the form's controls with topic ids in a dynamic property; F1 then looks for an id from the
 * focused widget outwards and passes it to the help engine.
 */
#include "app/input/ContextHelp.h"

#include "app/form/CommandTable.h"

#include "app/form/MainForm.h"
#include "app/help/HelpEngine.h"

#include <QAction>
#include <QApplication>

namespace tessarin {

QString HelpTopicFor(const QWidget* Control) {
    // The nearest id wins, and a window is the last widget asked, so a dialog with no topic does
    // not inherit one from the form that owns it.
    for (const QWidget* W = Control; W; W = W->isWindow() ? nullptr : W->parentWidget()) {
        QString Topic = W->property(HelpTopicProperty).toString();
        if (!Topic.isEmpty()) return Topic;
    }
    return {};
}

void InstallContextHelp(TMainForm& Form) {
    // Topic ids of data/TESSARIN.HLP.
    const std::pair<QWidget*, const char*> Topics[] = {
        {Form.StatusBar, "pending"}, {Form.MatrixGrid, "entering"}, {Form.ColsEdit, "sizes"},
        {Form.RowsEdit, "sizes"},    {Form.AutoSizeCB, "sizes"},
    };
    for (const auto& [Control, Topic] : Topics)
        Control->setProperty(HelpTopicProperty, QString::fromLatin1(Topic));
    for (const TButtonCommand& Command : ButtonCommands())
        (Form.*Command.Member)
            ->setProperty(HelpTopicProperty, QString::fromLatin1(Command.HelpTopic));

    auto* Key = new QAction(&Form);
    Key->setObjectName(QStringLiteral("ContextHelpKey"));
    Key->setShortcut(QKeySequence(Qt::Key_F1));
    Key->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(Key, &QAction::triggered, &Form, [&Form] {
        SetApplicationHelpFile(QStringLiteral("TESSARIN.HLP"));
        // With no focused widget the search ends at once, and the empty id opens the first topic.
        ShowHelpTopic(&Form, ApplicationHelpFile(), HelpTopicFor(QApplication::focusWidget()));
    });
    Form.addAction(Key);
}

} // namespace tessarin
