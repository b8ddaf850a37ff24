/*
 * Edits one duty group in memory: the constructor reads the students, the roles and the stored
 * members, and from then on selectedIds_ holds the choice, its order deciding who gets which role.
 * Tapping a candidate appends to that list, and the action menu on a member reorders it or removes
 * from it; each such change is followed by render(), which rebuilds both sections. The store is
 * written in saveBeforeLeaving(), which then moves the saved snapshot forward so that
 * hasUnsavedChanges() turns false.
 */
#include "duty/DutyGroupEditViewController.h"

#include "duty/DutyGroupedList.h"
#include "duty/DutyMember.h"
#include "duty/DutyStore.h"
#include "platform/KivoraError.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/StoreCall.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// These numbers go into the table with each row and come back through rowActivated(), where they
// tell a member row from a candidate row.
enum Section { Members = 0, Candidates = 1 };

} // namespace

DutyGroupEditViewController::DutyGroupEditViewController(const DutyGroup& group, bool isNew, QWidget* parent)
    : ViewController(QStringLiteral("dutyGroupEdit"),
                     isNew ? QStringLiteral("新建小组") : QStringLiteral("编辑小组"), parent)
    , group_(group)
    , isNew_(isNew)
{
    setRightBarButtonItems({BarButtonItem::save(QStringLiteral("dutyGroupSaveButton"), [this] { saveTap(); })});
    setMainBarItem(QStringLiteral("dutyGroupSaveButton"));
    nameField_ = new LabeledField(QStringLiteral("小组名称 *"), QStringLiteral("例如：第1组 / 红星组"));
    nameField_->setObjectName(QStringLiteral("dutyGroupName"));
    nameField_->textField()->setText(group.title);
    QLabel* hint = FormStyle::label(QStringLiteral("已选学生按顺序对应岗位：第 1 人组长、第 2 人扫地。点已选姓名可改岗位；"
                                                   "点下方名单加入本组。"),
                                    13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("dutyGroupHint"));
    hint->setWordWrap(true);
    // Without a parent yet, the list takes its place in the Tab order after
    // the name field, where the layout puts it.
    tableView_ = new DutyGroupedList;
    tableView_->setObjectName(QStringLiteral("dutyGroupMembers"));
    connect(tableView_, &DutyGroupedList::rowActivated, this, [this](int section, int row) { rowActivated(section, row); });

    // A failed read leaves its list empty and the screen still opens: without roles, for instance,
    // members are labelled 组员 and the picker offers moves up and down instead.
    try {
        students_ = sortedByStudentNo(StudentStore::shared().list());
    } catch (const KivoraError&) {
        students_.clear();
    }
    try {
        roles_ = DutyStore::shared().listRoles();
    } catch (const KivoraError&) {
        roles_.clear();
    }
    if (!isNew) {
        try {
            for (const DutyMember& member : DutyStore::shared().members(group.localId)) {
                selectedIds_.append(member.studentLocalId);
            }
        } catch (const KivoraError&) {
            selectedIds_.clear();
        }
    }

    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 16, 16, 0);
    top->setSpacing(10);
    top->addWidget(nameField_);
    top->addWidget(hint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(tableView_, 1);
    render();
    // The snapshot is taken after the members and the title are in place, so a new group with its
    // prefilled title starts without unsaved changes. The title is read back from the field, the
    // same source hasUnsavedChanges() compares with.
    savedIds_ = selectedIds_;
    savedTitle_ = nameField_->text();
}

// The pointer leads into students_, which is filled in the constructor and not changed later;
// refilling that list would leave such a pointer dangling.
const StudentListItem* DutyGroupEditViewController::student(const QString& id) const
{
    for (const StudentListItem& item : students_) {
        if (item.localId == id) {
            return &item;
        }
    }
    return nullptr;
}

QList<StudentListItem> DutyGroupEditViewController::availableStudents() const
{
    QList<StudentListItem> available;
    for (const StudentListItem& item : students_) {
        if (!selectedIds_.contains(item.localId)) {
            available.append(item);
        }
    }
    return available;
}

// With two roles, positions 0 and 1 get the role titles and position 2 is shown as 轮换候补.
QString DutyGroupEditViewController::roleLabel(qsizetype position) const
{
    if (roles_.isEmpty()) {
        return QStringLiteral("组员");
    }
    return position < roles_.size() ? roles_.at(position).title : QStringLiteral("轮换候补");
}

