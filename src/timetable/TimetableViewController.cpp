/*
 * Shows the current timetable board as a today card, a week filter and a lesson grid, and routes
 * taps to the editors, settings, swap list, sheet menu and board menu. reload takes a new snapshot
 * from CurrentTimetable and render lays the page out from it; a filter change renders again from
 * the snapshot already held. The card and the filter live as long as the page, while the grid and
 * notes are rebuilt on each render. Board changes go to TimetableStore, and the page catches up
 * through the timetableDidChange notification. Callbacks handed to menus, prompts and the grid
 * hold a QPointer, because they may run after the page is gone.
 */
#include "timetable/TimetableViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"
#include "timetable/CurrentTimetable.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/SwapStore.h"
#include "timetable/TimetableGrid.h"
#include "timetable/TimetableLessonEditViewController.h"
#include "timetable/TimetablePeriodButton.h"
#include "timetable/TimetablePeriodEditViewController.h"
#include "timetable/TimetableSettingsViewController.h"
#include "timetable/TimetableSheetMenu.h"
#include "timetable/TimetableSlotButton.h"
#include "timetable/TimetableStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/StoreCall.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString hintText =
    QStringLiteral("点左侧节次可改时间与颜色；点空格添加课程。同一节可排单/双周。右上角「表格」可导入 / "
                   "导出 Excel。大小周在「设置」里配置开学日。");

QLabel* centredNote(const QString& text, int pixelSize, const QString& objectName)
{
    QLabel* label =
        FormStyle::label(text, pixelSize, QFont::Normal, AppTheme::Colors::subtitle(), objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Builds one line of the today card, leaving out the badge or subtitle together with its separator
// when it is empty. A period "第1节" at "08:00" with subject "数学", badge "单周" and no subtitle gives
// "第1节 08:00  数学 [单周]".
QString todayLine(const TimetablePeriod& period, const TimetableLesson& lesson)
{
    QString line = period.title + QStringLiteral(" ") + period.startTime + QStringLiteral("  ") +
                   SubjectCatalog::title(lesson.subject.code());
    if (const QString badge = lesson.weekBadge(); !badge.isEmpty()) {
        line += QStringLiteral(" [") + badge + QStringLiteral("]");
    }
    if (const QString subtitle = lesson.subtitle(); !subtitle.isEmpty()) {
        line += QStringLiteral("  ") + subtitle;
    }
    return line;
}

} // namespace

TimetableViewController::TimetableViewController(QWidget* parent)
    : ViewController(QStringLiteral("timetable"), QStringLiteral("课程表 ▾"), parent)
{
    setTitleAction([this] { boardTitleTap(); });
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("表格"), QStringLiteral("timetableSheetButton"),
                                 [this] { sheetTap(); }),
         BarButtonItem::withText(QStringLiteral("设置"), QStringLiteral("timetableSettingsButton"),
                                 [this] { openSettings(); })});
    // buildUI has to come before reload, since reload ends in render, which uses content_,
    // todayCard_ and filterControl_ without checking them.
    buildUI();
    // The board actions further down do not call reload themselves, so this observer is what
    // refreshes the page when the timetable changes while it is showing.
    NotificationCenter::shared().addObserver(StoreNotifications::timetableDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

// Creates the parts that outlive a render. The card and the filter are made here but not placed:
// render puts them into content_, and leaves them out when there is no board.
void TimetableViewController::buildUI()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("timetableScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget;
    AppTheme::followBackground(column, AppTheme::Colors::background());
    content_ = new QVBoxLayout(column);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(12);
    AppLayout::pinDesktopReadableWidth(scroll, column, AppLayout::kReadableMaxWidth, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Having the column as parent keeps the card owned and alive while render takes it out of the
    // layout and puts it back. The same holds for the filter control.
    todayCard_ = new SoftCardView(column);
    todayCard_->setObjectName(QStringLiteral("timetableTodayCard"));
    // The banner, today label and swap link start without text; refreshToday and refreshSwapLink
    // fill them on each render that has a snapshot.
    weekBanner_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("timetableWeekBanner"));
    weekBanner_->setWordWrap(true);
    todayLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(),
                                   QStringLiteral("timetableTodayLabel"));
    todayLabel_->setWordWrap(true);
    swapLink_ = FormStyle::textButton(QString(), 14, AppTheme::Colors::primary(), Qt::AlignLeft,
                                      QStringLiteral("timetableSwapLink"));
    swapLink_->setFont(FormStyle::font(14, QFont::Medium));
    connect(swapLink_, &QPushButton::clicked, this, [this] { openSwapAssist(); });
    auto* todayStack = new QVBoxLayout(todayCard_);
    todayStack->setContentsMargins(14, 14, 14, 14);
    todayStack->setSpacing(6);
    todayStack->addWidget(FormStyle::label(QStringLiteral("今日课程"), 17, QFont::DemiBold,
                                           AppTheme::Colors::title(),
                                           QStringLiteral("timetableTodayHeader")));
    todayStack->addWidget(weekBanner_);
    todayStack->addWidget(todayLabel_);
    todayStack->addWidget(swapLink_, 0, Qt::AlignLeft);

    // The order of these segments must match TimetableWeekFilters::all, because filterChanged uses
    // the segment index to look up the filter: the third segment, 单周, picks all[2]. Adding or
    // moving one means changing both.
    filterControl_ = new SegmentedControl(
        {QStringLiteral("本周"), QStringLiteral("全部"), QStringLiteral("单周"), QStringLiteral("双周")}, 0,
        column);
    filterControl_->setObjectName(QStringLiteral("timetableWeekFilter"));
    filterControl_->setFixedHeight(32);
    filterControl_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppLayout::styleFilterSegmented(filterControl_);
    connect(filterControl_, &SegmentedControl::valueChanged, this,
            [this](int index) { filterChanged(index); });
}

