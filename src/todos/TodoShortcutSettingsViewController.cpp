#include "todos/TodoShortcutSettingsViewController.h"

#include "platform/NotificationCenter.h"
#include "todos/TodoShortcutCell.h"
#include "todos/TodoShortcutEditViewController.h"
#include "todos/TodoShortcutStore.h"
#include "todos/TodoVoiceFabMode.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

TodoShortcutSettingsViewController::TodoShortcutSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("todoShortcutSettings"), QStringLiteral("待办设置"), parent)
    , items_(TodoShortcutStore::all())
{
    // The add button stands outermost on the right.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("恢复默认"), QStringLiteral("todoShortcutRestoreButton"),
                                                    [this] { restoreTap(); }),
                            BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("todoShortcutAddButton"),
                                                      [this] { addTap(); })});

    // Made before the list it stands above, Tab reaches it first.
    QWidget* voiceCard = makeVoiceCard();
    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("todoShortcutTable"));
    tableView_->setFrameShape(QFrame::NoFrame);
    // Rows can be dragged within this list; nothing is accepted from other widgets.
    tableView_->setDragDropMode(QAbstractItemView::InternalMove);
    tableView_->setDefaultDropAction(Qt::MoveAction);
    AppTheme::follow(tableView_, [this] {
        tableView_->setStyleSheet(QStringLiteral("QListWidget { background: %1; } QListWidget::item { border-bottom: "
                                                 "1px solid %2; }")
                                      .arg(AppTheme::Colors::background().color().name(),
                                           AppTheme::Colors::separator().color().name()));
    });
    // The row is looked up at the time of the click, so it is right after earlier moves and
    // reloads.
    connect(tableView_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openRow(tableView_->row(item)); });
    // The drop has moved the row already; the new order is stored and the store's notice reloads.
    connect(tableView_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int destination) {
                // Qt gives the destination as the gap before which the row lands, counted before
                // the move. Dragging row 0 below row 2 reports 3, and the row ends at 2; dragging
                // row 2 to the top reports 0, which needs no correction.
                moveRow(start, destination > start ? destination - 1 : destination);
            });
    emptyLabel_ = FormStyle::emptyState(QStringLiteral("还没有快捷按钮。点右上角「+」添加，会出现在待办页上方。"),
                                        QStringLiteral("todoShortcutEmptyLabel"), this);

    auto* heading = FormStyle::label(QStringLiteral("快捷按钮"), 13, QFont::Medium, AppTheme::Colors::subtitle(),
                                     QStringLiteral("todoShortcutHeading"), this);
    auto* footer = FormStyle::label(QStringLiteral("右上角「+」新增；点一行可修改；左侧减号删除；右侧拖动排序。"), 13,
                                    QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("todoShortcutFooter"),
                                    this);
    footer->setWordWrap(true);
    auto* listArea = new QGridLayout;
    // The table and the empty text share one grid cell, so the text appears over the empty table
    // without shifting the layout.
    listArea->addWidget(tableView_, 0, 0);
    listArea->addWidget(emptyLabel_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(voiceCard);
    layout->addSpacing(4);
    layout->addWidget(heading);
    layout->addLayout(listArea, 1);
    layout->addWidget(footer);

    // The notice comes with a save, so the first fill has to be asked for separately below.
    NotificationCenter::shared().addObserver(TodoShortcutStore::didChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

QWidget* TodoShortcutSettingsViewController::makeVoiceCard()
{
    holdSwitch_ = new LabeledSwitchRow(QStringLiteral("按住说话（微信）"),
                                       QStringLiteral("打开后按住录音，松手添加，上滑取消。关闭则点一下开始、再点结束。"));
    holdSwitch_->setObjectName(QStringLiteral("todoHoldSwitch"));
    // Set before `onChange` is assigned, so showing the stored mode cannot write it back.
    holdSwitch_->setOn(TodoVoiceFabModes::current() == TodoVoiceFabMode::Hold);
    // The callback holds a guarded pointer, which turns null once the switch is destroyed.
    QPointer<LabeledSwitchRow> toggle(holdSwitch_);
    holdSwitch_->onChange = [toggle] {
        if (toggle) {
            TodoVoiceFabModes::setCurrent(toggle->isOn() ? TodoVoiceFabMode::Hold : TodoVoiceFabMode::Tap);
        }
    };
    auto* card = new SoftCardView(this);
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    stack->addWidget(new FormSectionHeader(
        QStringLiteral("语音悬浮键"),
        QStringLiteral("只影响待办页右下角麦克风。微信式按住说；关掉则沿用点一下开始、再点结束。")));
    // The switch was made without a parent; the card's layout gives it one here, and the card then
    // owns it.
    stack->addWidget(holdSwitch_);
    return card;
}

// Rebuilds the table from the store instead of patching single rows, so order, texts and the empty
// state cannot drift apart.
void TodoShortcutSettingsViewController::reload()
{
    items_ = TodoShortcutStore::all();
    // This also deletes the row widgets, which is why it must not run while the view is still
    // handling a drop.
    tableView_->clear();
    for (int row = 0; row < items_.size(); ++row) {
        auto* item = new QListWidgetItem(tableView_);
        // Without the drop flag a row cannot be a drop target itself, so a dragged row lands
        // between rows and not on one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        auto* cell = new TodoShortcutCell;
        cell->bind(items_.at(row));
        // The delete callback keeps the id, not the row number, because a drag can shift rows
        // before they are rebuilt. The index is searched for at the moment of the tap, and an id
        // no longer in the list deletes nothing.
        const QString id = items_.at(row).id;
        QPointer<TodoShortcutSettingsViewController> self(this);
        cell->onDelete = [self, id] {
            if (!self) {
                return;
            }
            for (int index = 0; index < self->items_.size(); ++index) {
                if (self->items_.at(index).id == id) {
                    self->deleteRow(index);
                    return;
                }
            }
        };
        // Only the height matters here; the list stretches its rows to its own width.
        item->setSizeHint(QSize(0, cell->sizeHint().height()));
        tableView_->setItemWidget(item, cell);
    }
    emptyLabel_->setVisible(items_.isEmpty());
}

void TodoShortcutSettingsViewController::addTap()
{
    // Outside a navigation stack there is nowhere to push the form, and the tap does nothing.
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new TodoShortcutEditViewController(std::nullopt));
    }
}

