/*
 * Shows the stored seating plans and turns row actions into SeatingStore calls. items_ is a cached
 * copy of the store's history, rebuilt by reload() together with the rows of list_, so a row
 * number is also an index into items_. The list's signals carry just that number; the handlers
 * check it and pass the plan's localId to the store. A store error while saving, restoring or
 * deleting becomes an alert, whereas one while reading leaves an empty list.
 */
#include "seating/SeatingHistoryViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "seating/SeatingListView.h"
#include "seating/SeatingStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>

SeatingHistoryViewController::SeatingHistoryViewController(QWidget* parent)
    : ViewController(QStringLiteral("seatingHistory"), QStringLiteral("历史方案"), parent)
{
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("保存当前"), QStringLiteral("seatingHistorySaveButton"),
                                                    [this] { saveCurrent(); }, BarButtonItem::Style::Done)});
    list_ = new SeatingListView(72, 17, this);
    list_->setObjectName(QStringLiteral("seatingHistoryList"));
    list_->setDeletable(true);
    emptyLabel_ =
        FormStyle::emptyState(QStringLiteral("还没有历史方案。把当前排座保存下来，以后可以一键恢复。"),
                              QStringLiteral("seatingEmptyLabel"), this);
    EmptyNoteOverlay::lay(this, list_, emptyLabel_);
    connect(list_, &SeatingListView::rowChosen, this, &SeatingHistoryViewController::askRestore);
    connect(list_, &SeatingListView::deleteRequested, this, &SeatingHistoryViewController::deletePlan);
    // Changes made to the seating elsewhere reach this list through the notification, so the
    // cached plans don't go stale while the screen is open.
    NotificationCenter::shared().addObserver(StoreNotifications::seatingDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

QString SeatingHistoryViewController::detailOf(const SeatingChart& plan)
{
    // updatedAt counts milliseconds since the epoch. The conversion uses local time, so a plan
    // saved just after midnight shows the user's own new day, not the UTC one.
    const QDate day = QDateTime::fromMSecsSinceEpoch(plan.updatedAt).date();
    return QStringLiteral("%1×%2  ·  已坐 %3 人  ·  ").arg(plan.rows).arg(plan.cols).arg(plan.seatedCount()) +
           StudentDateFormat::displayDay(day);
}

void SeatingHistoryViewController::reload()
{
    try {
        items_ = SeatingStore::shared().listHistory();
    } catch (const KivoraError&) {
        // Old plans are dropped on a failed read, so the rows, items_ and the empty label still
        // agree with one another.
        items_.clear();
    }
    QList<SeatingListView::Row> rows;
    for (const SeatingChart& plan : std::as_const(items_)) {
        rows.append({plan.title, detailOf(plan), false, true});
    }
    list_->setRows(rows);
    emptyLabel_->setVisible(items_.isEmpty());
}

void SeatingHistoryViewController::saveCurrent()
{
    // The callbacks below run later, when this screen may already be destroyed; the QPointer then
    // reads as null instead of dangling.
    QPointer<SeatingHistoryViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("保存为历史方案"), QStringLiteral("给当前座位表起个名字，方便以后恢复。"),
        QStringLiteral("例如：开学第一周 / 公开课"),
        [self](QWidget* prompt, const QString& name) {
            // With the screen gone nothing is saved, yet the result is the same true as after a
            // successful save. False is kept for a store error, which runOrAlert has reported.
            if (!self) {
                return true;
            }
            if (!runOrAlert(prompt, QStringLiteral("无法保存"),
                            [&] { SeatingStore::shared().snapshotHistory(name); })) {
                return false;
            }
            SimpleAlert::afterSaved(prompt, [self] {
                if (self) {
                    self->presentSimpleAlert(QStringLiteral("已保存"),
                                             QStringLiteral("可随时从列表恢复这套座位。"));
                }
            });
            return true;
        },
        QStringLiteral("保存"), StudentDateFormat::displayDay(Clock::today()) + QStringLiteral(" 方案"));
}

void SeatingHistoryViewController::askRestore(int index)
{
    if (index < 0 || index >= items_.size()) {
        return;
    }
    list_->clearSelection();
    // The plan is copied and its localId captured, because a reload may replace items_ before the
    // question is answered. The index could then mean another plan.
    const SeatingChart plan = items_.at(index);
    QPointer<SeatingHistoryViewController> self(this);
    SimpleAlert::confirm(this, QStringLiteral("恢复这套方案？"),
                         QStringLiteral("当前座位会被替换为「") + plan.title +
                             QStringLiteral("」。建议先把现在的排座保存一份。"),
                         QStringLiteral("恢复"), [self, id = plan.localId] {
                             // The null test must come first: self is also the widget that
                             // runOrAlert reports on.
                             if (!self || !runOrAlert(self, QStringLiteral("无法恢复"),
                                                      [&] { SeatingStore::shared().restoreHistory(id); })) {
                                 return;
                             }
                             // Closing happens just after a successful restore. Without a
                             // navigation controller the restore still stands and the screen stays
                             // open.
                             if (NavigationController* navigation = self->navigationController()) {
                                 navigation->pop(self);
                             }
                         });
}

void SeatingHistoryViewController::deletePlan(int index)
{
    if (index < 0 || index >= items_.size()) {
        return;
    }
    try {
        SeatingStore::shared().deleteHistory(items_.at(index).localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
        // A failed delete leaves items_ and the rows as they were.
        return;
    }
    reload();
}