void DutyGroupEditViewController::render()
{
    tableView_->clearAll();
    tableView_->addHeader(QStringLiteral("本组岗位 · %1 人").arg(selectedIds_.size()));
    for (qsizetype i = 0; i < selectedIds_.size(); ++i) {
        // A member whose id is not among the loaded students is shown as 未知 without a number, but
        // keeps its place in selectedIds_ and is saved with the rest.
        const StudentListItem* item = student(selectedIds_.at(i));
        tableView_->addCell(item ? item->name : QStringLiteral("未知"),
                            roleLabel(i) + QStringLiteral("  ·  学号 ") + (item ? item->studentNo : QString()), true,
                            Members, int(i));
    }
    if (selectedIds_.isEmpty()) {
        tableView_->addFooter(QStringLiteral("还没有组员。从下方名单点选加入，人数就是本组值日人数。"));
    }
    tableView_->addHeader(QStringLiteral("加入本组"));
    const QList<StudentListItem> available = availableStudents();
    for (qsizetype i = 0; i < available.size(); ++i) {
        tableView_->addCell(available.at(i).name, QStringLiteral("学号 ") + available.at(i).studentNo, false,
                            Candidates, int(i));
    }
    tableView_->addFooter(students_.isEmpty() ? QStringLiteral("请先在「学生管理」添加学生。")
                                              : QStringLiteral("同一学生只能在一组，保存时会从其他组移出。"));
}

void DutyGroupEditViewController::rowActivated(int section, int row)
{
    if (section == Candidates) {
        // The row number counts within the list render() last drew; availableStudents() yields the
        // same order here because each change to selectedIds_ is followed by a render().
        const QList<StudentListItem> available = availableStudents();
        if (row >= 0 && row < available.size()) {
            selectedIds_.append(available.at(row).localId);
            render();
        }
        return;
    }
    presentRolePicker(row);
}

void DutyGroupEditViewController::presentRolePicker(int index)
{
    if (index < 0 || index >= selectedIds_.size()) {
        return;
    }
    const QString id = selectedIds_.at(index);
    const StudentListItem* item = student(id);
    QPointer<DutyGroupEditViewController> self(this);
    // The actions carry the student's id, not the index, because they run later, when positions
    // may have changed; the QPointer turns them into no-ops once the screen is gone.
    auto move = [self, id](int position) {
        return [self, id, position] {
            if (self) {
                self->assign(id, position);
            }
        };
    };
    QList<DesktopAction> actions;
    for (qsizetype k = 0; k < roles_.size(); ++k) {
        actions.append({roles_.at(k).title + (k == index ? QStringLiteral(" ✓") : QString()), false, move(int(k))});
    }
    if (roles_.isEmpty()) {
        actions.append({QStringLiteral("上移"), false, move(std::max(0, index - 1))});
        actions.append({QStringLiteral("下移"), false, move(index + 1)});
    }
    actions.append({QStringLiteral("移出本组"), false,
                    [self, id] {
                        if (self) {
                            self->selectedIds_.removeAll(id);
                            self->render();
                        }
                    },
                    true});
    QWidget* anchor = tableView_->rowWidget(Members, index);
    DesktopChoice::presentActions(anchor ? anchor : tableView_,
                                  item ? StudentShownName(students_).of(*item) : QStringLiteral("该学生"),
                                  QStringLiteral("指定本组岗位"), actions);
}

void DutyGroupEditViewController::assign(const QString& studentId, int roleIndex)
{
    if (!selectedIds_.contains(studentId)) {
        return;
    }
    // Removing first means the index counts in the shortened list: moving A of [A, B, C] to 1
    // gives [B, A, C]. The clamp uses the reduced size, so 下移 on the last member puts it back at
    // the end, and choosing a role beyond the member count also lands at the end.
    selectedIds_.removeAll(studentId);
    selectedIds_.insert(std::clamp<qsizetype>(roleIndex, 0, selectedIds_.size()), studentId);
    render();
}

bool DutyGroupEditViewController::hasUnsavedChanges() const
{
    return selectedIds_ != savedIds_ || nameField_->text() != savedTitle_;
}

bool DutyGroupEditViewController::saveBeforeLeaving()
{
    group_.title = nameField_->text();
    // The snapshot below moves only when the store call succeeded; after a failure the edits still
    // count as unsaved and saveTap() keeps the screen open.
    if (!runOrAlert(this, QStringLiteral("无法保存"), [this] {
            DutyStore::shared().saveGroupWithMembers(group_, selectedIds_);
            isNew_ = false;
        })) {
        return false;
    }
    savedIds_ = selectedIds_;
    savedTitle_ = group_.title;
    Q_EMIT recordSaved(group_.localId);
    return true;
}

void DutyGroupEditViewController::saveTap()
{
    if (saveBeforeLeaving()) {
        popSelf();
    }
}
