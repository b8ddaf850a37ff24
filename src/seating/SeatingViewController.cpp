/*
 * Shows a class's seating chart and edits it seat by seat. reload() copies the chart, the students
 * and the avoid pairs from the stores into members, and applyPerspective() and renderGrid() then
 * draw from those members. A click or a drag in the grid leads to updateSeat() or swapSeats(),
 * which change a copy, put it in chart_ and pass it to save(). Neither redraws: that comes from
 * reload(), once the store's notification arrives. buildUI() has to run before the first reload(),
 * which uses the widgets it makes.
 */
#include "seating/SeatingViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "seating/SeatingGridView.h"
#include "seating/SeatingLayoutViewController.h"
#include "seating/SeatingMenu.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingStore.h"
#include "seating/SeatingStudentPickerViewController.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentIndex.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SidewaysScroll.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

// chart_ starts as a blank chart on the first preset, so there is a chart to draw even if the
// first reload() cannot read the store.
SeatingViewController::SeatingViewController(QWidget* parent)
    : ViewController(QStringLiteral("seatingScreen"), QStringLiteral("座位表"), parent)
    , chart_(SeatingChart::blank(QString(), SeatingPreset::all().first()))
{
    // sheetAnchor() finds this button by its object name, so the name must be the same in both
    // places.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("表格"), QStringLiteral("seatingSheetButton"),
                                                    [this] { sheetTap(); })});
    buildUI();
    // The grid is drawn from the student list as well as the chart, so a change to either makes
    // the screen stale.
    for (const QString& name : {StoreNotifications::seatingDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) {
            // A hidden screen catches up when it is shown again.
            if (isVisible()) {
                reload();
            } else {
                // However many changes arrive while the screen is hidden, they set one flag, and
                // viewWillAppear() reloads once for them together.
                reloadWhenShown_ = true;
            }
        });
    }
    reload();
}

