/*
 * Shows the current board's day count and periods and sends every edit to the shared store. Data
 * flows one way: reload reads the store into weekdayCount_ and periods_, then sets the segmented
 * control and rebuilds the rows from them, and the store's change notification runs reload again.
 * A row number is an index into periods_, so the list and periods_ must keep the same order.
 * Changes that would delete lessons are first counted against the store and then confirmed in a
 * dialog, whose callbacks do the work later.
 */
#include "timetable/TimetableSettingsViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "timetable/TimetablePeriodCell.h"
#include "timetable/TimetablePeriodEditViewController.h"
#include "timetable/TimetableStore.h"
#include "timetable/TimetableTermSettingsViewController.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ReorderableList.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The inverse of the `weekdayCount_ - 5` used to select a segment: 0, 1 and 2 give 5, 6 and 7
// days. Any other index falls back to 5.
int countForSegment(int index)
{
    return index == 2 ? 7 : index == 1 ? 6 : 5;
}

// "周六、周日" for the days a week of `from` days drops when it keeps `count`.
QString droppedDays(int count, int from)
{
    QStringList days;
    for (const TimetableWeekday day : TimetableWeekday::allCases()) {
        // Both bounds count: going from 7 days to 5 names days 6 and 7, but going from 6 to 5
        // names day 6 alone, since day 7 was already outside the week.
        if (day.rawValue() > count && day.rawValue() <= from) {
            days.append(day.label());
        }
    }
    return days.join(QStringLiteral("、"));
}

// What a deletion takes with it: "周六、周日已排的 3 节课会一并删除，且不可恢复。",
// said alike of a period and of the days a shorter week drops.
QString lessonsGoToo(const QString& where, qsizetype lessons)
{
    return QStringLiteral("%1已排的 %2 节课会一并删除，且不可恢复。").arg(where).arg(lessons);
}

QPushButton* bottomButton(const QString& title, const QString& objectName, const AdaptiveColor& color)
{
    QPushButton* button = FormStyle::textButton(title, 16, color, Qt::AlignCenter, objectName);
    button->setFont(FormStyle::font(16, QFont::Medium));
    button->setFixedHeight(44);
    return button;
}

} // namespace

TimetableSettingsViewController::TimetableSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("timetableSettings"), QStringLiteral("课表设置"), parent)
{
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("设置"), QStringLiteral("termSettingsButton"),
                                 [this] { openTermSettings(); }),
         BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("periodAddButton"),
                                   [this] { addPeriod(); })});
    buildUI();
    NotificationCenter::shared().addObserver(StoreNotifications::timetableDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    // The notification reports only later changes, so the first fill is done by hand. It has to
    // follow buildUI, because reload writes to the control and the list created there.
    reload();
}

