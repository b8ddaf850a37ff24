/*
 * Lists the students sorted by number and hands the chosen one to the onPick callback, then closes
 * the page. The constructor builds one row per student and choose turns a row index back into a
 * student, which works only while rows and students_ keep the same order.
 */
#include "seating/SeatingStudentPickerViewController.h"

#include "seating/SeatingListView.h"
#include "storage/StudentRosterSort.h"
#include "ui_kit/NavigationController.h"

#include <QVBoxLayout>

SeatingStudentPickerViewController::SeatingStudentPickerViewController(const QList<StudentListItem>& students,
                                                                       const QSet<QString>& seated,
                                                                       const std::optional<QString>& current,
                                                                       QWidget* parent)
    : ViewController(QStringLiteral("seatingStudentPicker"), QStringLiteral("选择学生"), parent)
    , students_(sortedByStudentNo(students))
{
    list_ = new SeatingListView(52, 16, this);
    list_->setObjectName(QStringLiteral("seatingStudentPickerList"));
    QList<SeatingListView::Row> rows;
    for (const StudentListItem& student : std::as_const(students_)) {
        QString mark = QStringLiteral("  ·  未入座");
        // Tested before `seated`, so the student of this very seat is not announced as moving here
        // even when the set contains them.
        if (current && student.localId == *current) {
            mark = QStringLiteral("  ·  当前座位");
        } else if (seated.contains(student.localId)) {
            mark = QStringLiteral("  ·  已入座（将换到这里）");
        }
        rows.append({student.name, QStringLiteral("学号 ") + student.studentNo + mark});
    }
    list_->setRows(rows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(list_, &SeatingListView::rowChosen, this, &SeatingStudentPickerViewController::choose);
}

void SeatingStudentPickerViewController::choose(int index)
{
    // An index outside the list does nothing and leaves the page open.
    if (index < 0 || index >= students_.size()) {
        return;
    }
    list_->clearSelection();
    // The callback may be unset; the page closes either way, after the callback has run.
    if (onPick) {
        onPick(students_.at(index).localId);
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}
