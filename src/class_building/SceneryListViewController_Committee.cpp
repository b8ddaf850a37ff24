/*
 * Carries out the committee actions of the class-building page. Adding runs from a choice of post,
 * through a title prompt for a custom one, to a student picker and then saveCommitteeMembers(). A
 * tap on a row opens a menu to replace the student, rename the post or delete the member. The
 * steps are linked by callbacks that hold copies of the data and a QPointer to the page, so each
 * checks that the page still exists. Changes are written to SceneryStore; committee_ and the rows
 * follow with the next reload().
 */
#include "class_building/CommitteeMultiStudentPickerController.h"
#include "class_building/SceneryListViewController.h"
#include "class_building/SceneryStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QPointer>
#include <QUuid>

namespace {

QString studentRow(const StudentListItem& student)
{
    // The number goes beside the name so that namesakes can be told apart in the list.
    return StudentShownName::withNumber(student.name, student.studentNo);
}

QString postTitle(ClassCommitteeRole role, const QString& roleTitle)
{
    // A title of nothing but spaces counts as none, and the role's own title is used. "  语文课代表 "
    // comes out as "语文课代表".
    const QString trimmed = roleTitle.trimmed();
    return trimmed.isEmpty() ? classCommitteeRoleTitle(role) : trimmed;
}

} // namespace

QList<StudentListItem> SceneryListViewController::roster() const
{
    try {
        return sortedByStudentNo(StudentStore::shared().list());
    } catch (const KivoraError&) {
        // A failed read gives an empty list, which addCommittee() treats like a class without
        // students.
        return {};
    }
}

QString SceneryListViewController::memberName(const ClassCommitteeMember& member) const
{
    // A member without a student id is looked up with an empty id, so the name stored with the
    // member is passed along as well.
    return names_.ofRecord(member.studentLocalId.value_or(QString()), member.name);
}

