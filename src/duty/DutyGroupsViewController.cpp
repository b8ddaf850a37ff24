/*
 * Lists the duty groups with their member counts and leads to adding, editing, splitting and
 * deleting them. reload() fills items_ and the table together, so a table row number is also an
 * index into items_, which the methods taking a row rely on. Saving is left to the editor, for new
 * and existing groups alike; it reports the saved group's id through recordSaved, the same id
 * itemKey() gives for a row.
 */
#include "duty/DutyGroupsViewController.h"

#include "duty/DutyGroupEditViewController.h"
#include "duty/DutyGroupedList.h"
#include "duty/DutySplitPrompt.h"
#include "duty/DutyStore.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/StoreCall.h"

#include <algorithm>

DutyGroupsViewController::DutyGroupsViewController(QWidget* parent)
    : DutyManageScreen(QStringLiteral("dutyGroups"), QStringLiteral("值日小组"),
                       QStringLiteral("dutyGroupsTable"), parent)
{
    // The add button stands outermost on the right.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("均分"), QStringLiteral("dutySplitButton"), [this] { splitTap(); }),
         BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("dutyAddGroupButton"), [this] { addTap(); })});
    list()->deletable = [](int, int) { return true; };
    reload();
}

void DutyGroupsViewController::viewWillAppear()
{
    relist();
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
    // A group whose members cannot be read is still listed, with a count of 0.
    for (const DutyGroup& group : std::as_const(items_)) {
        try {
            memberCounts_.insert(group.localId, store.members(group.localId).size());
        } catch (const KivoraError&) {
            memberCounts_.insert(group.localId, 0);
        }
    }
    list()->clearAll();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const DutyGroup& group = items_.at(i);
        list()->addCell(group.title, QStringLiteral("%1 人").arg(memberCounts_.value(group.localId)), true, 0, int(i));
    }
}

void DutyGroupsViewController::addTap()
{
    // Titles count from 1 but the sort order from 0: with three groups listed, the new one is 第4组
    // with sort order 3.
    const qsizetype listed = items_.size();
    const DutyGroup group = DutyGroup::blank(ClassStore::shared().currentClassId(),
                                             QStringLiteral("第%1组").arg(listed + 1), listed);
    openEditor(group, true);
}

void DutyGroupsViewController::splitTap()
{
    // The number handed over is at least 6: four groups give 6, eight give 8.
    DutySplitPrompt::present(this, QStringLiteral("一键均分"),
                             QStringLiteral("填「每组人数」则按人数分组（1～30 人）；不填则按组数均分（2～12 组）。"
                                            "会覆盖现有小组。"),
                             QStringLiteral("组数"), std::max<qint64>(items_.size(), 6),
                             SimpleAlert::PromptAcceptStyle::Destructive);
}

void DutyGroupsViewController::openItem(int row)
{
    openEditor(items_.at(row), false);
}

void DutyGroupsViewController::openEditor(const DutyGroup& group, bool isNew)
{
    // Checked before the editor is created, as nothing would own it without a controller to push
    // it on.
    if (!navigationController()) {
        return;
    }
    auto* editor = new DutyGroupEditViewController(group, isNew);
    connect(editor, &ViewController::recordSaved, this, [this](const QString& key) { showSaved(key); });
    navigationController()->push(editor);
}

QString DutyGroupsViewController::itemKey(int row) const
{
    return items_.at(row).localId;
}

RecordDeletion DutyGroupsViewController::deletionOf(int row)
{
    // The id is copied into the action, which may run after a reload has changed what stands at
    // this row.
    return deletionAsking(QStringLiteral("删除这个小组？"), items_.at(row).title,
                          [id = items_.at(row).localId] { DutyStore::shared().deleteGroup(id); });
}
