/*
 * Shows the lesson-swap records of the current class as rows, narrowed by a date filter, and leads
 * from them to the editor, the clipboard and deletion. Store notifications, filter changes,
 * successful deletions and a new appearance of the view all end in reload(), which reads the
 * timetable snapshot and the records afresh and has rebuildRows() make new cells. cells_ and
 * rowIds_ are filled side by side, so one index names the same record in both, and the focus
 * handling relies on that. New and existing records take the same way into the editor, through
 * openEditor().
 */
#include "timetable/SwapAssistListViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "timetable/CurrentTimetable.h"
#include "timetable/SwapAssist.h"
#include "timetable/SwapAssistCell.h"
#include "timetable/SwapAssistEditViewController.h"
#include "timetable/SwapStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RowListKeys.h"
#include "ui_kit/RowStack.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/StoreCall.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace {

// Index 0 and any unknown index share the text for records not yet past, just as visibleItems()
// treats them.
QString emptyText(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return QStringLiteral("今天没有调课。");
    case 2:
        return QStringLiteral("还没有调课记录。点上方「对调 / 代课 / 挪课 / 停课」开始。");
    default:
        return QStringLiteral("没有未到期的调课。点上方类型即可新建。");
    }
}

// The tag is the kind's position in SwapKinds::all. It goes into the object name here, and the
// click handler passes the same number to chipTap().
QPushButton* makeChip(SwapKind kind, int tag, QWidget* parent)
{
    auto* chip =
        new QPushButton(QStringLiteral("  ") + SwapKinds::title(kind) + QStringLiteral("  "), parent);
    chip->setObjectName(QStringLiteral("swapChip%1").arg(tag));
    chip->setAccessibleName(SwapKinds::title(kind));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(FormStyle::font(14, QFont::Medium));
    chip->setFixedHeight(32);
    // A style sheet holds fixed colour numbers, so it is put together inside the callback given to
    // AppTheme::follow() and not once at creation. The radius of 16 is half the fixed height of
    // 32, which rounds the ends fully; change the two together.
    AppTheme::follow(chip, [chip] {
        const QColor primary = AppTheme::Colors::primary().color();
        chip->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background-color: rgba(%2, %3, %4, 0.1); "
                           "border: none; border-radius: 16px; padding: 0 6px; }")
                .arg(primary.name())
                .arg(primary.red())
                .arg(primary.green())
                .arg(primary.blue()));
    });
    return chip;
}

} // namespace

