/*
 * Lists one student's behaviour notes and lets them be added, edited and deleted. items_ holds
 * what the store returned, and visible_ holds the part that passes the filter, in row order. The
 * list's callbacks receive row numbers and look them up in visible_, so the two must always change
 * together, as fillRows() does. A filter change refills from items_; changes to the store lead to
 * a new read through the list.
 */
#include "attendance/StudentBehaviorListViewController.h"

#include "attendance/BehaviorCompose.h"
#include "attendance/BehaviorHistoryCell.h"
#include "platform/Clock.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SegmentedControl.h"

#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The values are the segment positions of filter_, so they must follow the order of its titles.
enum Filter { All = 0, Positive = 1, Attention = 2 };

// Positive and Attention split the kinds in two with no overlap. All, and any other number, lets
// every kind through.
bool passes(int filter, BehaviorKind kind)
{
    switch (filter) {
    case Positive:
        return behaviorKindIsPositive(kind);
    case Attention:
        return !behaviorKindIsPositive(kind);
    default:
        return true;
    }
}

} // namespace

StudentBehaviorListViewController::StudentBehaviorListViewController(const QString& studentLocalId,
                                                                     const QString& studentName, QWidget* parent)
    : ViewController(QStringLiteral("behaviorHistory"), studentName + QStringLiteral("的表现"), parent)
    , studentLocalId_(studentLocalId)
    , studentName_(studentName)
{
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("behaviorAddButton"),
                                                      [this] { addTap(); })});

    filter_ = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("正向"), QStringLiteral("待关注")}, 0);
    filter_->setObjectName(QStringLiteral("behaviorHistoryFilter"));
    AppLayout::styleFilterSegmented(filter_);
    filter_->setFixedHeight(32);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        filterIndex_ = index;
        fillRows();
    });

    // The list must exist before it is added to the layout and before reload() calls it.
    buildList();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    AppLayout::addInset(layout, filter_);
    layout->addWidget(list_, 1);
    reload();
}

void StudentBehaviorListViewController::buildList()
{
    list_ = new RecordListView(new QListWidget,
                               {QStringLiteral("behaviorHistoryList"), QStringLiteral("behaviorHistoryEmpty"),
                                QStringLiteral("behaviorHistoryMenu")},
                               this);
    list_->open = [this](int row) { openRecord(visible_.at(row)); };
    list_->actions = [this](int row) { return QList<RecordRowAction>{list_->deleteAction(row)}; };
    // The dialog's text comes from the record now, but the action keeps only a copy of the id. The
    // row number or the reference could point to another note, or none, if the list is refilled
    // before the deletion is confirmed.
    list_->deletion = [this](int row) {
        const BehaviorRecord& record = visible_.at(row);
        return RecordDeletion{QStringLiteral("删除这条表现？"), record.content,
                              [this, id = record.localId] { deleteRecord(id); }};
    };
    // Identifies a row by its note's id, which stays the same when filtering or a new read moves
    // the note to another row.
    list_->recordKey = [this](int row) { return visible_.at(row).localId; };
    // Hands loadItems() to the list as its way to read again; reload() therefore asks the list and
    // does not read the store itself.
    list_->reloadOn({StoreNotifications::studentDataDidChange}, [this] { loadItems(); });
}

void StudentBehaviorListViewController::reload()
{
    list_->reload();
}

// Reads the notes anew, then filters them. A failed read empties the list instead of leaving old
// notes on screen.
void StudentBehaviorListViewController::loadItems()
{
    try {
        items_ = StudentStore::shared().listBehaviors(studentLocalId_, false);
    } catch (const std::exception&) {
        items_.clear();
    }
    fillRows();
}

QMenu* StudentBehaviorListViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

QList<BehaviorRecord> StudentBehaviorListViewController::visibleItems() const
{
    QList<BehaviorRecord> visible;
    for (const BehaviorRecord& record : items_) {
        if (passes(filterIndex_, record.kind)) {
            visible << record;
        }
    }
    return visible;
}

void StudentBehaviorListViewController::fillRows()
{
    // visible_ is replaced before the rows are built from it, so row n is visible_[n] for every
    // callback. With notes of kinds positive, other, positive and the filter on Positive, row 1 is
    // the third note of items_.
    visible_ = visibleItems();
    QList<QWidget*> rows;
    for (const BehaviorRecord& record : std::as_const(visible_)) {
        auto* cell = new BehaviorHistoryCell;
        cell->bind(record);
        rows.append(cell);
    }
    list_->setRowWidgets(rows, 0);
    // An empty list has two causes: the student has no notes at all, or the filter hides those
    // there are. items_ tells them apart.
    list_->showEmptyText(visible_.isEmpty(),
                         items_.isEmpty()
                             ? QStringLiteral("还没有在校表现。点右上角「+」记一条，会写入学生档案。")
                             : QStringLiteral("没有符合筛选的记录"));
}

void StudentBehaviorListViewController::openRecord(const BehaviorRecord& record)
{
    // The edit dialog returns at once and may save after this screen is gone, so the callback
    // checks the pointer before it reloads.
    QPointer<StudentBehaviorListViewController> self(this);
    BehaviorCompose::edit(this, record, studentName_, [self] {
        if (self) {
            self->reload();
        }
    });
}

// Two steps, each answered later: pick a kind, then write the note. The screen may close during
// either, so self is tested in both callbacks.
void StudentBehaviorListViewController::addTap()
{
    QPointer<StudentBehaviorListViewController> self(this);
    BehaviorCompose::pickKind(this, QStringLiteral("记一条表现"), [self](BehaviorKind kind) {
        if (!self) {
            return;
        }
        // The note is filed under today as the clock gives it once the kind is picked, whatever
        // days the listed notes have.
        BehaviorCompose::add(self, self->studentName_, self->studentLocalId_,
                             StudentDateFormat::day(Clock::today()), kind, [self] {
                                 if (self) {
                                     self->reload();
                                 }
                             });
    });
}

void StudentBehaviorListViewController::deleteRecord(const QString& localId)
{
    // The lambda captures by reference, so it is only valid while this call runs. The store's
    // deletion goes through the list together with the title for a failure message.
    list_->changeRecords(QStringLiteral("无法删除"), [&] { StudentStore::shared().deleteBehavior(localId); });
}
