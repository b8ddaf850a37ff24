/*
 * Lets the user pick the roster's order from a menu and applies it. sortTap() lists the orders and
 * hands the choice to applySort(), which stores it in StudentRosterSort and reloads, passes the
 * single-subject order on to pickSubjectThenSort(), or stops with an alert when there are no
 * totals. The stored order and subject are shared with the ranking screen, so viewWillAppear()
 * compares them with what the rows show and reloads only on a difference.
 */
#include "students/StudentManageViewController.h"

#include "storage/Subject.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScreenRegistry.h"

#include <QPointer>

namespace {

QString menuTitle(StudentRosterSort::Case order)
{
    using Case = StudentRosterSort::Case;
    // Has no default label, so a compiler with switch warnings on can point out an order added
    // without a title; such a value would get an empty one.
    switch (order) {
    case Case::StudentNo:
        return QStringLiteral("学号");
    case Case::Name:
        return QStringLiteral("姓名");
    case Case::Updated:
        return QStringLiteral("最近更新");
    case Case::Points:
        return QStringLiteral("积分");
    case Case::TotalScore:
        return QStringLiteral("成绩·总分");
    case Case::SubjectScore:
        return QStringLiteral("成绩·单科");
    }
    return {};
}

QString checked(const QString& title, bool inForce)
{
    return inForce ? title + QStringLiteral(" ✓") : title;
}

DesktopAction cancelAction()
{
    return DesktopAction{QStringLiteral("取消"), false, {}};
}

} // namespace

void StudentManageViewController::sortTap()
{
    QPointer<StudentManageViewController> self(this);
    QList<DesktopAction> actions;
    for (const StudentRosterSort& order : StudentRosterSort::allCases()) {
        // The menu may be answered after this screen is gone, so the action holds a guarded
        // pointer, and its own copy of the order because the loop variable does not outlive the
        // loop.
        actions.append({checked(menuTitle(order.value()), order == model_.sort), false, [self, order] {
                            if (self) {
                                self->applySort(order);
                            }
                        }});
    }
    // The same orders, ranked: the ranking follows the order chosen here.
    if (ScreenRegistry::shared().classRank) {
        // Offered only when a ranking factory is registered; openClassRank() calls the factory
        // without testing it again.
        actions.append({QStringLiteral("查看班级排名"), false, [self] {
                            if (self) {
                                self->openClassRank();
                            }
                        }});
    }
    actions.append(cancelAction());
    DesktopChoice::presentActions(barButton(QStringLiteral("studentSortButton")), QStringLiteral("名单排序"),
                                  QStringLiteral("学号按数字；姓名按拼音。积分、成绩排序会显示名次，高分在前。"),
                                  actions);
}

void StudentManageViewController::openClassRank()
{
    NavigationController* navigation = navigationController();
    if (!navigation) {
        return;
    }
    // The factory may return null, and then nothing is pushed.
    if (ViewController* rank = ScreenRegistry::shared().classRank()) {
        navigation->push(rank);
    }
}

void StudentManageViewController::viewWillAppear()
{
    // An order or subject chosen on the ranking shows here on the way back;
    // any other return finds the rows as the change notices left them.
    if (model_.sort != StudentRosterSort::current() ||
        shownSubject_ != StudentRosterSort::currentSubject().code()) {
        reload();
    }
}

void StudentManageViewController::applySort(StudentRosterSort sort)
{
    using Case = StudentRosterSort::Case;
    // Tested before anything is stored, so a refused order leaves the current one in force.
    if (sort.value() == Case::TotalScore && model_.scoreboard.totalByStudent.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有成绩"), QStringLiteral("先在「成绩管理」录入考试，再按总分排序。"));
        return;
    }
    // Not stored yet: the order takes effect once a subject is picked, so dismissing the second
    // menu leaves the roster as it was.
    if (sort.value() == Case::SubjectScore) {
        pickSubjectThenSort();
        return;
    }
    StudentRosterSort::setCurrent(sort);
    reload();
}

void StudentManageViewController::pickSubjectThenSort()
{
    if (model_.scoreboard.subjects.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有成绩"), QStringLiteral("先在「成绩管理」录入考试，再按单科排序。"));
        return;
    }
    // A chosen subject is remembered under the other orders too, so the tick needs both tests:
    // with 学号 in force and 数学 chosen earlier, no subject is ticked.
    const bool inForce = model_.sort.value() == StudentRosterSort::Case::SubjectScore;
    const QString chosen = StudentRosterSort::currentSubject().code();
    QPointer<StudentManageViewController> self(this);
    QList<DesktopAction> actions;
    for (const Subject& subject : model_.scoreboard.subjects) {
        actions.append({checked(SubjectCatalog::title(subject.code()), inForce && subject.code() == chosen), false,
                        [self, subject] {
                            if (!self) {
                                return;
                            }
                            // Both settings are written before the reload, because the rows' score
                            // text looks up the current subject when it is built.
                            StudentRosterSort::setCurrentSubject(subject);
                            StudentRosterSort::setCurrent(StudentRosterSort::Case::SubjectScore);
                            self->reload();
                        }});
    }
    actions.append(cancelAction());
    DesktopChoice::presentActions(barButton(QStringLiteral("studentSortButton")), QStringLiteral("按哪一科排"),
                                  QStringLiteral("用该科目最近一次考试的分数，高分在前。"), actions);
}
