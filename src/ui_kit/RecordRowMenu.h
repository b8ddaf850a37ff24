#pragma once

#include <QList>
#include <QString>
#include <functional>

class QMenu;
class QPoint;
class QWidget;

// One item of a record row's context menu.
struct RecordRowAction {
    QString title;
    std::function<void()> run;
};

namespace RecordRowMenu {

// A row's context menu named `name` with `actions` in order, each run in
// `owner`'s context, so none runs once `owner` is gone; deleted when it closes.
QMenu* make(QWidget* owner, const QString& name, const QList<RecordRowAction>& actions);

// Makes the menu and shows it at `globalPos`.
void present(QWidget* owner, const QString& name, const QList<RecordRowAction>& actions,
             const QPoint& globalPos);

} // namespace RecordRowMenu