void SeatingViewController::buildUI()
{
    // The order of the titles matters: viewChanged() takes index 1 as the students' side, and the
    // starting index 0 agrees with studentView_ being false.
    viewSwitch_ = new SegmentedControl({QStringLiteral("教师视角"), QStringLiteral("学生视角")}, 0, this);
    viewSwitch_->setObjectName(QStringLiteral("seatingViewSwitch"));
    viewSwitch_->setFixedHeight(30);
    AppLayout::styleSegmented(viewSwitch_);
    connect(viewSwitch_, &SegmentedControl::valueChanged, this, &SeatingViewController::viewChanged);

    hintLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("seatingHint"), this);
    hintLabel_->setWordWrap(true);

    boardLabel_ = FormStyle::label(QStringLiteral("讲  台"), 14, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("seatingBoard"), this);
    boardLabel_->setAlignment(Qt::AlignCenter);
    boardLabel_->setFixedHeight(32);
    // Not the title colour, which turns near-white in the dark.
    boardLabel_->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 6px; }")
                                   .arg(AppTheme::Colors::podium().color().name()));
    backLabel_ = FormStyle::label(QStringLiteral("后  排"), 13, QFont::Medium, AppTheme::Colors::subtitle(),
                                  QStringLiteral("seatingBack"), this);
    backLabel_->setAlignment(Qt::AlignCenter);
    backLabel_->setFixedHeight(18);
    // Made before the grid it stands above, Tab reaches it first.
    QWidget* actionBar = makeActionBar();
    grid_ = new SeatingGridView(this, this);
    connect(grid_, &SeatingGridView::seatTapped, this, &SeatingViewController::seatTap);
    connect(grid_, &SeatingGridView::swapRequested, this, &SeatingViewController::swapSeats);
    // A refused drop changes nothing in chart_; the seat has to be released through its own menu
    // first.
    connect(grid_, &SeatingGridView::dropOnBlocked, this, [this] {
        presentSimpleAlert(QStringLiteral("不能换到这里"),
                           QStringLiteral("「不排」的格子不能作为落点，请先恢复为空位。"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 10);
    layout->setSpacing(8);
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(20, 0, 20, 0);
    switchRow->addWidget(viewSwitch_);
    switchRow->addStretch(1);
    layout->addLayout(switchRow);
    AppLayout::addInset(layout, hintLabel_, 20);
    layout->addWidget(actionBar);
    // Left empty here: applyPerspective() puts the podium, the grid and the back row into it in
    // the order the chosen side needs.
    stageLayout_ = new QVBoxLayout;
    stageLayout_->setContentsMargins(20, 2, 20, 0);
    stageLayout_->setSpacing(8);
    layout->addLayout(stageLayout_, 1);
}

// Builds the buttons from one table, so a new action takes a table row and a member function
// without arguments.
QWidget* SeatingViewController::makeActionBar()
{
    auto* bar = new QScrollArea(this);
    bar->setObjectName(QStringLiteral("seatingActionBar"));
    bar->setFrameShape(QFrame::NoFrame);
    // A scroll bar would take its space from the 32 pixels the buttons fill, so both stay off.
    bar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bar->setFixedHeight(32);
    // Lets the row grow to the width of the bar, where the stretch added last keeps the buttons
    // together on the left.
    bar->setWidgetResizable(true);
    auto* buttons = new QWidget;
    AppTheme::followBackground(buttons, AppTheme::Colors::background());
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    const struct {
        const char* title;
        const char* objectName;
        bool primary;
        void (SeatingViewController::*action)();
    } actions[] = {
        {"一键排列", "seatingArrangeButton", true, &SeatingViewController::arrangeTap},
        {"随机排座", "seatingRandomButton", false, &SeatingViewController::randomTap},
        {"布局设置", "seatingLayoutButton", false, &SeatingViewController::layoutTap},
        {"避免相邻", "seatingAvoidButton", false, &SeatingViewController::avoidTap},
        {"历史方案", "seatingHistoryButton", false, &SeatingViewController::historyTap},
    };
    for (const auto& action : actions) {
        auto* button = new QPushButton(QStringLiteral("  ") + QString::fromUtf8(action.title) + QStringLiteral("  "));
        button->setObjectName(QString::fromLatin1(action.objectName));
        button->setFont(FormStyle::font(14, QFont::DemiBold));
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        // Copied because the callback lives on after `actions`, a local array, is gone.
        const bool primary = action.primary;
        // The colours are looked up inside the callback, so running it again after a theme change
        // gives the button the new ones.
        AppTheme::follow(button, [button, primary] {
            const QColor text = primary ? QColor(Qt::white) : AppTheme::Colors::title().color();
            const QColor fill = primary ? AppTheme::Colors::primary().color() : AppTheme::Colors::inputFill().color();
            button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                                 "border-radius: 6px; padding: 0 4px; }"
                                                 "QPushButton:focus { border: 1px solid %3; }")
                                      .arg(text.name(), fill.name(), AppTheme::Colors::title().color().name()));
        });
        connect(button, &QPushButton::clicked, this, action.action);
        row->addWidget(button);
        // Only 一键排列 is marked primary; arrangeTap() later presents its list from this button.
        if (primary) {
            arrangeButton_ = button;
        }
    }
    row->addStretch(1);
    // The scroll area takes ownership of the row, which was made without a parent.
    bar->setWidget(buttons);
    // On a narrow screen the last buttons lie beyond the edge: an arrow says so and the wheel scrolls.
    SidewaysScroll::install(bar);
    return bar;
}

void SeatingViewController::reload()
{
    // A notification sent while the stores are being read would lead back here through the
    // observers; the nested call is dropped and the outer one finishes.
    if (reloading_) {
        return;
    }
    reloading_ = true;
    reloadWhenShown_ = false;
    try {
        // A read that throws skips the ones after it, so chart_ keeps the last chart that could be
        // read.
        chart_ = SeatingStore::shared().current();
        students_ = StudentStore::shared().list();
        studentMap_ = StudentIndex::byId(students_);
        avoid_ = SeatingStore::shared().listAvoid();
    } catch (const KivoraError&) {
        // The three are emptied together, so a failed read leaves no new student list beside an
        // old map or old avoid pairs.
        students_.clear();
        studentMap_.clear();
        avoid_.clear();
    }
    reloading_ = false;
    // Needed even when the side has not changed, because the teacher's hint depends on whether the
    // chart is untouched.
    applyPerspective();
    renderGrid();
}

