#pragma once

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QDate>
#include <QHash>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SegmentedControl;

// "在校表现": one day (today at first) and every student of the class with six
// kind chips; a chip adds a note for that day, the row opens the student's
// history.
class BehaviorViewController : public ViewController {
    Q_OBJECT
public:
    explicit BehaviorViewController(QWidget* parent = nullptr);

    void reload();
    QDate selectedDate() const { return selectedDate_; }

private:
    void buildUI();
    void refreshHeader();
    void fillRows();
    void updateEmpty();
    QList<StudentListItem> visibleStudents() const;
    void showDay(const QDate& day);
    void prevDay();
    void nextDay();
    void pickDate();
    void openHistory(const StudentListItem& student);

    QDate selectedDate_;
    QList<StudentListItem> students_;
    QHash<QString, QList<BehaviorRecord>> todayNotes_;
    QString keyword_;
    bool onlyRecorded_ = false;

    QPushButton* dateLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
