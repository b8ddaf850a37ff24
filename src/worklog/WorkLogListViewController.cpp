/*
 * Shows the work-log records that match a range and a kind filter, and opens, adds, exports and
 * deletes them. The range control and the chips only change range_ or kindFilter_ and then reload;
 * loadItems queries the store with both and rebuilds the rows. Row callbacks find their record by
 * position in items_, so rows and items_ must be replaced together. Edits and deletions come back
 * as store notifications, which the list view turns into a reload, while a change of the kinds
 * first repairs the filter and the chips.
 */
#include "worklog/WorkLogListViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentShownName.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/StoreCall.h"
#include "worklog/WorkLogCell.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogExportFlow.h"
#include "worklog/WorkLogKindManageViewController.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogStore.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString allKindsTitle = QStringLiteral("全部类型");

ChipRowStyle kindChipStyle()
{
    return {.fillAlpha = 0.14};
}

WorkLogRange rangeAt(int index)
{
    // Follows the order of the segments: 1 is this week, 2 this month, and 0 or any other index
    // means no limit.
    return index == 1 ? WorkLogRange::Week : index == 2 ? WorkLogRange::Month : WorkLogRange::All;
}

} // namespace

WorkLogListViewController::WorkLogListViewController(QWidget* parent)
    : ViewController(QStringLiteral("workLogList"), QStringLiteral("工作留痕"), parent)
{
    // From the right edge: "+", "导出", "分类".
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("分类"), QStringLiteral("workLogKindsButton"), [this] { kindsTap(); }),
         BarButtonItem::withText(QStringLiteral("导出"), QStringLiteral("workLogExportButton"), [this] { exportTap(); }),
         BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("workLogAddButton"), [this] { addTap(); })});

    // The initially selected segment, 1, has to agree with the initial value of range_, Week,
    // because no change signal is relied on to bring them together.
    rangeControl_ = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("本周"), QStringLiteral("本月")}, 1, this);
    rangeControl_->setObjectName(QStringLiteral("workLogRange"));
    AppLayout::styleSegmented(rangeControl_);
    AppLayout::styleFilterSegmented(rangeControl_);
    rangeControl_->setFixedHeight(32);
    connect(rangeControl_, &SegmentedControl::valueChanged, this, [this](int index) { rangeChanged(index); });

    chipRow_ = new ChipRow(kindChipStyle(), this);
    chipRow_->setObjectName(QStringLiteral("workLogKindChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });

    // Creates list_, which the layout below and the first reload both need.
    buildList();
    auto* rangeRow = new QHBoxLayout;
    rangeRow->setContentsMargins(16, 0, 16, 0);
    rangeRow->addWidget(rangeControl_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(rangeRow);
    layout->addWidget(chipRow_);
    layout->addWidget(list_, 1);

    // Fills chipKinds_ before the first load, so a chip's index can be resolved from the start.
    buildChips();
    NotificationCenter::shared().addObserver(WorkLogKindStore::didChange, this,
                                             [this](const QVariantMap&) { kindsChanged(); });
    reload();
}

void WorkLogListViewController::buildList()
{
    list_ = new RecordListView(
        new QListWidget,
        {QStringLiteral("workLogTable"), QStringLiteral("workLogEmpty"), QStringLiteral("workLogRowMenu")},
        this);
    list_->open = [this](int row) { openRow(row); };
    list_->actions = [this](int row) { return QList<RecordRowAction>{list_->deleteAction(row)}; };
    list_->deletion = [this](int row) {
        // The reference is used only while the request is put together. The delete action captures
        // a copy of the id, as items_ may be reloaded before the teacher confirms and the row
        // could then hold another record.
        const WorkLogRecord& record = items_.at(row);
        return RecordDeletion{QStringLiteral("删除这条留痕？"), record.summaryLine(),
                              [this, id = record.localId] { deleteRecord(id); }};
    };
    // Identifies a row by its record's id, which stays the same when a reload moves the record to
    // another position.
    list_->recordKey = [this](int row) { return items_.at(row).localId; };
    list_->reloadOn({StoreNotifications::workLogDidChange, StoreNotifications::studentDataDidChange},
                    [this] { loadItems(); });
}

void WorkLogListViewController::viewWillAppear()
{
    reload();
}

void WorkLogListViewController::reload()
{
    // Goes through the list view rather than calling loadItems, which buildList handed to it as
    // the loading step.
    list_->reload();
}

void WorkLogListViewController::loadItems()
{
    // Names and records are loaded in separate try blocks, so a failure to read the students still
    // leaves the records listed, with an empty name map. A failure to read the records leaves an
    // empty list and shows the empty text.
    students_.clear();
    try {
        students_ = StudentShownName::ofCurrentClass().namesById();
    } catch (const KivoraError&) {
        students_.clear();
    }
    try {
        items_ = WorkLogStore::shared().list(range_, kindFilter_);
    } catch (const KivoraError&) {
        items_.clear();
    }
    QList<QWidget*> cells;
    for (const WorkLogRecord& record : std::as_const(items_)) {
        auto* cell = new WorkLogCell;
        cell->bind(record, LinkedStudentIds::names(record.studentLocalId, students_));
        cells.append(cell);
    }
    list_->setRowWidgets(cells, 84);
    list_->showEmptyText(
        items_.isEmpty(),
        QStringLiteral("还没有工作留痕。\n点右上角「+」记下家访、班会或家长沟通，可附照片视频。"));
}

void WorkLogListViewController::buildChips()
{
    // chipKinds_ runs parallel to the chips: entry 0 has no kind and stands for all kinds, and the
    // listed kinds follow in order.
    chipKinds_ = {std::nullopt};
    QList<ChipItem> chips{{allKindsTitle, QStringLiteral("all"), std::nullopt, true}};
    int selected = 0;
    for (const WorkLogKindItem& kind : WorkLogKindStore::all()) {
        if (kindFilter_ == kind.id) {
            // The size before appending is the index this kind's chip is about to get. The first
            // listed kind gets 1, because the chip for all kinds already takes 0.
            selected = int(chipKinds_.size());
        }
        chipKinds_ << kind.id;
        chips.append({WorkLogKindStore::title(kind.id), kind.id, std::nullopt, true});
    }
    chipRow_->setItems(chips, selected);
}

void WorkLogListViewController::chipTap(int index)
{
    if (index < 0 || index >= chipKinds_.size()) {
        return;
    }
    // Copies the entry as it is, so the first chip clears the filter by storing an empty optional.
    kindFilter_ = chipKinds_.at(index);
    chipRow_->setSelectedIndex(index);
    reload();
}

void WorkLogListViewController::rangeChanged(int index)
{
    range_ = rangeAt(index);
    reload();
}

void WorkLogListViewController::kindsChanged()
{
    // A filter on a kind that was deleted is dropped before the chips are rebuilt. Otherwise
    // buildChips would select the chip for all kinds while loadItems still filtered by the missing
    // id.
    if (kindFilter_) {
        const QList<WorkLogKindItem> kinds = WorkLogKindStore::all();
        const bool listed = std::any_of(kinds.begin(), kinds.end(),
                                        [this](const WorkLogKindItem& kind) { return kind.id == *kindFilter_; });
        if (!listed) {
            kindFilter_.reset();
        }
    }
    buildChips();
    reload();
}

void WorkLogListViewController::push(ViewController* screen)
{
    // Takes charge of a newly created screen. Without a navigation controller nobody else would
    // own it, so it is deleted here.
    if (NavigationController* navigation = navigationController()) {
        // Connected before the screen is shown, so that a save made there reaches the list.
        connect(screen, &ViewController::recordSaved, list_, &RecordListView::makeCurrent);
        navigation->push(screen);
    } else {
        delete screen;
    }
}

void WorkLogListViewController::addTap()
{
    // The new record starts with the kind being filtered by, or with "other" when all kinds are
    // shown.
    push(new WorkLogEditViewController(
        WorkLogRecord::blank(ClassStore::shared().currentClassId(), kindFilter_.value_or(QStringLiteral("other")))));
}

void WorkLogListViewController::kindsTap()
{
    push(new WorkLogKindManageViewController);
}

void WorkLogListViewController::exportTap()
{
    // Exports the records as last loaded, so the current range and kind filter also limit the
    // export.
    WorkLogExportFlow::start(this, items_);
}

void WorkLogListViewController::openRow(int row)
{
    if (row >= 0 && row < items_.size()) {
        push(new WorkLogEditViewController(items_.at(row)));
    }
}

void WorkLogListViewController::deleteRow(int row)
{
    if (row >= 0 && row < items_.size()) {
        deleteRecord(items_.at(row).localId);
    }
}

void WorkLogListViewController::deleteRecord(const QString& localId)
{
    // The store's notification reloads the list.
    runOrAlert(this, QStringLiteral("无法删除"), [&] { WorkLogStore::shared().deleteRecord(localId); });
}

QMenu* WorkLogListViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}