void SeatingViewController::viewWillAppear()
{
    if (reloadWhenShown_) {
        reload();
    }
}

void SeatingViewController::viewDidAppear()
{
    presentSetupIfNeeded();
}

void SeatingViewController::viewChanged(int index)
{
    studentView_ = index == 1;
    applyPerspective();
    renderGrid();
}

// Puts the three stage widgets in the order of the chosen side. removeWidget() only takes them out
// of the layout; they stay children of the screen and can be added again at once. On the first
// call none of them is in the layout yet, and the removal does nothing.
void SeatingViewController::applyPerspective()
{
    for (QWidget* widget : {static_cast<QWidget*>(boardLabel_), static_cast<QWidget*>(grid_),
                            static_cast<QWidget*>(backLabel_)}) {
        stageLayout_->removeWidget(widget);
    }
    if (studentView_) {
        stageLayout_->addWidget(backLabel_);
        stageLayout_->addWidget(grid_, 1);
        stageLayout_->addWidget(boardLabel_);
        hintLabel_->setText(QStringLiteral("学生视角：讲台在下方，整张座位图旋转 180°。长按座位拖到另一格即可换位置。"));
        backLabel_->setText(QStringLiteral("后  排（靠近教室后门）"));
    } else {
        stageLayout_->addWidget(boardLabel_);
        // On either side the grid alone has a stretch, so it takes the height the two labels
        // leave.
        stageLayout_->addWidget(grid_, 1);
        stageLayout_->addWidget(backLabel_);
        hintLabel_->setText(chart_.isUntouched()
                                ? QStringLiteral("请先点「布局设置」选择教室有几排几列。默认 8×8，最多 20×20。")
                                : QStringLiteral("教师视角：讲台在上方。长按拖拽换座；点「一键排列」可按学号、成绩、男女间隔等自动入座。"));
        backLabel_->setText(QStringLiteral("后  排"));
    }
}

void SeatingViewController::renderGrid()
{
    // Occupied seats over usable ones: 30 seated with 48 open gives 座位表  30/48.
    setTitle(QStringLiteral("座位表  %1/%2").arg(chart_.seatedCount()).arg(chart_.openCount()));
    grid_->render(chart_, studentMap_, studentView_);
}

// Fits the menu to the seat: a blocked one offers only its release, an empty one a student or
// blocking, an occupied one clearing as well. Rows and columns count from zero inside and from one
// in the title, so row 0, col 2 reads 第1排 第3列.
void SeatingViewController::seatTap(qint64 row, qint64 col, QWidget* anchor)
{
    const SeatingSeat* seat = chart_.seat(row, col);
    if (seat == nullptr) {
        return;
    }
    QMenu* menu = SeatingMenu::make(this, QStringLiteral("seatMenu"),
                                    QStringLiteral("第%1排 第%2列").arg(row + 1).arg(col + 1), QString());
    QPointer<SeatingViewController> self(this);
    // `add` captures by reference because it is used only during this call, while the menu action
    // keeps copies, as it fires later. The handlers carry row and col instead of the seat pointer,
    // since a reload() in between replaces chart_.
    const auto add = [&](const QString& title, std::function<void(SeatingViewController*)> handler) {
        menu->addAction(title, this, [self, handler] {
            if (self) {
                handler(self);
            }
        });
    };
    if (seat->isBlocked) {
        // Releasing a blocked seat and clearing an occupied one are the same call: no student, not
        // blocked.
        add(QStringLiteral("恢复为空位"), [row, col](auto* screen) { screen->updateSeat(row, col, std::nullopt, false); });
    } else {
        add(QStringLiteral("安排学生"), [row, col](auto* screen) { screen->pickStudent(row, col); });
        if (seat->studentLocalId) {
            add(QStringLiteral("清空座位"), [row, col](auto* screen) { screen->updateSeat(row, col, std::nullopt, false); });
        }
        add(QStringLiteral("标记为不排"), [row, col](auto* screen) { screen->updateSeat(row, col, std::nullopt, true); });
    }
    DesktopSheetPresenter::presentActionSheet(menu, this, anchor);
}

