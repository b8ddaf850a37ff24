#pragma once

#include "ui_kit/ViewController.h"
#include "worklog/WorkLogKindItem.h"

#include <QList>
#include <optional>

class QListWidget;
class QMenu;

// "留痕分类": the teacher adds, renames, deletes and restores the work-log
// kinds. Every change saves the whole list at once; the rows come back from
// the store's notification. Records keep their kind ids whatever happens here.
class WorkLogKindManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogKindManageViewController(QWidget* parent = nullptr);

    const QList<WorkLogKindItem>& items() const { return items_; }
    QListWidget* tableView() const { return tableView_; }

    void addTap();
    void restoreTap();
    // Asks for a name: a new kind when `kind` is empty, else a new title for it.
    void edit(const std::optional<WorkLogKindItem>& kind);
    // Deletes the kind of `row` unless it is the only one left.
    void deleteRow(int row);
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void saveName(const std::optional<WorkLogKindItem>& kind, const QString& text);

    QList<WorkLogKindItem> items_;
    QListWidget* tableView_ = nullptr;
};
