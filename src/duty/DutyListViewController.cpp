/*
 * Builds the day's duty screen from DutyStore and carries out what is picked from its menus.
 * reload() reads the settings, the rosters and the group count, and render() rebuilds the rows
 * from what was read, so a change reaches the screen through the store and a reload, not by
 * editing rows. Two store notifications and each appearance of the screen trigger that reload.
 * Menus, prompts and the file picker answer later, so the callbacks given to them hold a QPointer
 * and do nothing once the screen is gone. An import goes from warning to file choice, preview, a
 * second question if the preview calls for one, and the write.
 */
#include "duty/DutyListViewController.h"

#include "duty/DutyExcelService.h"
#include "duty/DutyExport.h"
#include "duty/DutyGroupEditViewController.h"
#include "duty/DutyGroupedList.h"
#include "duty/DutyGroupsViewController.h"
#include "duty/DutyRolesViewController.h"
#include "duty/DutyRosterCell.h"
#include "duty/DutySplitPrompt.h"
#include "duty/DutyStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/PinnedClass.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"
#include "ui_kit/SimpleAlert.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// These numbers are handed to addRow and come back through rowActivated, which uses them to choose
// the list that the row number indexes.
enum Section { HeaderSection = 0, TodaySection = 1, OthersSection = 2 };

const QString noValidRows = QStringLiteral("没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。");

// Index 5 and above counts as the weekend, which leaves 0 to 4 for the working days.
bool isWeekend(const QDate& day)
{
    return DutyStore::weekdayIndex(day) >= 5;
}

// Runs `action`; a failure is shown under `title`. True when it succeeded.
template <typename Action> bool attempt(ViewController* screen, const QString& title, Action action)
{
    // The action runs here and now, so callers let it fill a local by reference and read that
    // local once this returns true. An exception other than KivoraError is not caught and passes
    // on to the caller.
    try {
        action();
        return true;
    } catch (const KivoraError& error) {
        screen->presentSimpleAlert(title, error.userMessage());
    }
    return false;
}

} // namespace

// Blank settings hold the place until the first reload. That reload has to come last, because
// render() uses the table and the empty note created above it.
DutyListViewController::DutyListViewController(QWidget* parent)
    : ViewController(QStringLiteral("dutyList"), QStringLiteral("值日安排"), parent)
    , settings_(DutySettings::blank(QString()))
{
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("管理"), QStringLiteral("dutyManageButton"), [this] { manageTap(); })});
    tableView_ = new DutyGroupedList(this);
    tableView_->setObjectName(QStringLiteral("dutyTable"));
    connect(tableView_, &DutyGroupedList::rowActivated, this, [this](int section, int row) { rowActivated(section, row); });
    emptyLabel_ = FormStyle::emptyState(QStringLiteral("还没有值日小组。\n可点右上角「管理」一键均分（推荐 5～6 组），或手动建组。\n"
                                                       "默认按「整组轮班」：今天一组、明天下一组。"),
                                        QStringLiteral("dutyEmpty"), this);
    EmptyNoteOverlay::lay(this, tableView_, emptyLabel_);
    // Student changes matter as well as duty changes, since the roster rows show student names.
    for (const QString& name : {StoreNotifications::dutyDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    reload();
}

// Reads again on return from a pushed screen. It also picks up a new date, as Clock::today() is
// asked on each reload and not kept.
void DutyListViewController::viewWillAppear()
{
    reload();
}

// Each store call has its own try block, so a failure in one leaves the others to load. Failed
// rosters are emptied instead of kept, so that an earlier day's duty is not shown as today's.
void DutyListViewController::reload()
{
    DutyStore& store = DutyStore::shared();
    // When this read fails, the settings from the last successful one stay in force, so the mode
    // shown does not jump back to blank.
    try {
        settings_ = store.settings();
    } catch (const KivoraError&) {
    }
    try {
        rosters_ = store.rosters(Clock::today());
    } catch (const KivoraError&) {
        rosters_.clear();
    }
    try {
        otherRosters_ = store.offDutyRosters(Clock::today());
    } catch (const KivoraError&) {
        otherRosters_.clear();
    }
    // The note depends on the number of groups, not on today's rosters: a day with nobody on duty
    // but 6 existing groups gets the placeholder row without the note. If the count cannot be
    // read, it stays 0 and the note shows.
    qsizetype groups = 0;
    try {
        groups = store.listGroups().size();
    } catch (const KivoraError&) {
    }
    emptyLabel_->setVisible(groups == 0);
    render();
}

// Throws all rows away and builds them again, so no pointer to a row widget may be kept across a
// call.
void DutyListViewController::render()
{
    // The position has to be read before clearAll() removes the rows it refers to; it is put back
    // after the new rows are in.
    const int scrolled = tableView_->verticalScrollBar() ? tableView_->verticalScrollBar()->value() : 0;
    tableView_->clearAll();
    tableView_->addHeader(QStringLiteral("今日安排"));
    tableView_->addRow(makeHeaderRow(), HeaderSection, 0);
    tableView_->addHeader(settings_.scheduleMode == DutyScheduleMode::WithinGroup ? QStringLiteral("各组值日")
                                                                                   : QStringLiteral("今日值日"));
    // The placeholder takes row 0 of the today section while rosters_ is empty, so activating it
    // fails the bounds check in rowActivated and opens nothing.
    if (rosters_.isEmpty()) {
        tableView_->addRow(makePlaceholderRow(), TodaySection, 0);
    }
    // The row number is the index into rosters_, which is how rowActivated finds the group again.
    for (qsizetype i = 0; i < rosters_.size(); ++i) {
        auto* cell = new DutyRosterCell;
        cell->bind(rosters_.at(i), false);
        tableView_->addRow(cell, TodaySection, int(i));
    }
    // Without off-duty groups the section is left out whole, header and footer included.
    if (!otherRosters_.isEmpty()) {
        tableView_->addHeader(QStringLiteral("其他小组"));
        for (qsizetype i = 0; i < otherRosters_.size(); ++i) {
            auto* cell = new DutyRosterCell;
            cell->bind(otherRosters_.at(i), true);
            tableView_->addRow(cell, OthersSection, int(i));
        }
        tableView_->addFooter(QStringLiteral("今日不当班，点进组可查看或改成员。"));
    }
    // Scrolling comes before the note is placed, because the note's position is taken from where
    // the last row lies in the viewport.
    tableView_->verticalScrollBar()->setValue(scrolled);
    placeEmptyNote();
}

// A new size can move the last row, for example when wrapped text takes more lines, so the note's
// margin is worked out again.
void DutyListViewController::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    placeEmptyNote();
}