void TimetableViewController::viewWillAppear()
{
    // Reloading on appearance also renews what depends on the clock and on SwapStore, namely the
    // week number, today's lessons and the count of swaps, none of which is held in the snapshot.
    reload();
}

void TimetableViewController::reload()
{
    snapshot_ = CurrentTimetable::load();
    // The title keeps its arrow even without a snapshot, because tapping it still opens the board
    // menu, from which a board can be created.
    setTitle((snapshot_ ? snapshot_->board.displayTitle() : QStringLiteral("课程表")) + QStringLiteral(" ▾"));
    render();
}

// Empties the layout and fills it again from snapshot_, without reading the timetable itself.
// Without a snapshot the page is just a note that points to the settings.
void TimetableViewController::render()
{
    // Taking index 0 until nothing comes back empties the layout, as the remaining items move down
    // after each removal. Deleting an item frees the layout's entry and not its widget, so widgets
    // need their own handling; a stretch has no widget and just loses its item.
    while (QLayoutItem* item = content_->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && widget != todayCard_ && widget != filterControl_) {
            // deleteLater waits for the event loop, so the old grid is hidden at once to keep it
            // from showing beside the new one. The delay also matters when a render is set off
            // from a click on one of the grid's own buttons, which must survive until its handler
            // returns.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // This has to happen before the early return below: both widgets stay children of the column
    // even when they are out of the layout, and would otherwise remain visible on the empty page.
    todayCard_->setVisible(snapshot_.has_value());
    filterControl_->setVisible(snapshot_.has_value());
    if (!snapshot_) {
        content_->addWidget(centredNote(QStringLiteral("还没有课程表。点右上角「设置」开始配置。"), 16,
                                        QStringLiteral("timetableEmptyLabel")));
        content_->addStretch(1);
        return;
    }
    refreshToday(*snapshot_);
    content_->addWidget(todayCard_);
    content_->addWidget(filterControl_);
    QPointer<TimetableViewController> self(this);
    TimetableGrid::Taps taps;
    taps.period = [self](TimetablePeriodButton* button) {
        if (self) {
            self->periodTap(button);
        }
    };
    taps.slot = [self](TimetableSlotButton* button) {
        if (self) {
            self->slotTap(button);
        }
    };
    content_->addWidget(TimetableGrid::makeGrid(*snapshot_, weekFilter_, taps));
    content_->addWidget(centredNote(hintText, 13, QStringLiteral("timetableHint")));
    content_->addStretch(1);
}

// An index outside the filter list leaves weekFilter_ as it was and merely redraws the page.
void TimetableViewController::filterChanged(int index)
{
    if (index >= 0 && index < TimetableWeekFilters::all.size()) {
        weekFilter_ = TimetableWeekFilters::all[index];
        filterControl_->setSelectedIndex(index);
    }
    render();
}

void TimetableViewController::refreshToday(const TimetableSnapshot& snapshot)
{
    const TimetableSettings& settings = snapshot.settings;
    // The card follows the real date and takes no notice of weekFilter_, so choosing 双周 changes
    // the grid but not the lessons listed for today.
    const int week = settings.resolvedWeekNumber(Clock::today());
    // Parity comes from the week number itself: week 5 of 20 reads "本学期第 5 周（单周）· 共 20 周", and
    // week 6 is marked 双周.
    weekBanner_->setText(QStringLiteral("本学期第 %1 周（%2）· 共 %3 周")
                             .arg(week)
                             .arg(week % 2 ? QStringLiteral("单周") : QStringLiteral("双周"))
                             .arg(settings.termLength()));
    const std::optional<TimetableWeekday> today = TimetableWeekday::today();
    // A day past the board's weekday count is treated as the weekend. With a count of 5, a
    // rawValue of 6 gets the weekend text; with a count of 6 the same day lists its lessons.
    if (!today || today->rawValue() > settings.weekdayCount) {
        todayLabel_->setText(QStringLiteral("今天是周末，没有排课。"));
    } else {
        QStringList lines;
        for (const auto& [period, lesson] : snapshot.lessons(*today, week)) {
            lines.append(todayLine(period, lesson));
        }
        todayLabel_->setText(lines.isEmpty()
                                 ? today->label() + QStringLiteral("本周还没有排课，点下面格子添加。")
                                 : lines.join(QChar(u'\n')));
    }
    refreshSwapLink();
}

// Counts the swaps that fall on today and words the link to match. A swap list that cannot be read
// counts as empty: the link stays usable with its general text, and the user does not get an alert
// on each render.
void TimetableViewController::refreshSwapLink()
{
    const QString today = StudentDateFormat::day(Clock::today());
    QList<SwapChange> changes;
    try {
        changes = SwapStore::shared().list();
    } catch (const KivoraError&) {
        changes.clear();
    }
    const auto count = std::count_if(changes.begin(), changes.end(),
                                     [&today](const SwapChange& c) { return c.fallsOn(today); });
    swapLink_->setText(count > 0 ? QStringLiteral("今天有 %1 条调课，去调课助手复制通知 →").arg(count)
                                 : QStringLiteral("临时调课、代课请用「调课助手」 →"));
}

// Takes over the new screen in either case: it goes to the navigation controller, or is deleted
// when there is none. Callers can therefore pass a fresh object and must not use it afterwards.
void TimetableViewController::push(ViewController* screen)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(screen);
    } else {
        delete screen;
    }
}

