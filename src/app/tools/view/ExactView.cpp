/*
 * Adds a checkable View menu item whose state is read from the settings and passed on to the
 * calculator, once at the start and again at each toggle.
 */
#include "app/tools/view/ExactView.h"

#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/platform/Settings.h"

#include <QAction>

namespace tessarin {

namespace {

constexpr char SettingName[] = "ExactValues";

} // namespace

void InstallExactView(TMainForm& Form) {
    QAction* Item =
        MakeItem(ViewMenu(Form), QStringLiteral("&Exact Values"), QStringLiteral("ExactValuesMI"));
    Item->setCheckable(true);
    const bool On = OpenSettings()->value(QLatin1String(SettingName), false).toBool();
    Item->setChecked(On);
    // Told directly, because toggled is connected only below and setChecked has reached nobody
    // yet.
    if (On) Form.Calculator().SetExactView(true);
    QObject::connect(Item, &QAction::toggled, &Form, [&Form](bool Checked) {
        OpenSettings()->setValue(QLatin1String(SettingName), Checked);
        Form.Calculator().SetExactView(Checked);
    });
}

} // namespace tessarin
