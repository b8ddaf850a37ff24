/*
 * Lists the class's duty roles and lets them be added, renamed and deleted. Adding and editing
 * share one path, editRole() to save(), where an empty optional means a new role. Row numbers are
 * indices into items_, so reload() replaces the items and the rows together.
 */
#include "duty/DutyRolesViewController.h"

#include "duty/DutyGroupedList.h"
#include "duty/DutyStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "ui_kit/RecordNamePrompt.h"
#include "ui_kit/StoreCall.h"

DutyRolesViewController::DutyRolesViewController(QWidget* parent)
    : DutyManageScreen(QStringLiteral("dutyRoles"), QStringLiteral("值日分工"),
                       QStringLiteral("dutyRolesTable"), parent)
{
    setRightBarButtonItems(
        {BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("dutyAddRoleButton"), [this] { addTap(); })});
    // This is where the class holds the leader back from deletion; deletionOf() makes no such test
    // and builds a deletion for whatever row it is given.
    list()->deletable = [this](int, int row) {
        return row >= 0 && row < items_.size() && !items_.at(row).isLeader;
    };
    reload();
}

// If the roles cannot be read, the list is emptied rather than left with old rows, and the footer
// is still added.
void DutyRolesViewController::reload()
{
    try {
        items_ = DutyStore::shared().listRoles();
    } catch (const KivoraError&) {
        items_.clear();
    }
    list()->clearAll();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const DutyRole& role = items_.at(i);
        list()->addCell(role.title, role.isLeader ? QStringLiteral("组长（不可删除）") : QStringLiteral("分工"), true,
                        0, int(i));
    }
    list()->addFooter(QStringLiteral("轮换时：组长与各项分工在组内依次轮流。人少于分工数时会有人兼多项。"));
}

void DutyRolesViewController::addTap()
{
    editRole(std::nullopt);
}

// The prompt's callback keeps its own copy of the role, so a reload that replaces items_ while the
// prompt is open does not affect what is saved.
void DutyRolesViewController::editRole(const std::optional<DutyRole>& role)
{
    RecordNamePrompt::present(
        this, role,
        {QStringLiteral("添加分工"), QStringLiteral("编辑分工"),
         role && role->isLeader ? QStringLiteral("组长会随轮换在组内轮流担任") : QString(),
         QStringLiteral("例如：扫地、擦窗、摆桌椅")},
        [this, role](QWidget* prompt, const QString& text) { return save(prompt, role, text); });
}

bool DutyRolesViewController::save(QWidget* prompt, const std::optional<DutyRole>& role, const QString& title)
{
    DutyRole record;
    if (role) {
        // Starting from a copy keeps the id, owner, order and leader flag; only the title is
        // changed below.
        record = *role;
    } else {
        const qint64 now = Clock::nowMs();
        // The id is made before saving, so the same value can lead showSaved() to the new row
        // afterwards.
        record.localId = RecordSync::newLocalId();
        record.ownerUserId = ClassStore::shared().currentClassId();
        record.isLeader = false;
        record.sortOrder = items_.size();
        record.createdAt = now;
        record.updatedAt = now;
    }
    record.title = title;
    // On failure the current row stays where it is, and false tells the prompt that the name was
    // not saved.
    if (!runOrAlert(prompt, QStringLiteral("无法保存"), [&] { DutyStore::shared().saveRole(record); })) {
        return false;
    }
    showSaved(record.localId);
    return true;
}

void DutyRolesViewController::openItem(int row)
{
    editRole(items_.at(row));
}

QString DutyRolesViewController::itemKey(int row) const
{
    return items_.at(row).localId;
}

RecordDeletion DutyRolesViewController::deletionOf(int row)
{
    // The id is copied now because the question may be answered after a reload, when the same row
    // number could belong to another role.
    return deletionAsking(QStringLiteral("删除「%1」？").arg(items_.at(row).title), QString(),
                          [id = items_.at(row).localId] { DutyStore::shared().deleteRole(id); });
}
