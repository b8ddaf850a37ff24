#pragma once

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/ViewController.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantMap>

class BehaviorRows;
class DayStepBar;
class QLabel;
class QLineEdit;
class RecordListView;
class SegmentedControl;

// "在校表现": one day (today at first) and every student of the class with six
// kind chips; a chip adds a note for that day, the row opens the student's
// history.
class BehaviorViewController : public ViewController {
    Q_OBJECT
public:
    explicit BehaviorViewController(QWidget* parent = nullptr);

    void reload();
    QDate selectedDate() const;

private:
    // Reads again what a change of student data touched: the day's notes,
    // nothing for comments, else everything.
    void reloadPart(const QVariantMap& change);
    // The notes of the day shown; the students stay.
    void reloadNotes();
    void buildUI();
    void refreshHeader();
    RecordListView* makeList();
    void fillRows();
    void updateEmpty();
    QList<StudentListItem> visibleStudents() const;
    void openHistory(const StudentListItem& student);

    QList<StudentListItem> students_;
    StudentShownName names_;
    QHash<QString, QList<BehaviorRecord>> todayNotes_;
    QString keyword_;
    bool onlyRecorded_ = false;

    DayStepBar* dayBar_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    BehaviorRows* rows_ = nullptr;
    RecordListView* list_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
