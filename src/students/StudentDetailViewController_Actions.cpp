/*
 * Carries out the quick actions of the student page: today's attendance, behaviour, points and the
 * pet. A menu, prompt or picker collects the input, the change goes through a store or a
 * registered callback, and reload() then redraws the page from what is stored. Menus and pickers
 * can outlive the page, so their callbacks hold a guarded pointer and test it before touching the
 * page.
 */
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "points/CustomPointPrompt.h"
#include "storage/AttendanceKind.h"
#include "storage/AttendanceKindDef.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "students/StudentArchiveRows.h"
#include "students/StudentDetailViewController.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/MenuLook.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QMenu>
#include <QPointer>

namespace {

// Worked out at each call, so a mark saved after midnight is filed under the new day, even if the
// sheet was opened the evening before.
QString today()
{
    return StudentDateFormat::day(Clock::today());
}

QList<AttendanceKind> classKinds()
{
    try {
        QList<AttendanceKind> kinds;
        for (const AttendanceKindDef& def : StudentStore::shared().listAttendanceKinds()) {
            kinds << AttendanceKind{def.code};
        }
        return kinds;
    } catch (const std::exception&) {
        // Only a failed read falls back to the built-in kinds; a list that was read but is empty
        // stays empty.
        return AttendanceKind::builtins();
    }
}

// Unset or failing rules give an empty list, and the points sheet then still offers its custom
// entry.
QList<StudentArchiveSources::PointRule> pointRules()
{
    const StudentArchiveSources& sources = StudentArchiveSources::shared();
    if (!sources.pointRules) {
        return {};
    }
    try {
        return sources.pointRules();
    } catch (const std::exception&) {
        return {};
    }
}

// Runs `action` on the screen when the teacher picks it and the screen is still there.
template <typename Screen, typename Action>
QAction* addSheetAction(QMenu* menu, const QString& text, QPointer<Screen> screen, Action action)
{
    QAction* added = menu->addAction(text);
    // The menu is the context, so the connection lasts as long as the menu does and not the page;
    // the guarded pointer covers a page that went first.
    QObject::connect(added, &QAction::triggered, menu, [screen, action] {
        if (screen) {
            action(screen.data());
        }
    });
    return added;
}

} // namespace

void StudentDetailViewController::registerToday()
{
    QMenu* sheet = ActionSheet::make(this, QStringLiteral("registerTodaySheet"), QStringLiteral("登记今日异常"),
                                     QStringLiteral("只记录异常，正常到校不用点"));
    QPointer<StudentDetailViewController> self(this);
    // Each action copies its kind, because the loop variable is gone by the time the teacher
    // picks.
    for (const AttendanceKind& kind : classKinds()) {
        addSheetAction(sheet, kind.displayTitle(), self, [kind](StudentDetailViewController* page) { page->saveToday(kind); });
    }
    MenuLook::setDestructive(addSheetAction(sheet, QStringLiteral("恢复为正常"), self,
                                            [](StudentDetailViewController* page) { page->restoreToday(); }));
    // Has no handler: picking it closes the menu and changes nothing.
    sheet->addAction(QStringLiteral("取消"));
    DesktopSheetPresenter::presentActionSheet(sheet, this);
}

void StudentDetailViewController::saveToday(const AttendanceKind& kind)
{
    QPointer<StudentDetailViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, kind.displayTitle(), QStringLiteral("备注可选填"), QStringLiteral("如：发烧请假"),
        [self, kind](QWidget* prompt, const QString& note) {
            if (!self) {
                return true;
            }
            // The result goes back to the prompt. A refused save alerts over the prompt and
            // returns false, with no reload; a vanished page returned true above, since no later
            // try could succeed.
            const bool saved = runOrAlert(prompt, QStringLiteral("无法保存"), [&] {
                StudentStore::shared().markAbnormal(self->localId_, today(), kind, note);
            });
            if (saved) {
                self->reload();
            }
            return saved;
        },
        QStringLiteral("保存"));
}

void StudentDetailViewController::restoreToday()
{
    try {
        StudentStore::shared().restoreNormal(localId_, today());
    } catch (const std::exception& error) {
        // Nothing was changed, so the page is left as it is and not reloaded.
        presentSimpleAlert(QStringLiteral("无法恢复"), KivoraError::userMessageOf(error));
        return;
    }
    reload();
}