void TimetableSettingsViewController::buildUI()
{
    daysControl_ = new SegmentedControl(
        {QStringLiteral("五天制"), QStringLiteral("六天制"), QStringLiteral("七天制")}, 0, this);
    daysControl_->setObjectName(QStringLiteral("daysControl"));
    daysControl_->setFixedHeight(32);
    daysControl_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppLayout::styleFilterSegmented(daysControl_);
    connect(daysControl_, &SegmentedControl::valueChanged, this, [this](int index) { daysChanged(index); });

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("periodTable"));
    // Stored once the drop has finished: the store's notification rebuilds the list.
    ReorderableList::install(tableView_, [this](int from, int to) {
        // With `this` as the context object, Qt also discards the queued call if the screen is
        // destroyed before it runs.
        QMetaObject::invokeMethod(this, [this, from, to] { moveRow(from, to); }, Qt::QueuedConnection);
    });
    connect(tableView_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openPeriod(tableView_->row(item)); });
    connect(tableView_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openPeriod(tableView_->row(item)); });
    tableView_->installEventFilter(this);

    QPushButton* restore = bottomButton(QStringLiteral("恢复默认节次"),
                                        QStringLiteral("restorePeriodsButton"), AppTheme::Colors::primary());
    connect(restore, &QPushButton::clicked, this, [this] { restoreTap(); });
    QPushButton* clear = bottomButton(QStringLiteral("清空全部课程"), QStringLiteral("clearLessonsButton"),
                                      AppTheme::Colors::danger());
    connect(clear, &QPushButton::clicked, this, [this] { clearTap(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(0);
    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(8);
    top->addWidget(FormStyle::label(QStringLiteral("上课天数"), 15, QFont::Medium, AppTheme::Colors::label(),
                                    QStringLiteral("daysTitle")));
    top->addWidget(daysControl_);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(tableView_, 1);
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addWidget(restore, 1);
    buttons->addWidget(clear, 1);
    layout->addLayout(buttons);
}

// Watches the list and the delete button of each row. Focus events are only looked at and still
// reach the base class. A FocusIn of the list itself matches no button in followFocusedButton and
// so changes nothing.
bool TimetableSettingsViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        followFocusedButton(watched);
    }
    if (watched == tableView_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // With no current row this passes -1, which confirmDeletePeriod ignores. The key is
            // consumed either way, so the list does not handle it a second time.
            deleteKeyPressed(tableView_->currentRow());
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void TimetableSettingsViewController::reload()
{
    try {
        TimetableStore& store = TimetableStore::shared();
        // The control has three segments, selected by count - 5, so a stored count outside 5 to 7
        // would point past them: a stored 3 is shown as 5, a stored 9 as 7.
        weekdayCount_ = std::clamp(store.currentBoard().weekdayCount, 5, 7);
        periods_ = store.listPeriods(store.currentBoard().localId);
    } catch (const KivoraError&) {
        // When the store fails the list is shown empty rather than with old periods, whose rows
        // could still be opened or deleted. The day count keeps the last value that was read.
        periods_.clear();
    }
    daysControl_->setSelectedIndex(weekdayCount_ - 5);
    rebuildRows();
}

void TimetableSettingsViewController::rebuildRows()
{
    const QSignalBlocker blocker(tableView_->model());
    tableView_->clear();
    QList<QWidget*> removeButtons;
    for (qsizetype row = 0; row < periods_.size(); ++row) {
        auto* item = new QListWidgetItem(tableView_);
        item->setSizeHint(QSize(0, 64));
        // ItemIsDropEnabled is left out on purpose: a dragged row can then land between two rows
        // but not on top of one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        auto* cell = new TimetablePeriodCell(periods_[row]);
        const QString id = periods_[row].localId;
        // The handler keeps the period's id and looks up its row at the click, because moveRow
        // reorders periods_ without rebuilding the cells itself. A row number stored here could
        // then point at a neighbour. An id that has left periods_ does nothing.
        connect(cell, &TimetablePeriodCell::deleteRequested, this, [this, id] {
            for (qsizetype index = 0; index < periods_.size(); ++index) {
                if (periods_[index].localId == id) {
                    removeTap(int(index));
                    return;
                }
            }
        });
        // Lets eventFilter see this button gain focus, which is what followFocusedButton depends
        // on.
        cell->deleteButton()->installEventFilter(this);
        tableView_->setItemWidget(item, cell);
        removeButtons.append(cell->deleteButton());
    }
    FormFocus::tabInPlace(tableView_, removeButtons);
}

// A period's ⊖ reached with Tab makes its period the one Delete and Enter act
// on, not the row chosen before.
void TimetableSettingsViewController::followFocusedButton(QObject* watched)
{
    for (int row = 0; row < tableView_->count(); ++row) {
        const auto* cell = qobject_cast<TimetablePeriodCell*>(tableView_->itemWidget(tableView_->item(row)));
        if (cell && cell->deleteButton() == watched) {
            tableView_->setCurrentRow(row);
            return;
        }
    }
}

// Takes over a screen its callers have just created without a parent. If there is no navigation
// controller to receive it, it is deleted here, as nothing else would free it.
void TimetableSettingsViewController::push(ViewController* screen)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(screen);
    } else {
        delete screen;
    }
}

void TimetableSettingsViewController::openPeriod(int row)
{
    if (row >= 0 && row < periods_.size()) {
        push(new TimetablePeriodEditViewController(periods_[row], periods_[row].title));
    }
}

void TimetableSettingsViewController::addPeriod()
{
    // No period is passed, as there is none to edit yet, only a suggested title. It counts every
    // row of the list, whatever its title: with 8 periods it suggests 第9节.
    push(new TimetablePeriodEditViewController(std::nullopt,
                                               QStringLiteral("第%1节").arg(periods_.size() + 1)));
}

void TimetableSettingsViewController::openTermSettings()
{
    push(new TimetableTermSettingsViewController);
}

void TimetableSettingsViewController::removeTap(int row)
{
    confirmDeletePeriod(row, false);
}

void TimetableSettingsViewController::deleteKeyPressed(int row)
{
    confirmDeletePeriod(row, true);
}

// Shared by the ⊖ button and the Delete key, which differ only in `askWhenEmpty`. The period's
// lessons are counted first, and that number decides both whether to ask and what the question
// says.
void TimetableSettingsViewController::confirmDeletePeriod(int row, bool askWhenEmpty)
{
    if (row < 0 || row >= periods_.size()) {
        return;
    }
    const TimetablePeriod period = periods_[row];
    qsizetype lessons = 0;
    try {
        TimetableStore& store = TimetableStore::shared();
        const QList<TimetableLesson> all = store.listLessons(store.currentBoard().localId);
        lessons = std::count_if(all.begin(), all.end(), [&period](const TimetableLesson& lesson) {
            return lesson.periodLocalId == period.localId;
        });
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
        // Without a count there is no telling whether lessons would be lost, so nothing is
        // deleted.
        return;
    }
    // A period without lessons goes at once from the ⊖ button but is still confirmed for the key.
    // With 3 lessons both ways lead to the dialog.
    if (lessons == 0 && !askWhenEmpty) {
        deletePeriod(period.localId);
        return;
    }
    // The lessons of the period go with it for good: ask first.
    const QString message = lessons == 0 ? period.title + QStringLiteral(" ") + period.startTime +
                                               QStringLiteral("–") + period.endTime
                                         : lessonsGoToo(period.title, lessons);
    // The dialog answers through a callback, and this pointer turns null if the screen is
    // destroyed before then. The callback also carries the id instead of the row, so it still
    // names the same period if the list has changed meanwhile.
    QPointer<TimetableSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(this, QStringLiteral("删除这个节次？"), message,
                                    [self, id = period.localId] {
                                        if (self) {
                                            self->deletePeriod(id);
                                        }
                                    });
}