// rows_ and emptyLabel_ must exist before the closing reload(), because rebuildRows() writes to
// both.
SwapAssistListViewController::SwapAssistListViewController(QWidget* parent)
    : ViewController(QStringLiteral("swapAssistList"), QStringLiteral("调课助手"), parent)
{
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("swapAddButton"),
                                                      [this] { addTap(); })});

    filter_ = new SegmentedControl({QStringLiteral("未到期"), QStringLiteral("今天"), QStringLiteral("全部")},
                                   0, this);
    filter_->setObjectName(QStringLiteral("swapFilter"));
    filter_->setFixedHeight(32);
    filter_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppLayout::styleFilterSegmented(filter_);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) { filterChanged(index); });

    rows_ = new RowStack(QStringLiteral("swapTable"), 16, this);
    // The rows take the focus and the arrow keys; the list itself need not.
    rows_->setFocusPolicy(Qt::NoFocus);
    emptyLabel_ = FormStyle::emptyState(QString(), QStringLiteral("swapEmptyLabel"));
    emptyLabel_->setContentsMargins(32, 48, 32, 0);
    rows_->addBelow(emptyLabel_);
    // The rows are passed as a function, since each reload replaces them and a list taken now
    // would soon name old cells.
    RowListKeys::install(rows_->widget(), [this] { return rows_->rows(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    AppLayout::addInset(layout, filter_);
    layout->addSpacing(10);
    layout->addWidget(makeChipRow());
    layout->addSpacing(8);
    // The stretch of 1 gives spare height to the rows; the filter and the chip row have fixed
    // heights.
    layout->addWidget(rows_, 1);

    // The timetable counts here because the row summaries are read from it, and the class because
    // SwapStore::list() returns the records of the current one. A save posts both the swap and the
    // timetable notification, so reload() may run twice for one action and must stay repeatable.
    for (const QString& name : {StoreNotifications::swapDidChange, StoreNotifications::timetableDidChange,
                                StoreNotifications::classDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    reload();
}

// The row widget grows with the scroll area, and the stretch at its end keeps the chips together
// on the left instead of spreading them out.
QWidget* SwapAssistListViewController::makeChipRow()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("swapChipScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(36);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* row = new QWidget(scroll);
    AppTheme::followBackground(row, AppTheme::Colors::background());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    for (qsizetype tag = 0; tag < SwapKinds::all.size(); ++tag) {
        QPushButton* chip = makeChip(SwapKinds::all[tag], int(tag), row);
        // The tag is captured by value, as the loop variable no longer exists when a click
        // arrives.
        connect(chip, &QPushButton::clicked, this, [this, tag] { chipTap(int(tag)); });
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    scroll->setWidget(row);
    return scroll;
}

void SwapAssistListViewController::viewWillAppear()
{
    reload();
}

// Reading openedId_ also empties it, so a later appearance does not pull the focus back to the
// same row. A new record saved under its blank's id is found here too.
void SwapAssistListViewController::viewDidAppear()
{
    // Back from the editor, the keys are where they were: on the row opened.
    focusRowOf(std::exchange(openedId_, QString()));
}

// An empty id, or one whose record is deleted or filtered out, leaves the focus where it is.
void SwapAssistListViewController::focusRowOf(const QString& localId)
{
    const qsizetype row = rowIds_.indexOf(localId);
    if (!localId.isEmpty() && row >= 0) {
        cells_.at(row)->setFocus(Qt::OtherFocusReason);
    }
}

// Days are compared as text, which works because "yyyy-MM-dd" sorts in calendar order. A lesson of
// two days ago moved to tomorrow shows under filter 0 through its target date, not under filter 1,
// and under filter 2 like any record.
QList<SwapChange> SwapAssistListViewController::visibleItems() const
{
    const QString today = StudentDateFormat::day(Clock::today());
    QList<SwapChange> result;
    for (const SwapChange& change : items_) {
        const bool shown =
            filterIndex_ == 2 || (filterIndex_ == 1 ? change.fallsOn(today) : change.isDueFrom(today));
        if (shown) {
            result.append(change);
        }
    }
    return result;
}

// The snapshot may be empty afterwards, and its users check for that. If the records cannot be
// read, the list is emptied, so no rows of an earlier read stay behind.
void SwapAssistListViewController::reload()
{
    snapshot_ = CurrentTimetable::load();
    try {
        items_ = SwapStore::shared().list();
    } catch (const KivoraError&) {
        items_.clear();
    }
    rebuildRows();
}

void SwapAssistListViewController::rebuildRows()
{
    // A reload keeps the keys on the record they were on.
    QString focused;
    // The focused id must be noted before the lists are cleared, and focusRowOf() can use it only
    // once the new cells are in place.
    for (qsizetype row = 0; row < cells_.size(); ++row) {
        focused = cells_.at(row)->hasFocus() ? rowIds_.at(row) : focused;
    }
    cells_.clear();
    rowIds_.clear();
    QList<QWidget*> rows;
    const QList<SwapChange> visible = visibleItems();
    for (const SwapChange& change : visible) {
        auto* cell = new SwapAssistCell;
        // Without a timetable there is nothing to describe the lesson with, so the row shows the
        // bare from date.
        cell->bind(change, snapshot_ ? SwapAssist::summary(change, *snapshot_) : change.fromDate);
        // Each action holds its own copy of the record or its id, because items_ is replaced at
        // the next reload.
        cell->setActions(this, {.open = [this, change] { openEditor(change); },
                                .menuName = QStringLiteral("swapRowActions"),
                                .menu = {{QStringLiteral("复制通知"), [this, change] { copyNotice(change); }},
                                         {QStringLiteral("删除"), [this, change] { deleteItem(change); }}},
                                // The context menu deletes at once; the key asks first.
                                .remove =
                                    [this, id = change.localId] {
                                        SwapAssistEditViewController::deleteAsking(this, id,
                                                                                   [this] { reload(); });
                                    }});
        rows.append(cell);
        cells_.append(cell);
        rowIds_.append(change.localId);
    }
    rows_->setRows(rows);
    focusRowOf(focused);
    emptyLabel_->setText(emptyText(filterIndex_));
    emptyLabel_->setVisible(visible.isEmpty());
}

// Setting the index on the control as well keeps it in step when this is called from code and not
// by a click.
void SwapAssistListViewController::filterChanged(int index)
{
    filterIndex_ = index;
    filter_->setSelectedIndex(index);
    reload();
}

void SwapAssistListViewController::addTap()
{
    openEditor(SwapChange::blank(SwapKind::Swap));
}

void SwapAssistListViewController::chipTap(int tag)
{
    // With four kinds the tags 0 to 3 are valid; -1 or 4 would start a Swap instead of reading
    // past the array.
    const SwapKind kind = tag >= 0 && tag < SwapKinds::all.size() ? SwapKinds::all[tag] : SwapKind::Swap;
    openEditor(SwapChange::blank(kind));
}

// openedId_ is set only if there is a navigation controller to push on, so viewDidAppear() never
// looks for a record that was not opened.
void SwapAssistListViewController::openEditor(const SwapChange& change)
{
    if (NavigationController* navigation = navigationController()) {
        openedId_ = change.localId;
        navigation->push(new SwapAssistEditViewController(change));
    }
}

// Without a snapshot the clipboard stays untouched. Otherwise the alert shows the very text that
// was copied.
void SwapAssistListViewController::copyNotice(const SwapChange& change)
{
    if (!snapshot_) {
        presentSimpleAlert(QStringLiteral("请先排课"),
                           QStringLiteral("调课通知要对照课程表。请先在「课程表」里排好节次。"));
        return;
    }
    const QString notice = SwapAssist::notice(change, *snapshot_);
    QGuiApplication::clipboard()->setText(notice);
    presentSimpleAlert(QStringLiteral("已复制"), notice);
}

// Reloads only if the deletion succeeded; after a failure the row stays and the user has seen the
// alert.
void SwapAssistListViewController::deleteItem(const SwapChange& change)
{
    if (runOrAlert(this, QStringLiteral("无法删除"),
                   [&] { SwapStore::shared().deleteChange(change.localId); })) {
        reload();
    }
}