// The note is centred in the room under the rows, never drawn over them, however
// short the window.
void DutyListViewController::placeEmptyNote()
{
    // Without items there is no last row to measure, and item(-1) would give a null pointer.
    const int count = tableView_->count();
    if (count == 0) {
        return;
    }
    // The rectangle is in viewport coordinates and is mapped to this screen's. With the last row
    // ending at y = 180, the top margin becomes 204, and the note is centred in what remains below
    // it. A last row scrolled far above the top would give a negative number, which is raised to
    // 0.
    const QRect last = tableView_->visualItemRect(tableView_->item(count - 1));
    const int below = tableView_->viewport()->mapTo(this, last.bottomLeft()).y() + 24;
    emptyLabel_->setContentsMargins(32, std::max(below, 0), 32, 0);
}

// The detail line begins with the mode's title and ends with a hint that depends on the mode.
// autoByDay affects the text in the two rotating modes but is ignored in Weekday mode.
QWidget* DutyListViewController::makeHeaderRow()
{
    const bool weekday = settings_.scheduleMode == DutyScheduleMode::Weekday;
    QString detail = DutyScheduleModes::title(settings_.scheduleMode) + QStringLiteral(" · ");
    if (weekday) {
        detail += QStringLiteral("点此项可改排班方式");
    } else {
        detail += settings_.autoByDay ? QStringLiteral("按日自动 · 点「轮换一次」立刻换一组")
                                      : QStringLiteral("手动 · 点「轮换一次」立刻换一组");
    }
    QPushButton* rotateButton = nullptr;
    // Weekday mode gets no button here; its shift by one is offered in the schedule sheet instead.
    // The pointer then stays null and is passed on to makeCell as it is.
    if (!weekday) {
        rotateButton = FormStyle::textButton(QStringLiteral("轮换一次"), 15, AppTheme::Colors::primary(),
                                             Qt::AlignCenter, QStringLiteral("dutyRotateButton"));
        connect(rotateButton, &QPushButton::clicked, this, [this] { headerRotate(); });
    }
    QWidget* cell =
        DutyGroupedList::makeCell(StudentDateFormat::displayDay(Clock::today()), detail, weekday, rotateButton);
    cell->setObjectName(QStringLiteral("dutyHeaderRow"));
    return cell;
}

