#pragma once

#include "storage/BehaviorRecord.h"
#include "ui_kit/ViewController.h"

#include <QList>

class QMenu;
class RecordListView;
class SegmentedControl;

// "<name>的表现": every live behaviour note of one student, newest first, with
// the filters 全部 / 正向 / 待关注; "+" adds a note for today, a click edits
// one, "删除" removes one at once and Delete asks first.
class StudentBehaviorListViewController : public ViewController {
    Q_OBJECT
public:
    StudentBehaviorListViewController(const QString& studentLocalId, const QString& studentName,
                                      QWidget* parent = nullptr);

    void reload();
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);

private:
    void buildList();
    void loadItems();
    QList<BehaviorRecord> visibleItems() const;
    void fillRows();
    void addTap();
    void openRecord(const BehaviorRecord& record);
    void deleteRecord(const QString& localId);

    QString studentLocalId_;
    QString studentName_;
    QList<BehaviorRecord> items_;
    QList<BehaviorRecord> visible_;
    int filterIndex_ = 0;
    SegmentedControl* filter_ = nullptr;
    RecordListView* list_ = nullptr;
};
