#pragma once

#include "storage/StudentListItem.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentScoreboard.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QList>

class FloatingCircleButton;
class GradeRankRows;
class QLabel;
class QListView;
class RecordListView;

// "班级排名": every student of the current class ranked by the total of the
// latest exams, one subject's latest score or the points, with competition
// ranks. The measure is the class's roster order, so a choice made here
// re-orders the roster and the reverse. Reloads on student and point changes.
class GradeClassRankViewController : public ViewController {
    Q_OBJECT
public:
    explicit GradeClassRankViewController(QWidget* parent = nullptr);
    ~GradeClassRankViewController() override;

    void reload();
    void sortTap();
    void applySort(StudentRosterSort sort);
    void pickSubject();

    QString valueText(const StudentListItem& item) const;
    QLabel* captionLabel() const { return captionLabel_; }
    QListView* tableView() const;
    FloatingCircleButton* sortButton() const { return floatingSortButton_; }

private:
    void load();
    void updateTitle();
    void fillRows();
    void openRow(int row);
    void noScores();

    StudentRosterSort sort_;
    QList<StudentListItem> items_;
    QHash<QString, int> rankByStudent_;
    QHash<QString, double> metric_;
    StudentScoreboard scoreboard_;
    QHash<QString, qint64> pointsByStudent_;
    CoalescedReload reloading_;
    FloatingCircleButton* floatingSortButton_ = nullptr;
    QLabel* captionLabel_ = nullptr;
    GradeRankRows* rows_ = nullptr;
    RecordListView* list_ = nullptr;
};