void TodoShortcutSettingsViewController::openRow(int row)
{
    // Also covers the -1 that `QListWidget::row()` returns for an item it does not hold.
    if (row < 0 || row >= items_.size()) {
        return;
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new TodoShortcutEditViewController(items_.at(row)));
    }
}

void TodoShortcutSettingsViewController::deleteRow(int row)
{
    if (row < 0 || row >= items_.size()) {
        return;
    }
    // The change is made on a copy; `items_` follows when the store's notice arrives.
    QList<TodoShortcut> changed = items_;
    changed.removeAt(row);
    TodoShortcutStore::save(changed);
}

// Takes `to` as the final index, already corrected by the caller. The queued save is tied to this
// screen, so it is dropped if the screen is destroyed before the event loop reaches it.
void TodoShortcutSettingsViewController::moveRow(int from, int to)
{
    // A row dropped where it started causes no write and no rebuild.
    if (from < 0 || from >= items_.size() || to < 0 || to >= items_.size() || from == to) {
        return;
    }
    QList<TodoShortcut> changed = items_;
    // With A, B, C, D, moving 0 to 2 gives B, C, A, D.
    changed.move(from, to);
    // The table has moved its row already; rebuilding it after the drop
    // finishes keeps the view from deleting a widget it still uses.
    QMetaObject::invokeMethod(
        this, [changed] { TodoShortcutStore::save(changed); }, Qt::QueuedConnection);
}

void TodoShortcutSettingsViewController::restoreTap()
{
    // The callback captures nothing from this screen; the list refreshes through the store's
    // notice, like any other save.
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认快捷？"),
        QStringLiteral("会还原成今晚批改作业、明天备课等内置项，当前自定义会被覆盖。"),
        [] { TodoShortcutStore::save(TodoShortcutStore::builtIn()); }, QStringLiteral("恢复"));
}