void TimetableViewController::openSettings()
{
    push(new TimetableSettingsViewController);
}

void TimetableViewController::sheetTap()
{
    // The anchor is found by the object name given to the bar button in the constructor, so the
    // two strings must stay equal. Without a navigation controller the menu gets a null anchor.
    NavigationController* navigation = navigationController();
    QWidget* anchor =
        navigation ? navigation->navigationBar()->findChild<QWidget*>(QStringLiteral("timetableSheetButton"))
                   : nullptr;
    QPointer<TimetableViewController> self(this);
    // The current filter goes along to the menu, and the callback reloads the page from the store
    // instead of patching the held snapshot.
    TimetableSheetMenu::present(this, anchor, weekFilter_, [self] {
        if (self) {
            self->reload();
        }
    });
}

void TimetableViewController::openSwapAssist()
{
    push(new SwapAssistListViewController);
}

void TimetableViewController::periodTap(TimetablePeriodButton* button)
{
    if (button && button->period) {
        push(new TimetablePeriodEditViewController(*button->period, button->period->title));
    }
}

// The way into the lesson editor for all slot taps. No lesson means a new one is being added;
// preferredRule is set just when the new lesson joins a slot that already holds several.
void TimetableViewController::pushLessonEditor(TimetableWeekday weekday, const TimetablePeriod& period,
                                               const std::optional<TimetableLesson>& lesson,
                                               const std::optional<TimetableWeekRule>& preferredRule)
{
    push(new TimetableLessonEditViewController(weekday, period, lesson, preferredRule));
}