// The weekend text needs both Weekday mode and a weekend date. On a Saturday in GroupRotate mode,
// an empty list therefore still gives the advice to create groups.
QWidget* DutyListViewController::makePlaceholderRow() const
{
    const bool weekend = settings_.scheduleMode == DutyScheduleMode::Weekday && isWeekend(Clock::today());
    QWidget* cell = weekend ? DutyGroupedList::makeCell(QStringLiteral("周末一般不排值日"),
                                                        QStringLiteral("周一到周五按组轮流；也可改成「整组轮班」"), false)
                            : DutyGroupedList::makeCell(QStringLiteral("今日暂无值日组"),
                                                        QStringLiteral("请先在「管理」里建组或一键均分"), false);
    cell->setObjectName(QStringLiteral("dutyPlaceholderRow"));
    return cell;
}

// The header row opens the schedule sheet in all modes; a roster row opens its group in the editor
// as an existing group.
void DutyListViewController::rowActivated(int section, int row)
{
    if (section == HeaderSection) {
        presentScheduleSheet();
        return;
    }
    // The bounds check turns away the placeholder row, which has no roster behind it.
    const QList<DutyGroupRoster>& list = section == TodaySection ? rosters_ : otherRosters_;
    if (row >= 0 && row < list.size() && navigationController()) {
        navigationController()->push(new DutyGroupEditViewController(list.at(row).group, false));
    }
}

// Finds the widget the menus are anchored to. The name searched for must stay equal to the one
// given to the bar button in the constructor.
QWidget* DutyListViewController::manageButton() const
{
    if (NavigationController* nav = navigationController()) {
        if (auto* button = nav->navigationBar()->findChild<QAbstractButton*>(QStringLiteral("dutyManageButton"))) {
            return button;
        }
    }
    // Outside a navigation controller, or if the button is not found, the screen itself is the
    // anchor. The cast is needed because this method is const while the menu takes a non-const
    // widget.
    return const_cast<DutyListViewController*>(this);
}

void DutyListViewController::manageTap()
{
    QPointer<DutyListViewController> self(this);
    // Wraps one of this class's methods as a menu action that checks the screen still exists
    // before calling it.
    auto run = [self](void (DutyListViewController::*operation)()) {
        return [self, operation] {
            if (self) {
                (self->*operation)();
            }
        };
    };
    // Takes a function that makes the screen, not a finished screen, so that nothing is created
    // for entries that are not chosen.
    auto push = [self](auto make) {
        return [self, make] {
            if (self && self->navigationController()) {
                self->navigationController()->push(make());
            }
        };
    };
    DesktopChoice::presentActions(
        manageButton(), QStringLiteral("值日管理"), QString(),
        {{QStringLiteral("管理小组"), false, push([] { return new DutyGroupsViewController; })},
         {QStringLiteral("设置分工"), false, push([] { return new DutyRolesViewController; })},
         {QStringLiteral("一键均分小组"), false, run(&DutyListViewController::autoSplitPrompt)},
         {QStringLiteral("下载名册模板"), false, run(&DutyListViewController::shareImportTemplate)},
         {QStringLiteral("导入名册 Excel"), false, run(&DutyListViewController::openRosterImporter)},
         {QStringLiteral("导出…"), false, run(&DutyListViewController::exportTap)}});
}

// The split itself is left to DutySplitPrompt; the callback passed to it only reloads this list.
void DutyListViewController::autoSplitPrompt()
{
    QPointer<DutyListViewController> self(this);
    DutySplitPrompt::present(this, QStringLiteral("一键均分小组"),
                             QStringLiteral("填「每组人数」则按人数分组（1～30 人）；不填则按组数均分（2～12 组）。"
                                            "按学号顺序入组，会覆盖现有小组。"),
                             QStringLiteral("组数，例如 6"), 6, SimpleAlert::PromptAcceptStyle::Default, [self] {
                                 if (self) {
                                     self->reload();
                                 }
                             });
}

// The path is shared only if the template was made; otherwise the alert from attempt() is all that
// happens.
void DutyListViewController::shareImportTemplate()
{
    QString path;
    if (attempt(this, QStringLiteral("无法生成模板"), [&] { path = DutyExcelService::templateFile(); })) {
        share({path});
    }
}

