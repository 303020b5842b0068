// Menu items as the window makes them: one place for the form's own items
// and for the additions' items.
#pragma once

#include <QAction>
#include <QMenu>

namespace tessarin {

// A new item Caption ("&Copy") named Name ("Copy1") in Menu, before Before
// or, when Before is null, at the end.
inline QAction* MakeItem(QMenu* Menu, const QString& Caption, const QString& Name,
                         QAction* Before = nullptr) {
    auto* Item = new QAction(Caption, Menu);
    Item->setObjectName(Name);
    Menu->insertAction(Before, Item);
    return Item;
}

} // namespace tessarin