void TimetableSettingsViewController::deletePeriod(const QString& localId)
{
    try {
        TimetableStore::shared().deletePeriod(localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
        return;
    }
    reload();
}

void TimetableSettingsViewController::moveRow(int from, int to)
{
    if (from < 0 || from >= periods_.size() || to < 0 || to >= periods_.size() || from == to) {
        return;
    }
    // `to` is the position after the move: taking 0 to 2 in A B C D gives B C A D. The store is
    // then handed the ids of all periods in their new order, not just the one that moved.
    periods_.move(from, to);
    QStringList ids;
    for (const TimetablePeriod& period : std::as_const(periods_)) {
        ids.append(period.localId);
    }
    try {
        TimetableStore::shared().reorderPeriods(ids);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法调整顺序"), error.userMessage());
        // periods_ has already been reordered, so after a failure the stored order must be read
        // back. On success the store's notification does the refresh.
        reload();
    }
}

void TimetableSettingsViewController::daysChanged(int index)
{
    const int count = countForSegment(index);
    int dropped = 0;
    // Only a shorter week can lose lessons, so an equal or longer one is saved without reading
    // them. Going from 7 days to 6 counts the lessons whose weekday is above 6.
    if (count < weekdayCount_) {
        try {
            TimetableStore& store = TimetableStore::shared();
            const QList<TimetableLesson> lessons = store.listLessons(store.currentBoard().localId);
            dropped =
                int(std::count_if(lessons.begin(), lessons.end(), [count](const TimetableLesson& lesson) {
                    return lesson.weekday.rawValue() > count;
                }));
        } catch (const KivoraError& error) {
            presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
            // The control already shows the new choice when this runs, so it is set back to the
            // count still in force.
            daysControl_->setSelectedIndex(weekdayCount_ - 5);
            return;
        }
    }
    if (dropped == 0) {
        saveWeekdayCount(count);
        return;
    }
    // Lessons of the dropped days are deleted for good: ask first.
    QPointer<TimetableSettingsViewController> self(this);
    auto* box = SimpleAlert::confirmDestructive(this, QStringLiteral("减少上课天数"),
                                                lessonsGoToo(droppedDays(count, weekdayCount_), dropped),
                                                [self, count] {
                                                    if (self) {
                                                        self->saveWeekdayCount(count);
                                                    }
                                                });
    // Runs however the dialog is closed and sets the control from weekdayCount_, not from the
    // segment chosen. If a seven-day week was to become five and the user cancels, weekdayCount_
    // is still 7 and index 7 - 5 = 2 selects 七天制 again.
    connect(box, &QDialog::finished, this, [self] {
        if (self) {
            self->daysControl_->setSelectedIndex(self->weekdayCount_ - 5);
        }
    });
}

// weekdayCount_ is not set here: it changes only in reload, when the count is read back from the
// store.
void TimetableSettingsViewController::saveWeekdayCount(int count)
{
    try {
        TimetableStore::shared().saveWeekdayCount(count);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
    }
}

void TimetableSettingsViewController::restoreTap()
{
    QPointer<TimetableSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认节次"),
        QStringLiteral("将重置为含早读、午餐、午休、课后延时的常见小学作息，并清空已排课程。不需要的节次可再"
                       "删或改时间。"),
        [self] {
            try {
                // The store is shared and does not depend on this screen, so a confirmed restore
                // goes ahead even if the screen is gone. Only the alert and the reload need
                // `self`.
                TimetableStore::shared().restoreDefaultPeriods();
            } catch (const KivoraError& error) {
                if (self) {
                    self->presentSimpleAlert(QStringLiteral("无法恢复"), error.userMessage());
                }
                return;
            }
            if (self) {
                self->reload();
            }
        },
        QStringLiteral("恢复"));
}

// Needs no reload of its own: the screen shows periods and the day count, and lessons are read
// afresh from the store whenever a deletion or a shorter week has to count them.
void TimetableSettingsViewController::clearTap()
{
    QPointer<TimetableSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("清空全部课程"), QStringLiteral("节次时间保留，只删除已排的课。"),
        [self] {
            try {
                TimetableStore::shared().clearAllLessons(true);
            } catch (const KivoraError& error) {
                if (self) {
                    self->presentSimpleAlert(QStringLiteral("无法清空"), error.userMessage());
                }
            }
        },
        QStringLiteral("清空"));
}
