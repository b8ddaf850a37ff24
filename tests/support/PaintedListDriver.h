#pragma once

#include "RecordingPaintDevice.h"
#include "UiTestHelpers.h"
#include "ui_kit/RecordListModel.h"
#include "ui_kit/RowListView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// Acts on a list whose rows are painted (a RowListView) as the teacher does:
// finds a row by the name it shows, reads its lines, clicks the row or one of
// its painted parts (a chip, a button), right-clicks it for its menu.
namespace PaintedList {

inline RowListView* find(QWidget* scope, const QString& objectName)
{
    return scope->findChild<RowListView*>(objectName);
}

// The row showing `name` (the display role), or -1.
inline int rowNamed(const QAbstractItemView* list, const QString& name)
{
    const QAbstractItemModel* model = list->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::DisplayRole).toString() == name) {
            return row;
        }
    }
    return -1;
}

inline QStringList names(const QAbstractItemView* list)
{
    QStringList shown;
    for (int row = 0; list->model() && row < list->model()->rowCount(); ++row) {
        shown.append(list->model()->index(row, 0).data(Qt::DisplayRole).toString());
    }
    return shown;
}

inline QString meta(const QAbstractItemView* list, int row)
{
    return list->model()->index(row, 0).data(RecordListModel::MetaTextRole).toString();
}

// The texts the row paints, as they are drawn (cut ones end in "…").
inline QStringList drawnTexts(QAbstractItemView* list, int row)
{
    QWidget* viewport = list->viewport();
    RecordingPaintDevice device(viewport->width(), viewport->height());
    viewport->render(&device, QPoint(), QRegion(list->visualRect(list->model()->index(row, 0))));
    return device.textStrings();
}

inline void clickRow(QAbstractItemView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.top() + 8));
    QApplication::processEvents();
}

// Clicks the `part`th painted part (chip, button) of the row; false when it has none such.
inline bool clickPart(RowListView* list, int row, int part)
{
    const QList<QRect> parts = list->partRects(list->model()->index(row, 0));
    if (part < 0 || part >= parts.size()) {
        return false;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, parts.at(part).center());
    QApplication::processEvents();
    return true;
}

// Right-clicks the row and returns the menu named `menuName` that opens under `scope`.
inline QMenu* rightClick(QAbstractItemView* list, int row, QWidget* scope, const QString& menuName)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QPoint at(rect.left() + 8, rect.top() + 8);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu* menu = nullptr;
    UiTest::waitUntil([&] {
        for (QMenu* open : scope->findChildren<QMenu*>(menuName)) {
            menu = open->isVisible() ? open : menu;
        }
        return menu != nullptr;
    });
    return menu;
}

// Triggers the menu's item titled `title`; false when there is none.
inline bool choose(QMenu* menu, const QString& title)
{
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->text() == title) {
            action->trigger();
            menu->close();
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

} // namespace PaintedList
