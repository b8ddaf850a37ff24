/*
 * Shows one switch row per stored feature preference and writes the whole list back after a
 * toggle, a move or a confirmed restore. items_ is the working copy, read from HomeFeatureStore at
 * construction and again after a restore while the screen still exists. Its order has to match the
 * rows, because a move arrives as two row numbers. Toggles look their entry up by id instead, so
 * they still hit the right one after rows have moved.
 */
#include "shell/HomeFeatureSettingsViewController.h"

#include "shell/HomeFeatureSettingCell.h"
#include "shell/HomeFeatureStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ReorderableList.h"
#include "ui_kit/SimpleAlert.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

HomeFeatureSettingsViewController::HomeFeatureSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("homeFeatureSettings"), QStringLiteral("首页功能"), parent)
    , items_(HomeFeatureStore::prefs())
{
    setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("恢复默认"), QStringLiteral("homeFeaturesRestoreButton"), [this] { restoreTap(); })});

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("homeFeatureTable"));
    tableView_->setSpacing(0);
    // The drop moves the row in the model; the new order is stored as soon as it lands.
    ReorderableList::install(tableView_, [this](int from, int to) { moveRow(from, to); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(tableView_, 1);
    reloadRows();
}

QWidget* HomeFeatureSettingsViewController::makeHeader()
{
    auto* header = new QWidget(this);
    QLabel* label = FormStyle::label(
        QStringLiteral(
            "打开开关显示在首页；也可在首页长按入口拖动排序、隐藏或添加。顶部 banner 会跟着已显示的功能走。"),
        14, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("homeFeaturesHeader"), header);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->addWidget(label);
    return header;
}

void HomeFeatureSettingsViewController::reloadRows()
{
    tableView_->clear();
    for (const HomeFeaturePref& pref : std::as_const(items_)) {
        auto* item = new QListWidgetItem(tableView_);
        item->setSizeHint(QSize(0, 56));
        // ItemIsDropEnabled is left out, so a dragged row can land between rows but not on top of
        // another one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        auto* cell = new HomeFeatureSettingCell;
        cell->bind(HomeFeatureStore::feature(pref.id), pref.visible);
        // The callback is stored inside the cell it refers to, so it holds the cell weakly. A cell
        // without a feature id has nothing to store, and its toggle is ignored.
        QPointer<HomeFeatureSettingCell> guard(cell);
        cell->onToggle = [this, guard](bool isOn) {
            if (guard && !guard->featureId().isEmpty()) {
                setVisible(guard->featureId(), isOn);
            }
        };
        // The view takes ownership of the cell, which is why it was created without a parent;
        // clear() above removes it with its item.
        tableView_->setItemWidget(item, cell);
    }
}

HomeFeatureSettingCell* HomeFeatureSettingsViewController::cellAt(int row) const
{
    // item() returns null for a row out of range, and so does this method.
    QListWidgetItem* item = tableView_->item(row);
    return item ? qobject_cast<HomeFeatureSettingCell*>(tableView_->itemWidget(item)) : nullptr;
}

void HomeFeatureSettingsViewController::setVisible(const QString& featureId, bool visible)
{
    // An id that is not in the list changes nothing and saves nothing.
    for (HomeFeaturePref& pref : items_) {
        if (pref.id == featureId) {
            pref.visible = visible;
            HomeFeatureStore::save(items_);
            return;
        }
    }
}

void HomeFeatureSettingsViewController::moveRow(int from, int to)
{
    if (from < 0 || from >= items_.size() || to < 0 || to >= items_.size() || from == to) {
        return;
    }
    // `to` is the row's final index: moving 0 to 2 turns a, b, c, d into b, c, a, d.
    items_.move(from, to);
    HomeFeatureStore::save(items_);
}

void HomeFeatureSettingsViewController::restoreTap()
{
    // The answer may come after this screen is gone. The defaults are stored in any case; just the
    // refresh of the rows depends on self.
    QPointer<HomeFeatureSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认首页？"), QStringLiteral("会显示全部入口，并还原成最初的排列顺序。"),
        [self] {
            HomeFeatureStore::save(HomeFeatureStore::defaultPrefs());
            if (self) {
                self->items_ = HomeFeatureStore::prefs();
                self->reloadRows();
            }
        },
        QStringLiteral("恢复"));
}