void StudentDetailViewController::addBehaviorTap()
{
    const auto& compose = ScreenRegistry::shared().composeBehavior;
    if (!compose) {
        return;
    }
    // Without a loaded record the composer gets just the id and the fallback name; the other
    // fields keep their defaults.
    StudentListItem student;
    if (record_) {
        student = StudentArchiveRows::listItem(*record_);
    } else {
        student.localId = localId_;
        student.name = studentName();
    }
    QPointer<StudentDetailViewController> self(this);
    compose(this, student, [self] {
        if (self) {
            self->reload();
        }
    });
}

void StudentDetailViewController::addPointTap()
{
    QMenu* sheet = ActionSheet::make(this, QStringLiteral("addPointSheet"), QStringLiteral("记一分"),
                                     record_ ? shownName() : QString());
    QPointer<StudentDetailViewController> self(this);
    // The rule's id travels with its title and delta, so the entry can be tied to the rule; a
    // custom entry passes none.
    for (const StudentArchiveSources::PointRule& rule : pointRules()) {
        addSheetAction(sheet, rule.title + QLatin1Char(' ') + StudentArchiveExport::signedDelta(rule.delta), self,
                  [rule](StudentDetailViewController* page) { page->applyPoints(rule.title, rule.delta, rule.localId); });
    }
    addSheetAction(sheet, QStringLiteral("自定义…"), self, [](StudentDetailViewController* page) { page->promptCustomPoint(); });
    sheet->addAction(QStringLiteral("取消"));
    DesktopSheetPresenter::presentActionSheet(sheet, this);
}

void StudentDetailViewController::recordPoints(const QString& title, qint64 delta,
                                               const std::optional<QString>& ruleLocalId)
{
    const auto& apply = StudentArchiveSources::shared().applyPoints;
    if (!apply) {
        // Thrown like a refusal from the store, so callers have one way of failing to deal with.
        throw KivoraError(QStringLiteral("积分功能暂不可用"));
    }
    apply(localId_, title, delta, ruleLocalId);
    // Reached only when the entry was accepted; an exception skips the reload.
    reload();
}

void StudentDetailViewController::applyPoints(const QString& title, qint64 delta,
                                              const std::optional<QString>& ruleLocalId)
{
    // Rules picked from the sheet have no prompt left to show an error, so a refusal becomes an
    // alert on the page.
    try {
        recordPoints(title, delta, ruleLocalId);
    } catch (const std::exception& error) {
        presentSimpleAlert(QStringLiteral("无法记分"), KivoraError::userMessageOf(error));
    }
}

void StudentDetailViewController::promptCustomPoint()
{
    // Calls recordPoints() and not applyPoints(), so a refusal leaves the callback as an exception
    // instead of an alert.
    CustomPointPrompt::present(
        this, {.invalidMessage = QStringLiteral("请输入整数。")},
        [this](const QString& reason, qint64 delta) { recordPoints(reason, delta, std::nullopt); });
}

void StudentDetailViewController::changePetTap()
{
    const auto& picker = ScreenRegistry::shared().petSpeciesPicker;
    if (!picker) {
        return;
    }
    // Read anew, so the picker starts from the stored pet and not from what the last render
    // showed.
    const StudentArchivePoints points = StudentArchiveSources::shared().readPoints(localId_);
    const QString species = points.petSpecies.isEmpty() ? QStringLiteral("dragon") : points.petSpecies;
    QPointer<StudentDetailViewController> self(this);
    // A copy of its own lets the write go ahead even when the page is already gone.
    const QString id = localId_;
    // Shared by both choices: write first, then reload whether or not the write worked. A source
    // callback that is unset writes nothing, and the reload still follows.
    const auto afterwards = [self](const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception&) {
            // A failed pet change shows nothing; the page shows what is stored.
        }
        if (self) {
            self->reload();
        }
    };
    ViewController* screen = picker(
        species, QStringLiteral("为 %1 选择宠物").arg(shownName()), points.customPet,
        [afterwards, id](const QString& picked) {
            afterwards([&] {
                if (const auto& set = StudentArchiveSources::shared().setPetSpecies) {
                    set(id, picked);
                }
            });
        },
        [afterwards, id] {
            afterwards([&] {
                if (const auto& clear = StudentArchiveSources::shared().clearPetSpecies) {
                    clear(id);
                }
            });
        });
    if (screen) {
        DesktopSheetPresenter::presentScreen(this, screen);
    }
}
