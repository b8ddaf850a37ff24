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
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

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

QPushButton* makeChip(SwapKind kind, int tag, QWidget* parent)
{
    auto* chip =
        new QPushButton(QStringLiteral("  ") + SwapKinds::title(kind) + QStringLiteral("  "), parent);
    chip->setObjectName(QStringLiteral("swapChip%1").arg(tag));
    chip->setAccessibleName(SwapKinds::title(kind));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(FormStyle::font(14, QFont::Medium));
    chip->setFixedHeight(32);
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

SwapAssistListViewController::SwapAssistListViewController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("swapAssistList"));
    setTitle(QStringLiteral("调课助手"));
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("swapAddButton"),
                                                      [this] { addTap(); })});

    filter_ = new SegmentedControl({QStringLiteral("未到期"), QStringLiteral("今天"), QStringLiteral("全部")},
                                   0, this);
    filter_->setObjectName(QStringLiteral("swapFilter"));
    filter_->setFixedHeight(32);
    filter_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppTheme::follow(filter_, [this] {
        filter_->setSelectedSegmentColor(AppTheme::Colors::title().color());
        filter_->setSelectedTitleColor(QColor(Qt::white));
        filter_->setTitleColor(AppTheme::Colors::label().color());
    });
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) { filterChanged(index); });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("swapTable"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(0);
    contentLayout->addLayout(rowsLayout_);
    emptyLabel_ = FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("swapEmptyLabel"), content);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setContentsMargins(32, 48, 32, 0);
    contentLayout->addWidget(emptyLabel_);
    contentLayout->addStretch(1);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(16, 0, 16, 0);
    filterRow->addWidget(filter_);
    layout->addLayout(filterRow);
    layout->addSpacing(10);
    layout->addWidget(makeChipRow());
    layout->addSpacing(8);
    layout->addWidget(scroll, 1);

    for (const QString& name : {StoreNotifications::swapDidChange, StoreNotifications::timetableDidChange,
                                StoreNotifications::classDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    reload();
}

QWidget* SwapAssistListViewController::makeChipRow()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("swapChipScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(36);
    auto* row = new QWidget(scroll);
    AppTheme::followBackground(row, AppTheme::Colors::background());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    for (qsizetype tag = 0; tag < SwapKinds::all.size(); ++tag) {
        QPushButton* chip = makeChip(SwapKinds::all[tag], int(tag), row);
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
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    cells_.clear();
    QWidget* content = rowsLayout_->parentWidget();
    const QList<SwapChange> visible = visibleItems();
    for (const SwapChange& change : visible) {
        if (!cells_.isEmpty()) {
            rowsLayout_->addWidget(FormStyle::separatorLine(16, 16, content));
        }
        auto* cell = new SwapAssistCell(content);
        cell->bind(change, snapshot_ ? SwapAssist::summary(change, *snapshot_) : change.fromDate);
        connect(cell, &SwapAssistCell::clicked, this, [this, change] { openEditor(change); });
        connect(cell, &SwapAssistCell::actionsRequested, this,
                [this, change](const QPoint& globalPos) { showRowActions(change, globalPos); });
        connect(cell, &SwapAssistCell::deleteRequested, this, [this, change] { deleteItem(change); });
        rowsLayout_->addWidget(cell);
        cells_.append(cell);
    }
    emptyLabel_->setText(emptyText(filterIndex_));
    emptyLabel_->setVisible(visible.isEmpty());
}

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
    const SwapKind kind = tag >= 0 && tag < SwapKinds::all.size() ? SwapKinds::all[tag] : SwapKind::Swap;
    openEditor(SwapChange::blank(kind));
}

void SwapAssistListViewController::openEditor(const SwapChange& change)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new SwapAssistEditViewController(change));
    }
}

void SwapAssistListViewController::showRowActions(const SwapChange& change, const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("swapRowActions"));
    QPointer<SwapAssistListViewController> self(this);
    menu->addAction(QStringLiteral("复制通知"), this, [self, change] {
        if (self) {
            self->copyNotice(change);
        }
    });
    menu->addAction(QStringLiteral("删除"), this, [self, change] {
        if (self) {
            self->deleteItem(change);
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, globalPos);
}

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

void SwapAssistListViewController::deleteItem(const SwapChange& change)
{
    try {
        SwapStore::shared().deleteChange(change.localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
        return;
    }
    reload();
}
