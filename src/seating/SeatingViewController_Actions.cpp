// The chart-wide actions of the seating screen: one-click arrangement, the
// shifts, random seating and the editor screens.
#include "seating/SeatingViewController.h"

#include "seating/SeatingActionText.h"
#include "seating/SeatingAvoidViewController.h"
#include "seating/SeatingClassArrangement.h"
#include "seating/SeatingHistoryViewController.h"
#include "seating/SeatingLayoutViewController.h"
#include "seating/SeatingMenu.h"
#include "seating/SeatingRandom.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/NavigationController.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

// Offers the arranging modes only when the class has students, but the shifts in any case, since
// they move what is already on the chart. The actions fire after this method has returned, so each
// keeps its own mode or direction and a guarded pointer.
void SeatingViewController::arrangeTap()
{
    QPointer<SeatingViewController> self(this);
    QList<DesktopAction> actions;
    if (!students_.isEmpty()) {
        for (const SeatingArrange::Mode mode : SeatingArrange::menuOrder) {
            actions.append({SeatingActionText::modeTitle(mode), mode == SeatingArrange::Mode::Smart, [self, mode] {
                                if (self) {
                                    self->runArrange(mode);
                                }
                            }});
        }
    }
    for (const SeatingShift::Direction direction : SeatingShift::all) {
        actions.append({SeatingActionText::shiftTitle(direction), false, [self, direction] {
                            if (self) {
                                self->runShift(direction);
                            }
                        }});
    }
    DesktopChoice::presentActions(arrangeButton_, QStringLiteral("一键排列"),
                                  SeatingActionText::arrangeListMessage(int(students_.size()), chart_.openCount()),
                                  actions);
}

void SeatingViewController::runArrange(SeatingArrange::Mode mode)
{
    // The list leaves the modes out for an empty class, but a reload can empty students_ while the
    // list is open, so the check is made again here.
    if (students_.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有学生"),
                           QStringLiteral("请先在「学生管理」录入学生，座位表会按这份名单一键排列。"));
        return;
    }
    const SeatingClassArrangement::Outcome outcome = SeatingClassArrangement::run(mode, chart_, students_, avoid_);
    // Read before save(), so the message speaks of the avoid pairs this run was given even if a
    // reload replaces avoid_ meanwhile.
    const bool hasAvoid = !avoid_.isEmpty();
    chart_ = outcome.result.chart;
    // Nothing was arranged when nothing was stored: no success to report.
    if (!save(chart_)) {
        return;
    }
    presentSimpleAlert(QStringLiteral("一键排列完成"),
                       SeatingActionText::arrangeMessage(mode, outcome.result, outcome.grew, hasAvoid));
}

// Works without a student list: the shift is computed from the chart and the direction alone, and
// the result replaces chart_ as a whole.
void SeatingViewController::runShift(SeatingShift::Direction direction)
{
    chart_ = SeatingShift::apply(direction, chart_);
    if (!save(chart_)) {
        return;
    }
    presentSimpleAlert(QStringLiteral("平移完成"), SeatingActionText::shiftMessage(direction));
}

// States the counts before the choice, so a shortage shows in time: with 40 open seats and 45
// students, at least 5 will stay without a seat.
void SeatingViewController::randomTap()
{
    QMenu* menu = SeatingMenu::make(this, QStringLiteral("seatingRandomMenu"), QStringLiteral("随机排座"),
                                    QStringLiteral("可用座位 %1 个，学生 %2 人。过道两侧不算相邻。")
                                        .arg(chart_.openCount())
                                        .arg(students_.size()));
    QPointer<SeatingViewController> self(this);
    menu->addAction(QStringLiteral("全部重排（遵守避免相邻）"), this, [self] {
        if (self) {
            self->runRandom(false);
        }
    });
    menu->addAction(QStringLiteral("只填空位（遵守避免相邻）"), this, [self] {
        if (self) {
            self->runRandom(true);
        }
    });
    // The menu opens from the navigation bar's 表格 button when there is one, and otherwise from the
    // 随机排座 button, found by its object name.
    QWidget* anchor = sheetAnchor();
    DesktopSheetPresenter::presentActionSheet(menu, this,
                                              anchor ? anchor : findChild<QPushButton*>("seatingRandomButton"));
}

void SeatingViewController::runRandom(bool fillEmptyOnly)
{
    // The shuffle is given local ids only, in the order of the class list.
    QStringList ids;
    for (const StudentListItem& student : std::as_const(students_)) {
        ids.append(student.localId);
    }
    // fillEmptyOnly is false for 全部重排 and true for 只填空位; the avoid pairs are passed in both cases.
    const SeatingRandom::Result result = SeatingRandom::shuffle(chart_, ids, avoid_, fillEmptyOnly);
    chart_ = result.chart;
    if (!save(chart_)) {
        return;
    }
    presentSimpleAlert(QStringLiteral("排座完成"), SeatingActionText::randomMessage(result, !avoid_.isEmpty()));
}

void SeatingViewController::layoutTap()
{
    // An untouched chart opens the editor on 8×8 without aisles, the default the hint names.
    // Otherwise the editor starts from the present rows, columns and aisles, so a 6×7 chart opens
    // as 6×7.
    if (chart_.isUntouched()) {
        pushEditor(new SeatingLayoutViewController(8, 8, {}));
    } else {
        pushEditor(new SeatingLayoutViewController(chart_.rows, chart_.cols, chart_.aisles));
    }
}

void SeatingViewController::avoidTap()
{
    pushEditor(new SeatingAvoidViewController);
}

void SeatingViewController::historyTap()
{
    pushEditor(new SeatingHistoryViewController);
}

// Looks the button up on each call and gives nullptr without a navigation controller or when the
// bar has no such button. randomTap() has a fallback for that; sheetTap() passes the result on as
// it is.
QWidget* SeatingViewController::sheetAnchor() const
{
    NavigationController* navigation = navigationController();
    return navigation ? navigation->navigationBar()->findChild<QToolButton*>(QStringLiteral("seatingSheetButton"))
                      : nullptr;
}