void SceneryListViewController::addCommittee()
{
    const QList<StudentListItem> students = roster();
    // Checked before the choice of post, since there would be nobody to pick afterwards.
    if (students.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有学生"), QStringLiteral("请先在「学生管理」添加学生，再选班干部。"));
        return;
    }
    QPointer<SceneryListViewController> self(this);
    QList<DesktopAction> actions;
    for (const ClassCommitteeRole role : classCommitteeRolePresets()) {
        // A preset passes an empty title, so its role alone names the post. The custom entry below
        // asks for a title first and then goes on with the role Other.
        actions.append({classCommitteeRoleTitle(role), false, [self, role, students] {
                            if (self) {
                                self->pickStudents(role, QString(), students);
                            }
                        }});
    }
    actions.append({QStringLiteral("自定义…"), false, [self, students] {
                        if (self) {
                            self->promptCustomRoleTitle(students, std::nullopt);
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(committeeCard_, QStringLiteral("添加班干部"),
                                  QStringLiteral("同一职务可添加多人，例如两个班长、两个课代表。"), actions);
}

void SceneryListViewController::pickStudents(ClassCommitteeRole role, const QString& roleTitle,
                                             const QList<StudentListItem>& students)
{
    QPointer<SceneryListViewController> self(this);
    auto* picker = new CommitteeMultiStudentPickerController(
        postTitle(role, roleTitle), students, [self, role, roleTitle, students](const QStringList& ids) {
            if (!self) {
                return;
            }
            QList<StudentListItem> chosen;
            // Walks the roster and not the ids, so the chosen students come out in roster order
            // whatever the order of `ids`: ids C, A from a roster A, B, C give A, C. An id that is
            // not in the roster is dropped.
            for (const StudentListItem& student : students) {
                if (ids.contains(student.localId)) {
                    chosen.append(student);
                }
            }
            self->saveCommitteeMembers(role, roleTitle, chosen);
        });
    DesktopSheetPresenter::presentScreen(this, picker, QSize(360, 480));
}

void SceneryListViewController::saveCommitteeMembers(ClassCommitteeRole role, const QString& roleTitle,
                                                     const QList<StudentListItem>& chosen)
{
    if (chosen.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请至少选择一名学生"), QString());
        return;
    }
    const QString title = TextCleanup::cleanedName(roleTitle);
    // Counts on from the members loaded: with 3 of them, two new ones get 3 and 4. It is taken
    // once before the loop, so a reload between two saves would not shift it, and a skipped
    // student uses up no number.
    qint64 sortOrder = committee_.size();
    int added = 0;
    int skipped = 0;
    for (const StudentListItem& student : chosen) {
        // For a preset role the same role and student are enough, even if the post was renamed.
        // Other covers each custom post, so there the cleaned titles must match too: a student who
        // is 团支书 can also become 生活委员, but not 团支书 twice. A member without a student id matches
        // nobody.
        const bool holds =
            std::any_of(committee_.cbegin(), committee_.cend(), [&](const ClassCommitteeMember& member) {
                return member.role == role && member.studentLocalId == student.localId &&
                       (role != ClassCommitteeRole::Other ||
                        TextCleanup::cleanedName(member.roleTitle.value_or(QString())) == title);
            });
        if (holds) {
            ++skipped;
            continue;
        }
        ClassCommitteeMember member;
        member.localId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        member.ownerUserId = ClassStore::shared().currentClassId();
        member.role = role;
        // An empty title is stored as no title at all, which is the case for the presets.
        member.roleTitle = title.isEmpty() ? std::nullopt : std::optional(title);
        member.studentLocalId = student.localId;
        member.name = student.name;
        member.sortOrder = sortOrder++;
        member.madeAt(Clock::nowMs());
        try {
            SceneryStore::shared().saveCommittee(member);
        } catch (const KivoraError& error) {
            presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
            // Stops at the first failure without undoing earlier saves: if the second of three
            // students fails, the first stays added and the third is not tried.
            return;
        }
        ++added;
    }
    // Shown when each chosen student already held the post. If one is added and two are skipped,
    // no message appears.
    if (added == 0 && skipped > 0) {
        presentSimpleAlert(QStringLiteral("未添加"), QStringLiteral("所选学生已担任该职务。"));
    }
}

void SceneryListViewController::promptCustomRoleTitle(const QList<StudentListItem>& students,
                                                      const std::optional<ClassCommitteeMember>& renaming)
{
    QPointer<SceneryListViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, renaming ? QStringLiteral("修改职务名称") : QStringLiteral("自定义职务"),
        QStringLiteral("例如：团支书、语文课代表、生活委员"), QStringLiteral("职务名称"),
        [self, students, renaming](QWidget* prompt, const QString& typed) {
            // The return value answers the prompt: true when it is done, false to keep it open
            // with the typed text. With the page gone there is nothing left to ask for.
            if (!self) {
                return true;
            }
            const QString title = TextCleanup::cleanedName(typed);
            if (title.isEmpty()) {
                SimpleAlert::present(prompt, QStringLiteral("请填写职务名称"), QString());
                return false;
            }
            if (!renaming) {
                // A new post still needs its students. The picker is handed to afterSaved()
                // instead of being opened here, because the prompt is still waiting for this
                // handler's answer.
                SimpleAlert::afterSaved(prompt, [self, title, students] {
                    if (self) {
                        self->pickStudents(ClassCommitteeRole::Other, title, students);
                    }
                });
                return true;
            }
            ClassCommitteeMember member = *renaming;
            // Typing a preset's own title drops the custom one. For a role titled 班长, entering 班长
            // clears roleTitle, while another text is stored and the role stays as it was. A
            // member with the role Other keeps the text in each case.
            const bool presetName = member.role != ClassCommitteeRole::Other &&
                                    title == classCommitteeRoleTitle(member.role);
            member.roleTitle = presetName ? std::nullopt : std::optional(title);
            return self->storeMember(member, prompt);
        },
        renaming ? QStringLiteral("保存") : QStringLiteral("下一步"),
        renaming ? renaming->displayTitle() : QString());
}

bool SceneryListViewController::storeMember(const ClassCommitteeMember& member, QWidget* over)
{
    // Callers pass a changed copy that keeps its localId, so the save refers to the same member.
    return runOrAlert(over, QStringLiteral("无法保存"),
                      [&] { SceneryStore::shared().saveCommittee(member); });
}

void SceneryListViewController::committeeTap(int index)
{
    // The method is public and takes a bare position, so one outside the current list is ignored.
    if (index < 0 || index >= committee_.size()) {
        return;
    }
    // A copy, because the actions run later, when a reload may have replaced committee_. Deletion
    // goes by localId for the same reason.
    const ClassCommitteeMember member = committee_.at(index);
    QPointer<SceneryListViewController> self(this);
    QList<DesktopAction> actions{
        {QStringLiteral("更换学生"), false,
         [self, member] {
             if (self) {
                 // The roster is read when the action is chosen, not when the menu opens.
                 self->pickReplacement(member, self->roster());
             }
         }},
        {QStringLiteral("修改职务名称"), false,
         [self, member] {
             if (self) {
                 self->promptCustomRoleTitle(self->roster(), member);
             }
         }},
        {QStringLiteral("删除"), false,
         [self, member] {
             if (self) {
                 runOrAlert(self, QStringLiteral("无法删除"),
                            [&] { SceneryStore::shared().deleteCommittee(member.localId); });
             }
         }},
        {QStringLiteral("取消"), false, {}},
    };
    // The menu opens at the tapped row, or at the card if no such row is found.
    QWidget* row = findChild<QWidget*>(QStringLiteral("committeeRow%1").arg(index));
    DesktopChoice::presentActions(row ? row : committeeCard_,
                                  member.displayTitle() + QStringLiteral(" · ") + memberName(member),
                                  QString(), actions);
}

void SceneryListViewController::pickReplacement(const ClassCommitteeMember& member,
                                                const QList<StudentListItem>& students)
{
    QPointer<SceneryListViewController> self(this);
    QList<DesktopAction> actions;
    for (const StudentListItem& student : students) {
        actions.append({studentRow(student), false, [self, member, student] {
                            if (!self) {
                                return;
                            }
                            // Just the student's id and name change; the post, its title and the
                            // place in the order stay with the member.
                            ClassCommitteeMember changed = member;
                            changed.studentLocalId = student.localId;
                            changed.name = student.name;
                            self->storeMember(changed, self);
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(committeeCard_, postTitle(member.role, member.roleTitle.value_or(QString())),
                                  QStringLiteral("选择学生"), actions);
}
