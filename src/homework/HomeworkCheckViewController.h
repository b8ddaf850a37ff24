#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheck.h"
#include "homework/HomeworkRosterKind.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/ViewController.h"

#include <QList>

class HomeworkCheckRows;
class QLabel;
class QLineEdit;
class RecordListView;
class SegmentedControl;

// The roll call of one assignment: every student with the status of this
// work (no check means handed in), five status chips and a note per student,
// a filter and a search; "扫码" starts the scanner and "名单" the lists for
// parents. A homework change reads the checks again, a change of student
// data that may touch the roster the students too.
class HomeworkCheckViewController : public ViewController {
    Q_OBJECT
public:
    explicit HomeworkCheckViewController(const HomeworkAssignment& assignment, QWidget* parent = nullptr);

    void reload();
    // The assignment, its checks and counts; the students stay.
    void reloadChecks();
    const HomeworkAssignment& assignment() const { return assignment_; }
    // The students the list shows now, in order.
    QList<StudentListItem> visibleStudents() const;

private:
    RecordListView* makeList();
    void applyFilter();
    void updateEmptyState();
    HomeworkStatus statusOf(const QString& studentLocalId) const;
    void pick(const StudentListItem& student, HomeworkStatus status);
    void editNote(const StudentListItem& student);
    // Whether the note was saved; a refusal shows over `prompt`.
    bool saveNote(QWidget* prompt, const StudentListItem& student, bool hadCheck, const QString& note);
    void scanTap();
    void beginScan(HomeworkStatus status);
    void beginPristineScan();
    void openScanner(HomeworkStatus status);
    void shareRoster();
    void presentRosterExport(HomeworkRosterKind kind);
    QWidget* barButton(const QString& objectName) const;

    HomeworkAssignment assignment_;
    QList<StudentListItem> students_;
    StudentShownName names_;
    HomeworkChecksMap checks_;
    QString keyword_;
    int filterIndex_ = 0;

    QLabel* statsLabel_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    QLineEdit* searchBar_ = nullptr;
    HomeworkCheckRows* checkRows_ = nullptr;
    RecordListView* rows_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
