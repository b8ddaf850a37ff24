#pragma once

#include "storage/BehaviorRecord.h"
#include "ui_kit/ViewController.h"

#include <QList>

class QLabel;
class QVBoxLayout;
class SegmentedControl;

// "<name>的表现": every live behaviour note of one student, newest first, with
// the filters 全部 / 正向 / 待关注; "+" adds a note for today, a click edits
// one, "删除" removes one at once.
class StudentBehaviorListViewController : public ViewController {
    Q_OBJECT
public:
    StudentBehaviorListViewController(const QString& studentLocalId, const QString& studentName,
                                      QWidget* parent = nullptr);

    void reload();

private:
    QList<BehaviorRecord> visibleItems() const;
    void fillRows();
    void addTap();
    void deleteRecord(const QString& localId);

    QString studentLocalId_;
    QString studentName_;
    QList<BehaviorRecord> items_;
    int filterIndex_ = 0;
    SegmentedControl* filter_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
