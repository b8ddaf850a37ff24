#pragma once

#include "storage/BehaviorKind.h"
#include "ui_kit/StudentRow.h"

#include <QList>
#include <functional>

class QPushButton;
struct BehaviorRecord;
struct StudentListItem;

// One student of the daily behaviour screen: the student row with the day's
// counts and six kind chips, lit for the kinds the day already has. The row
// itself opens on a click or Enter.
class BehaviorStudentCell : public StudentRow {
    Q_OBJECT
public:
    explicit BehaviorStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const QList<BehaviorRecord>& notes);

    // A chip was clicked.
    std::function<void(BehaviorKind)> onPick;

private:
    QList<QPushButton*> chipButtons_;
};