// The warning about overwriting comes before the file picker, so declining it ends the import
// before a file is chosen.
void DutyListViewController::openRosterImporter()
{
    QPointer<DutyListViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("导入名册 Excel"),
        QStringLiteral("将按表格中的「小组」重建全部值日小组，并覆盖现有分组。请先在学生管理中建好学生，学号或姓名需能对应上。"),
        [self] {
            if (!self) {
                return;
            }
            FilePicker::pickOne(self, FilePicker::Kind::Spreadsheets, [self](FilePicker::Handle file) {
                // An empty handle means there is no file to read, and the import ends there with
                // the groups unchanged.
                if (self && file) {
                    self->importPicked(file);
                }
            });
        },
        QStringLiteral("选择文件"));
}

// Previews the file without writing, then either imports at once or asks first. The callbacks
// share ownership of the picked file, which keeps it alive from the preview through to the import.
void DutyListViewController::importPicked(std::shared_ptr<PickedFile> file)
{
    // The class is fixed now: a class switch while the file is read cannot split it.
    const QString classId = ClassStore::shared().currentClassId();
    QPointer<DutyListViewController> self(this);
    SheetImportRun::readPicked(
        this, QStringLiteral("正在读取…"),
        [file, classId](const QString& sheet) {
            // The pin has to be a named local: a temporary would be destroyed at the end of its
            // own statement, before the preview reads the class's data.
            const PinnedClass pin(classId);
            return DutyExcelService::previewFile(file->path(), sheet);
        },
        [self, file, classId](const DutyImportPreview& preview) {
            if (!self) {
                return;
            }
            // The import gets the name of the sheet that was previewed, so the counts confirmed
            // and the rows written come from the same sheet.
            const QString sheet = preview.sheet.sheetName;
            // With one sheet and no guessed names the import starts at once, as the warning was
            // already accepted. A single guessed row, or a sheet read among several, brings up the
            // second question with the group and member counts.
            if (!preview.asksFirst()) {
                self->runImport(file, classId, sheet);
                return;
            }
            SheetImportRun::confirm(self, QStringLiteral("dutyImportConfirm"), preview.sheet,
                                    QStringLiteral("读到 %1 个小组、%2 名成员，将覆盖现有分组。")
                                        .arg(preview.groups)
                                        .arg(preview.members),
                                    preview.guesses, [self, file, classId, sheet] {
                                        if (self) {
                                            self->runImport(file, classId, sheet);
                                        }
                                    });
        });
}

// Pins the class again, because the pin taken for the preview ended with it and the class may have
// been switched during the confirmation.
void DutyListViewController::runImport(const std::shared_ptr<PickedFile>& file, const QString& classId,
                                       const QString& sheet)
{
    SheetImportRun::run(
        this,
        [file, classId, sheet] {
            const PinnedClass pin(classId);
            return DutyExcelService::importFile(file->path(), sheet);
        },
        [this] { reload(); },
        [](const DutyExcelImportResult& result) {
            // Both counts must be 0 for the no-valid-rows message; 2 groups with 0 members still
            // count as a result.
            return result.groupsWritten == 0 && result.membersWritten == 0;
        },
        noValidRows);
}

void DutyListViewController::exportTap()
{
    QPointer<DutyListViewController> self(this);
    // Turns an export function that returns image files into a menu action. The files are made
    // when the entry is chosen, and a failure shows an alert and skips the share sheet.
    auto images = [self](QStringList (*make)()) {
        return [self, make] {
            QStringList files;
            if (self && attempt(self, QStringLiteral("无法导出"), [&] { files = make(); })) {
                self->share(files);
            }
        };
    };
    DesktopChoice::presentActions(
        manageButton(), QStringLiteral("导出值日"), QStringLiteral("图片可发微信或存「图片」；名册为 Excel。"),
        {{QStringLiteral("今日值日图片"), false, images(&DutyExport::todayImageURLs)},
         {QStringLiteral("复制今日值日文字"), false,
          [self] {
              if (self) {
                  self->copyTodayText();
              }
          }},
         {QStringLiteral("本周安排图片"), false, images(&DutyExport::weekImageURLs)},
         {QStringLiteral("小组名册 Excel"), false, [self] {
              if (self) {
                  self->shareRosterExcel();
              }
          }}});
}

