/*
 * Lets the user pick two different students from one list. The students are sorted once and rows
 * are built in that order, so a row's index is also its index in students_. firstId_ tells the two
 * steps apart: while it is unset a tap stores the first student, afterwards a tap on another
 * student completes the pair.
 */
#include "seating/SeatingAvoidPickViewController.h"

#include "seating/SeatingListView.h"
#include "storage/StudentRosterSort.h"
#include "ui_kit/NavigationController.h"

#include <QVBoxLayout>

SeatingAvoidPickViewController::SeatingAvoidPickViewController(const QList<StudentListItem>& students,
                                                               QWidget* parent)
    : ViewController(QStringLiteral("seatingAvoidPick"), QStringLiteral("选择第一位同学"), parent)
    , students_(sortedByStudentNo(students))
{
    list_ = new SeatingListView(52, 16, this);
    list_->setObjectName(QStringLiteral("seatingAvoidPickList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(list_, &SeatingListView::rowChosen, this, &SeatingAvoidPickViewController::choose);
    showRows();
}

void SeatingAvoidPickViewController::showRows()
{
    QList<SeatingListView::Row> rows;
    for (const StudentListItem& student : std::as_const(students_)) {
        rows.append({student.name, QStringLiteral("学号 ") + student.studentNo, firstId_ == student.localId});
    }
    list_->setRows(rows);
}

void SeatingAvoidPickViewController::choose(int index)
{
    if (index < 0 || index >= students_.size()) {
        return;
    }
    const QString picked = students_.at(index).localId;
    if (!firstId_) {
        firstId_ = picked;
        setTitle(QStringLiteral("再选第二位同学"));
        // Rebuilds the rows so that the first student is shown as marked.
        showRows();
        return;
    }
    if (*firstId_ == picked) {
        return;
    }
    // The handler runs before the screen is popped, while firstId_ is still at hand.
    if (onPick) {
        onPick(*firstId_, picked);
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}
