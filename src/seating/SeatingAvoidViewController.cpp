/*
 * Shows the avoid pairs and lets the user add or delete them. reload() is the one place that fills
 * pairs_ and the rows, in the same order, so a row index can be used on pairs_. It runs at
 * construction, on each seatingDidChange notification and after a deletion. Adding goes through a
 * separate picker screen, whose callback stores the pair.
 */
#include "seating/SeatingAvoidViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "seating/SeatingAvoidPickViewController.h"
#include "seating/SeatingListView.h"
#include "seating/SeatingStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/StoreCall.h"

#include <QLabel>
#include <QPointer>

namespace {

// A failed read looks like an empty class: reload() then shows the fallback name for the students,
// and addTap() refuses with its alert.
QList<StudentListItem> studentsOrNone()
{
    try {
        return StudentStore::shared().list();
    } catch (const KivoraError&) {
        return {};
    }
}

} // namespace

SeatingAvoidViewController::SeatingAvoidViewController(QWidget* parent)
    : ViewController(QStringLiteral("seatingAvoid"), QStringLiteral("同学避免相邻"), parent)
{
    setRightBarButtonItems(
        {BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("seatingAvoidAddButton"), [this] { addTap(); })});
    list_ = new SeatingListView(56, 16, this);
    list_->setObjectName(QStringLiteral("seatingAvoidList"));
    list_->setChoosable(false);
    list_->setDeletable(true);
    emptyLabel_ = FormStyle::emptyState(
        QStringLiteral("把容易说话或需要分开的同学加进来。随机排座时会尽量不让他们坐在前后左右。"),
        QStringLiteral("seatingEmptyLabel"), this);
    EmptyNoteOverlay::lay(this, list_, emptyLabel_);
    connect(list_, &SeatingListView::deleteRequested, this, &SeatingAvoidViewController::deletePair);
    NotificationCenter::shared().addObserver(StoreNotifications::seatingDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void SeatingAvoidViewController::reload()
{
    // If the pairs cannot be read, the list is emptied and the empty note appears, the same as
    // when there are none.
    try {
        pairs_ = SeatingStore::shared().listAvoid();
    } catch (const KivoraError&) {
        pairs_.clear();
    }
    const StudentShownName names(studentsOrNone());
    const auto nameOf = [&names](const QString& id) { return names.of(id, QStringLiteral("未知")); };
    QList<SeatingListView::Row> rows;
    for (const SeatingAvoidPair& pair : std::as_const(pairs_)) {
        rows.append({nameOf(pair.studentA) + QStringLiteral("  ×  ") + nameOf(pair.studentB),
                     QStringLiteral("随机排座时尽量不安排前后左右相邻")});
    }
    list_->setRows(rows);
    emptyLabel_->setVisible(pairs_.isEmpty());
}

void SeatingAvoidViewController::addTap()
{
    const QList<StudentListItem> students = studentsOrNone();
    if (students.size() < 2) {
        presentSimpleAlert(QStringLiteral("无法添加"), QStringLiteral("请先在学生管理中录入至少两名学生"));
        return;
    }
    auto* picker = new SeatingAvoidPickViewController(students);
    // The picker's callback may run after this screen is gone, so it holds a guarded pointer,
    // which turns null then, and does nothing in that case.
    QPointer<SeatingAvoidViewController> self(this);
    picker->onPick = [self](const QString& first, const QString& second) {
        if (self) {
            // An error from the store is shown as an alert. No reload follows here; a new row
            // appears through the seatingDidChange observer.
            runOrAlert(self, QStringLiteral("无法添加"),
                       [&] { SeatingStore::shared().addAvoid(first, second); });
        }
    };
    if (NavigationController* navigation = navigationController()) {
        navigation->push(picker);
    } else {
        // The picker was created without a parent, so if there is no navigation controller to take
        // it, it must be deleted here.
        delete picker;
    }
}

void SeatingAvoidViewController::deletePair(int index)
{
    if (index < 0 || index >= pairs_.size()) {
        return;
    }
    try {
        SeatingStore::shared().deleteAvoid(pairs_.at(index).localId);
    } catch (const KivoraError&) {
        // A pair that cannot be removed simply stays in the list.
    }
    // Runs whether or not the deletion succeeded, so the rows again match what the store holds.
    reload();
}
