#pragma once

#include "ui_kit/ViewController.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogRecord.h"

#include <QHash>
#include <QList>
#include <optional>

class ChipRow;
class QMenu;
class RecordListView;
class SegmentedControl;

// "工作留痕": the current class's records, newest first, by range (全部 /
// 本周 / 本月) and kind. "+" opens a new record of the chosen kind, a row
// opens its record, its context menu removes it at once and Delete asks
// first; "导出" exports the listed records, "分类" manages the kinds.
class WorkLogListViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogListViewController(QWidget* parent = nullptr);

    const QList<WorkLogRecord>& items() const { return items_; }
    WorkLogRange range() const { return range_; }
    const std::optional<QString>& kindFilter() const { return kindFilter_; }

    void reload();
    void addTap();
    void exportTap();
    void kindsTap();
    void openRow(int row);
    void deleteRow(int row);
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);

    void viewWillAppear() override;

private:
    void buildList();
    void loadItems();
    void buildChips();
    void chipTap(int index);
    void rangeChanged(int index);
    void kindsChanged();
    void deleteRecord(const QString& localId);
    void push(ViewController* screen);

    QList<WorkLogRecord> items_;
    QHash<QString, QString> students_;
    WorkLogRange range_ = WorkLogRange::Week;
    std::optional<QString> kindFilter_;
    QList<std::optional<QString>> chipKinds_;
    SegmentedControl* rangeControl_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    RecordListView* list_ = nullptr;
};
