#include "duty/DutyGroupsViewController.h"

#include "duty/DutyGroupEditViewController.h"
#include "duty/DutyGroupedList.h"
#include "duty/DutySplitPrompt.h"
#include "duty/DutyStore.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/StoreCall.h"

#include <QVBoxLayout>
#include <algorithm>

DutyGroupsViewController::DutyGroupsViewController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("dutyGroups"));
    setTitle(QStringLiteral("值日小组"));
    // The add button stands outermost on the right.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("均分"), QStringLiteral("dutySplitButton"), [this] { splitTap(); }),
         BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("dutyAddGroupButton"), [this] { addTap(); })});
    tableView_ = new DutyGroupedList(this);
    tableView_->setObjectName(QStringLiteral("dutyGroupsTable"));
    tableView_->deletable = [](int, int) { return true; };
    connect(tableView_, &DutyGroupedList::rowActivated, this, [this](int, int row) {
        if (row >= 0 && row < items_.size() && navigationController()) {
            navigationController()->push(new DutyGroupEditViewController(items_.at(row), false));
        }
    });
    connect(tableView_, &DutyGroupedList::deleteRequested, this, [this](int, int row) { deleteRow(row); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView_);
    NotificationCenter::shared().addObserver(StoreNotifications::dutyDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void DutyGroupsViewController::viewWillAppear()
{
    reload();
}

void DutyGroupsViewController::reload()
{
    DutyStore& store = DutyStore::shared();
    try {
        items_ = store.listGroups();
    } catch (const KivoraError&) {
        items_.clear();
    }
    memberCounts_.clear();
    for (const DutyGroup& group : std::as_const(items_)) {
        try {
            memberCounts_.insert(group.localId, store.members(group.localId).size());
        } catch (const KivoraError&) {
            memberCounts_.insert(group.localId, 0);
        }
    }
    tableView_->clearAll();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const DutyGroup& group = items_.at(i);
        tableView_->addRow(DutyGroupedList::makeCell(group.title,
                                                     QStringLiteral("%1 人").arg(memberCounts_.value(group.localId)),
                                                     true),
                           0, int(i));
    }
}

void DutyGroupsViewController::addTap()
{
    const qsizetype listed = items_.size();
    const DutyGroup group = DutyGroup::blank(ClassStore::shared().currentClassId(),
                                             QStringLiteral("第%1组").arg(listed + 1), listed);
    if (navigationController()) {
        navigationController()->push(new DutyGroupEditViewController(group, true));
    }
}

void DutyGroupsViewController::splitTap()
{
    DutySplitPrompt::present(this, QStringLiteral("一键均分"),
                             QStringLiteral("填「每组人数」则按人数分组（1～30 人）；不填则按组数均分（2～12 组）。"
                                            "会覆盖现有小组。"),
                             QStringLiteral("组数"), std::max<qint64>(items_.size(), 6),
                             SimpleAlert::PromptAcceptStyle::Destructive);
}

void DutyGroupsViewController::deleteRow(int row)
{
    if (row >= 0 && row < items_.size()) {
        runOrAlert(this, QStringLiteral("无法删除"), [id = items_.at(row).localId] { DutyStore::shared().deleteGroup(id); });
    }
}