void SeatingViewController::pickStudent(qint64 row, qint64 col)
{
    const SeatingSeat* seat = chart_.seat(row, col);
    // Includes the student on this very seat, whose id also goes to the picker separately.
    QSet<QString> seated;
    for (const SeatingSeat& each : std::as_const(chart_.seats)) {
        if (each.studentLocalId) {
            seated.insert(*each.studentLocalId);
        }
    }
    auto* picker = new SeatingStudentPickerViewController(students_, seated,
                                                          seat ? seat->studentLocalId : std::nullopt);
    QPointer<SeatingViewController> self(this);
    // updateSeat() looks the seat up again in the chart of that moment and empties the student's
    // former seat.
    picker->onPick = [self, row, col](const QString& studentId) {
        if (self) {
            self->updateSeat(row, col, studentId, false);
        }
    };
    if (NavigationController* navigation = navigationController()) {
        navigation->push(picker);
    } else {
        // Without a navigation controller nothing would take over the picker, so it is deleted
        // here.
        delete picker;
    }
}

// Makes one seat occupied, empty or blocked, and keeps the chosen student on a single seat. If a
// student moves from row 0, col 0 to row 2, col 3, the first seat becomes empty and whoever sat on
// the second is left without one; exchanging two seats is the work of swapSeats().
void SeatingViewController::updateSeat(qint64 row, qint64 col, const std::optional<QString>& studentId, bool blocked)
{
    SeatingChart changed = chart_;
    SeatingSeat* seat = changed.seat(row, col);
    if (seat == nullptr) {
        return;
    }
    // Has to come before the assignment below, because it also clears the target seat when the
    // student already sits there.
    if (studentId) {
        for (SeatingSeat& other : changed.seats) {
            if (other.studentLocalId == studentId) {
                other.studentLocalId.reset();
            }
        }
    }
    // A blocked seat holds nobody, so `blocked` wins over a student id passed with it.
    seat->studentLocalId = blocked ? std::nullopt : studentId;
    seat->isBlocked = blocked;
    chart_ = changed;
    save(chart_);
}

void SeatingViewController::swapSeats(qint64 fromRow, qint64 fromCol, qint64 toRow, qint64 toCol)
{
    SeatingChart changed = chart_;
    // A false return means there is no swap to keep: chart_ stays as it is and nothing is stored.
    if (changed.swapOccupants(fromRow, fromCol, toRow, toCol)) {
        chart_ = changed;
        save(chart_);
    }
}

bool SeatingViewController::save(const SeatingChart& chart)
{
    try {
        SeatingStore::shared().save(chart);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        // The chart-wide actions rely on this to hold back their success message.
        return false;
    }
    return true;
}

void SeatingViewController::presentSetupIfNeeded()
{
    NavigationController* navigation = navigationController();
    // A chart already in use, or a layout screen already on top, ends here without setting
    // didPresentSetup_, so a later appearance checks again.
    if (didPresentSetup_ || !chart_.isUntouched()
        || (navigation && qobject_cast<SeatingLayoutViewController*>(navigation->topViewController()))) {
        return;
    }
    didPresentSetup_ = true;
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolValue(QString::fromLatin1(didPromptLayoutKey))) {
        return;
    }
    // Recorded before the box opens, so answering 稍后再说 also counts as having been asked.
    defaults.setValue(QString::fromLatin1(didPromptLayoutKey), true);
    QPointer<SeatingViewController> self(this);
    // The zero timer opens the box from the event loop, after the appearance that led here has
    // finished. The screen may be gone by then, hence the guarded pointer.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        auto* box = SimpleAlert::confirm(
            self, QStringLiteral("设置教室布局"),
            QStringLiteral("请先到「布局设置」选择教室有几排几列。默认 8×8，最多 20×20。"),
            QStringLiteral("去设置"),
            [self] {
                if (self) {
                    self->pushEditor(new SeatingLayoutViewController(8, 8, {}));
                }
            },
            QStringLiteral("稍后再说"));
        box->setObjectName(QStringLiteral("seatingSetupPrompt"));
    });
}

// Takes ownership of `editor`: it goes to the navigation controller or is deleted, so a caller can
// pass a new object and forget it.
void SeatingViewController::pushEditor(ViewController* editor)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(editor);
    } else {
        delete editor;
    }
}