// A slot with no lesson or one opens the editor directly, the former for a new lesson. With two or
// more the user has to choose: a slot holding an odd-week and an even-week lesson offers those
// two, an entry to add another, and cancel.
void TimetableViewController::slotTap(TimetableSlotButton* button)
{
    if (!button || !button->period) {
        return;
    }
    // The values are copied out of the button because a render while the menu is open discards the
    // grid and its buttons. The actions below capture these copies and never touch the button.
    const TimetableWeekday weekday = button->weekday;
    const TimetablePeriod period = *button->period;
    const QList<TimetableLesson> lessons = button->lessons;
    if (lessons.size() < 2) {
        pushLessonEditor(weekday, period, lessons.isEmpty() ? std::nullopt : std::optional(lessons.first()),
                         std::nullopt);
        return;
    }
    QPointer<TimetableViewController> self(this);
    QList<DesktopAction> actions;
    for (const TimetableLesson& lesson : lessons) {
        const QString badge = lesson.weekBadge();
        // A lesson without a week badge is labelled 每周, so an entry reads "数学（每周）" beside, say,
        // "语文（双周）". This tells apart lessons that share a slot and a subject.
        actions.append({SubjectCatalog::title(lesson.subject.code()) + QStringLiteral("（") +
                            (badge.isEmpty() ? QStringLiteral("每周") : badge) + QStringLiteral("）"),
                        false, [self, weekday, period, lesson] {
                            if (self) {
                                self->pushLessonEditor(weekday, period, lesson, std::nullopt);
                            }
                        }});
    }
    // A further lesson in a shared slot starts from the odd-week rule, whereas one added to an
    // empty slot gets no preferred rule.
    actions.append({QStringLiteral("再加一门（其他周次）"), false, [self, weekday, period] {
                        if (self) {
                            self->pushLessonEditor(weekday, period, std::nullopt, TimetableWeekRule::Odd);
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(button, weekday.label() + QStringLiteral(" ") + period.title,
                                  QStringLiteral("选择要编辑的课程，或再加一条周次"), actions);
}

// Reads the boards anew at each tap, then offers switching, creating and, for the current board,
// renaming or deleting. If the list cannot be read, an alert takes the place of the menu.
void TimetableViewController::boardTitleTap()
{
    QList<TimetableBoard> boards;
    try {
        boards = TimetableStore::shared().listBoards();
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法加载课表"), error.userMessage());
        return;
    }
    QPointer<TimetableViewController> self(this);
    QList<DesktopAction> actions;
    for (const TimetableBoard& board : boards) {
        // The action keeps the id by value, as the loop's board is a reference into a local list
        // that may be gone when an entry is chosen.
        const QString id = board.localId;
        actions.append({board.displayTitle() + (board.isCurrent ? QStringLiteral(" ✓") : QString()),
                        board.isCurrent, [self, id] {
                            if (self) {
                                runOrAlert(self, QStringLiteral("无法切换"),
                                           [&] { TimetableStore::shared().switchBoard(id); });
                            }
                        }});
    }
    actions.append({QStringLiteral("新建课表…"), false, [self] {
                        if (self) {
                            self->promptCreateBoard();
                        }
                    }});
    // Renaming and deleting apply to the current board alone, so another board must be switched to
    // first. If none is marked current, both entries are left out.
    const auto current = std::find_if(boards.begin(), boards.end(),
                                      [](const TimetableBoard& board) { return board.isCurrent; });
    if (current != boards.end()) {
        const TimetableBoard board = *current;
        actions.append(
            {QStringLiteral("重命名「") + board.displayTitle() + QStringLiteral("」"), false, [self, board] {
                 if (self) {
                     self->promptRenameBoard(board);
                 }
             }});
        // Boards of other kinds can be renamed here, but this menu offers no way to delete them.
        if (board.kind == TimetableBoardKind::Custom) {
            actions.append({QStringLiteral("删除「") + board.displayTitle() + QStringLiteral("」"), false,
                            [self, board] {
                                if (self) {
                                    self->confirmDeleteBoard(board);
                                }
                            }});
        }
    }
    actions.append({QStringLiteral("取消"), false, {}});
    NavigationController* navigation = navigationController();
    // Without a navigation controller there is no title view, so the menu is anchored to the page
    // itself.
    DesktopChoice::presentActions(navigation ? navigation->titleView() : this, QStringLiteral("切换课表"),
                                  QStringLiteral("班级课表、个人课表，以及自定义课表可随意切换。"), actions);
}

void TimetableViewController::promptCreateBoard()
{
    QPointer<TimetableViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("新建课表"), QStringLiteral("自定义课表会带默认节次，课程需另行添加。"),
        QStringLiteral("课表名称"),
        [self](QWidget* prompt, const QString& title) {
            // If the page is gone, the callback returns true without creating anything; otherwise
            // the outcome of runOrAlert is passed back to the prompt. The alert is given the
            // prompt as its parent, so a failure appears over the text being typed.
            return !self || runOrAlert(prompt, QStringLiteral("无法创建"),
                                       [&] { TimetableStore::shared().createCustomBoard(title); });
        },
        QStringLiteral("创建"));
}

void TimetableViewController::promptRenameBoard(const TimetableBoard& board)
{
    QPointer<TimetableViewController> self(this);
    // The id is copied because board is a reference that need not outlive this call, while the
    // callback runs when the user confirms the new name.
    const QString id = board.localId;
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("重命名课表"), QString(), QString(),
        [self, id](QWidget* prompt, const QString& title) {
            return !self || runOrAlert(prompt, QStringLiteral("无法重命名"),
                                       [&] { TimetableStore::shared().renameBoard(id, title); });
        },
        QStringLiteral("保存"), board.displayTitle());
}

// Asks first and deletes from the callback, since removing a board takes its periods and lessons
// with it. The id is captured by value for the same reason as in promptRenameBoard.
void TimetableViewController::confirmDeleteBoard(const TimetableBoard& board)
{
    QPointer<TimetableViewController> self(this);
    const QString id = board.localId;
    SimpleAlert::confirmDestructive(this, QStringLiteral("删除课表"),
                                    QStringLiteral("将删除「") + board.displayTitle() +
                                        QStringLiteral("」及其全部节次与课程，且不可恢复。"),
                                    [self, id] {
                                        // When the page has gone in the meantime, nothing is
                                        // deleted, even though the user confirmed.
                                        if (!self) {
                                            return;
                                        }
                                        try {
                                            TimetableStore::shared().deleteBoard(id);
                                        } catch (const KivoraError& error) {
                                            // By now the confirmation has been answered, so a
                                            // failure is reported on the page, and the board menu
                                            // has to be opened again for another try.
                                            self->presentSimpleAlert(QStringLiteral("无法删除"),
                                                                     error.userMessage());
                                        }
                                    });
}
