#include "worklog/WorkLogListViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "worklog/WorkLogCell.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogExportFlow.h"
#include "worklog/WorkLogKindManageViewController.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogStore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString allKindsTitle = QStringLiteral("全部类型");

ChipRowStyle kindChipStyle()
{
    ChipRowStyle style;
    style.look = ChipRowStyle::Look::Soft;
    style.fillAlpha = 0.14;
    style.fontPixelSize = 14;
    style.fontWeight = QFont::Medium;
    style.rowHeight = 36;
    style.chipHeight = 30;
    style.cornerRadius = 14;
    style.spacing = 8;
    style.edgeInset = 16;
    return style;
}

WorkLogRange rangeAt(int index)
{
    return index == 1 ? WorkLogRange::Week : index == 2 ? WorkLogRange::Month : WorkLogRange::All;
}

} // namespace

WorkLogListViewController::WorkLogListViewController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("workLogList"));
    setTitle(QStringLiteral("工作留痕"));
    // From the right edge: "+", "导出", "分类".
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("分类"), QStringLiteral("workLogKindsButton"), [this] { kindsTap(); }),
         BarButtonItem::withText(QStringLiteral("导出"), QStringLiteral("workLogExportButton"), [this] { exportTap(); }),
         BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("workLogAddButton"), [this] { addTap(); })});

    rangeControl_ = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("本周"), QStringLiteral("本月")}, 1, this);
    rangeControl_->setObjectName(QStringLiteral("workLogRange"));
    AppLayout::styleSegmented(rangeControl_);
    AppTheme::follow(rangeControl_, [control = rangeControl_] {
        control->setSelectedSegmentColor(AppTheme::Colors::title().color());
        control->setSelectedTitleColor(QColor(Qt::white));
        control->setTitleColor(AppTheme::Colors::label().color());
    });
    rangeControl_->setFixedHeight(32);
    connect(rangeControl_, &SegmentedControl::valueChanged, this, [this](int index) { rangeChanged(index); });

    chipRow_ = new ChipRow(kindChipStyle(), this);
    chipRow_->setObjectName(QStringLiteral("workLogKindChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("workLogTable"));
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView_->setContextMenuPolicy(Qt::CustomContextMenu);
    tableView_->installEventFilter(this);
    AppTheme::follow(tableView_, [this] {
        tableView_->setStyleSheet(QStringLiteral("QListWidget { background: %1; } QListWidget::item { border-bottom: "
                                                 "1px solid %2; }")
                                      .arg(AppTheme::Colors::background().color().name(),
                                           AppTheme::Colors::separator().color().name()));
    });
    connect(tableView_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openRow(tableView_->row(item)); });
    connect(tableView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = contextMenuFor(tableView_->row(tableView_->itemAt(at)))) {
            DesktopSheetPresenter::presentContextMenu(menu, tableView_->viewport()->mapToGlobal(at));
        }
    });

    emptyLabel_ = FormStyle::label(
        QStringLiteral("还没有工作留痕。\n点右上角「+」记下家访、班会或家长沟通，可附照片视频。"), 16, QFont::Normal,
        AppTheme::Colors::subtitle(), QStringLiteral("workLogEmpty"), this);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setContentsMargins(32, 0, 32, 0);
    emptyLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* listArea = new QGridLayout;
    listArea->addWidget(tableView_, 0, 0);
    listArea->addWidget(emptyLabel_, 0, 0);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->setContentsMargins(16, 0, 16, 0);
    rangeRow->addWidget(rangeControl_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(rangeRow);
    layout->addWidget(chipRow_);
    layout->addLayout(listArea, 1);

    buildChips();
    for (const QString& name : {StoreNotifications::workLogDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    NotificationCenter::shared().addObserver(WorkLogKindStore::didChange, this,
                                             [this](const QVariantMap&) { kindsChanged(); });
    reload();
}

void WorkLogListViewController::viewWillAppear()
{
    reload();
}

void WorkLogListViewController::reload()
{
    reloads_.run([this] { loadItems(); });
}

void WorkLogListViewController::loadItems()
{
    students_.clear();
    try {
        for (const StudentListItem& student : StudentStore::shared().list()) {
            students_.insert(student.localId, student.name);
        }
    } catch (const KivoraError&) {
        students_.clear();
    }
    try {
        items_ = WorkLogStore::shared().list(range_, kindFilter_);
    } catch (const KivoraError&) {
        items_.clear();
    }
    tableView_->clear();
    for (const WorkLogRecord& record : std::as_const(items_)) {
        auto* cell = new WorkLogCell;
        cell->bind(record, LinkedStudentIds::names(record.studentLocalId, students_));
        auto* item = new QListWidgetItem(tableView_);
        item->setSizeHint(QSize(0, std::max(84, cell->sizeHint().height())));
        tableView_->setItemWidget(item, cell);
    }
    emptyLabel_->setVisible(items_.isEmpty());
}

void WorkLogListViewController::buildChips()
{
    chipKinds_ = {std::nullopt};
    QList<ChipItem> chips{{allKindsTitle, QStringLiteral("all"), std::nullopt, true}};
    int selected = 0;
    for (const WorkLogKindItem& kind : WorkLogKindStore::all()) {
        if (kindFilter_ == kind.id) {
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
    if (NavigationController* navigation = navigationController()) {
        navigation->push(screen);
    } else {
        delete screen;
    }
}

void WorkLogListViewController::addTap()
{
    push(new WorkLogEditViewController(
        WorkLogRecord::blank(ClassStore::shared().currentClassId(), kindFilter_.value_or(QStringLiteral("other")))));
}

void WorkLogListViewController::kindsTap()
{
    push(new WorkLogKindManageViewController);
}

void WorkLogListViewController::exportTap()
{
    WorkLogExportFlow::start(this, items_);
}

void WorkLogListViewController::openRow(int row)
{
    NavigationController* navigation = navigationController();
    // A double click reports the row twice; only the first opens it.
    if (row < 0 || row >= items_.size() || !navigation || navigation->topViewController() != this) {
        return;
    }
    tableView_->clearSelection();
    push(new WorkLogEditViewController(items_.at(row)));
}

void WorkLogListViewController::deleteRow(int row)
{
    if (row < 0 || row >= items_.size()) {
        return;
    }
    // A copy: the store's notification reloads the list before it returns.
    const QString localId = items_.at(row).localId;
    try {
        WorkLogStore::shared().deleteRecord(localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
    }
}

QMenu* WorkLogListViewController::contextMenuFor(int row)
{
    if (row < 0 || row >= items_.size()) {
        return nullptr;
    }
    const QString localId = items_.at(row).localId;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("workLogRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkLogListViewController> self(this);
    menu->addAction(QStringLiteral("删除"), this, [self, localId] {
        if (self) {
            const qsizetype row = std::find_if(self->items_.begin(), self->items_.end(),
                                               [&](const WorkLogRecord& record) { return record.localId == localId; }) -
                                  self->items_.begin();
            self->deleteRow(int(row));
        }
    });
    return menu;
}

bool WorkLogListViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableView_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = tableView_->currentRow();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            deleteRow(row);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            openRow(row);
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}