// The clipboard is touched only after the text has been produced, so a failed export leaves its
// earlier content in place.
void DutyListViewController::copyTodayText()
{
    QString text;
    if (attempt(this, QStringLiteral("无法复制"), [&] { text = DutyExport::textToday(); })) {
        QGuiApplication::clipboard()->setText(text);
        presentSimpleAlert(QStringLiteral("已复制"), QStringLiteral("今日值日文字已复制，可直接粘贴到微信。"));
    }
}

void DutyListViewController::shareRosterExcel()
{
    QString path;
    if (attempt(this, QStringLiteral("无法导出"), [&] { path = DutyExport::rosterExcelURL(); })) {
        share({path});
    }
}

void DutyListViewController::share(const QStringList& files)
{
    ShareSheet::present(this, files);
}

// The entries and their check marks reflect settings_ at the moment of opening. The modes come
// first, followed by the rotation entries that fit the current mode.
void DutyListViewController::presentScheduleSheet()
{
    QPointer<DutyListViewController> self(this);
    // The action receives the screen as an argument, so the lambdas below need not capture this
    // and cannot bypass the check.
    auto guarded = [self](std::function<void(DutyListViewController*)> action) {
        return [self, action] {
            if (self) {
                action(self);
            }
        };
    };
    QList<DesktopAction> actions;
    for (DutyScheduleMode mode : DutyScheduleModes::all) {
        const QString title = DutyScheduleModes::title(mode);
        actions.append({mode == settings_.scheduleMode ? QStringLiteral("✓ ") + title : title, false,
                        guarded([mode](DutyListViewController* screen) { screen->setMode(mode); })});
    }
    // Weekday mode has no choice between automatic and manual, just the shift of its starting
    // point, which uses the same rotate() as the other modes.
    if (settings_.scheduleMode == DutyScheduleMode::Weekday) {
        actions.append({QStringLiteral("轮换起点 +1（平移周对照）"), false,
                        guarded([](DutyListViewController* screen) { screen->rotate(); })});
    } else {
        const bool automatic = settings_.autoByDay;
        actions.append({automatic ? QStringLiteral("✓ 按日自动轮换") : QStringLiteral("按日自动轮换"), false,
                        guarded([](DutyListViewController* screen) { screen->setAutoByDay(true); })});
        actions.append({automatic ? QStringLiteral("仅手动轮换") : QStringLiteral("✓ 仅手动轮换"), false,
                        guarded([](DutyListViewController* screen) { screen->setAutoByDay(false); })});
        actions.append({QStringLiteral("轮换一次"), false,
                        guarded([](DutyListViewController* screen) { screen->rotate(); })});
    }
    // A header row scrolled out of view has an empty visible region and would be a poor anchor, so
    // the sheet is then attached to the whole screen.
    QWidget* header = tableView_->rowWidget(HeaderSection, 0);
    const bool headerShown = header && !header->visibleRegion().isEmpty();
    DesktopChoice::presentActions(headerShown ? header : static_cast<QWidget*>(this), QStringLiteral("排班方式"),
                                  QStringLiteral("学校最常见的是「整组轮班」。"), actions);
}

void DutyListViewController::setMode(DutyScheduleMode mode)
{
    if (attempt(this, QStringLiteral("无法保存"), [&] { DutyStore::shared().setScheduleMode(mode); })) {
        reload();
    }
}

void DutyListViewController::setAutoByDay(bool autoByDay)
{
    const bool saved = attempt(this, QStringLiteral("无法保存"), [&] {
        // saveSettings takes the whole record, so it is read afresh instead of copied from
        // settings_; the fields not changed here go back as the store holds them now.
        DutySettings current = DutyStore::shared().settings();
        current.autoByDay = autoByDay;
        // Switching the automatic rotation on moves the anchor to today; switching it off leaves
        // the anchor alone.
        if (autoByDay) {
            current.anchorDate = StudentDateFormat::day(Clock::today());
        }
        DutyStore::shared().saveSettings(current);
    });
    if (!saved) {
        reload();
    }
}

// Does not reload by itself: the new order appears when dutyDidChange reaches the observer set up
// in the constructor, or at the next reload for another reason.
void DutyListViewController::rotate()
{
    attempt(this, QStringLiteral("无法轮换"), [] { DutyStore::shared().rotateOnce(); });
}

void DutyListViewController::headerRotate()
{
    rotate();
}
