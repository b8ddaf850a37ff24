/*
 * Runs the daily attendance screen, where a day, a filter, a search text and a chosen kind act on
 * either a list or a seat board. reload() reads students, marks, kinds and the seating chart from
 * the stores into members, and the chips, header, rows and board are drawn from those members.
 * Marks travel the other way: apply(), restoreNormal() and the note prompt write to the store
 * first and call reload() only after a success. The filters and the brush live in memory and
 * outlast a reload, though a brush whose kind is gone is replaced.
 */
#include "attendance/AttendanceViewController.h"

#include "attendance/AttendanceKindSettingsViewController.h"
#include "attendance/AttendanceRollRows.h"
#include "attendance/AttendanceStatsViewController.h"
#include "attendance/DayStepBar.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingStore.h"
#include "storage/AttendanceKindDef.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentIndex.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"
#include "ui_kit/StudentChipsCell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString normalChipId = QStringLiteral("normal");
// The board's source file defines the same value again for the tiles of unmarked students, so
// change the two together to keep chip and tiles alike.
constexpr quint32 kNormalColor = 0x16A34A;

// The radius of 16 is half the chip height of 32, which gives fully round ends.
ChipRowStyle kindBarStyle()
{
    return {.look = ChipRowStyle::Look::Filled,
            .fontWeight = QFont::DemiBold,
            .chipHeight = 32,
            .cornerRadius = 16};
}

QScrollArea* verticalScroller(const QString& objectName, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only holds the board: Tab goes on to its tiles, which show the ring and
    // bring themselves into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

} // namespace

// Any stored text other than "list" selects the board, so an unknown value still gives a usable
// layout.
AttendanceViewController::LayoutMode AttendanceViewController::storedLayout()
{
    return UserDefaults::standard().string(QString::fromLatin1(layoutKey)) == QStringLiteral("list")
               ? LayoutMode::list
               : LayoutMode::board;
}

AttendanceViewController::AttendanceViewController(QWidget* parent)
    : ViewController(QStringLiteral("attendanceRollCall"), QStringLiteral("异常考勤"), parent)
    , kinds_(AttendanceKind::builtins())
    , chart_(SeatingChart::blank(QString(), SeatingPreset::all().first()))
    , layoutMode_(storedLayout())
{
    // "统计" stands outermost on the right.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("设置"), QStringLiteral("attendanceKindsButton"),
                                 [this] { openKinds(); }),
         BarButtonItem::withText(QStringLiteral("统计"), QStringLiteral("attendanceStatsButton"),
                                 [this] { openStats(); })});
    // The widgets must exist before the first reload, because reloadNow() takes the day from
    // dayBar_ and writes to the chips, labels, list and board without null checks.
    buildUI();
    reload();
    // A note, comment or 评语库 sentence shows nowhere on the roll call: the
    // whole class is read again only for a change that may touch it.
    StoreNotifications::observeRosterChanges(this, [this] { reload(); });
    NotificationCenter::shared().addObserver(StoreNotifications::seatingDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
}

void AttendanceViewController::buildUI()
{
    dayBar_ = new DayStepBar(QStringLiteral("attendance"), this);
    connect(dayBar_, &DayStepBar::dayChanged, this, [this] { reload(); });
    hintLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("attendanceHint"), this);
    hintLabel_->setWordWrap(true);
    filter_ = new SegmentedControl({QStringLiteral("全部学生"), QStringLiteral("仅异常")}, 0, this);
    filter_->setObjectName(QStringLiteral("attendanceFilter"));
    filter_->setFixedHeight(32);
    AppLayout::styleSegmented(filter_);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) { filterChanged(index); });
    kindBar_ = new ChipRow(kindBarStyle(), this);
    kindBar_->setObjectName(QStringLiteral("attendanceKindBar"));
    connect(kindBar_, &ChipRow::chipClicked, this, [this](int index) { brushTap(index); });
    searchBar_ =
        SearchField::make(QStringLiteral("attendanceSearch"), QStringLiteral("搜索姓名 / 学号"), this);
    connect(searchBar_, &QLineEdit::textChanged, this, [this](const QString& text) { searchChanged(text); });

    tableView_ = makeList();
    SearchField::handEnterTo(searchBar_, tableView_->view());

    boardScroll_ = verticalScroller(QStringLiteral("attendanceBoard"), this);
    auto* boardContent = new QWidget(boardScroll_);
    AppTheme::followBackground(boardContent, AppTheme::Colors::background());
    auto* boardColumn = new QVBoxLayout(boardContent);
    boardColumn->setContentsMargins(16, 4, 16, 20);
    boardColumn->setSpacing(10);
    // buildBoard() fetches its column through content->layout(), so the layout must already be
    // installed on boardContent. The stretch added afterwards keeps a short board at the top.
    buildBoard(boardContent);
    boardColumn->addStretch(1);
    boardScroll_->setWidget(boardContent);

    emptyLabel_ = FormStyle::emptyState(QString(), QStringLiteral("attendanceEmpty"), this);
    emptyLabel_->hide();

    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(16, 12, 16, 0);
    controls->setSpacing(10);
    controls->addWidget(dayBar_);
    controls->addWidget(hintLabel_);
    controls->addWidget(filter_);
    auto* search = new QHBoxLayout;
    search->setContentsMargins(16, 0, 16, 0);
    search->addWidget(searchBar_);
    // List, board and empty note share one grid cell and lie over each other, so visibility alone
    // decides what is seen. The note can stand over a list without rows.
    auto* content = new QGridLayout;
    content->addWidget(tableView_, 0, 0);
    content->addWidget(boardScroll_, 0, 0);
    content->addWidget(emptyLabel_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addSpacing(8);
    layout->addWidget(kindBar_);
    layout->addSpacing(4);
    layout->addLayout(search);
    layout->addSpacing(4);
    layout->addLayout(content, 1);
    // Runs last because it touches both views. In the list layout rowsStale_ is still true here,
    // so it also sets up the rows, with no students until the first reload.
    applyLayoutVisibility();
}

QDate AttendanceViewController::selectedDate() const
{
    return dayBar_->day();
}

// Day changes, store notifications and finished writes all come through here, and reloads_ decides
// when reloadNow() runs. Call this rather than reloadNow(), so that new callers stay under the
// same control.
void AttendanceViewController::reload()
{
    reloads_.run([this] { reloadNow(); });
}

void AttendanceViewController::reloadNow()
{
    StudentStore& store = StudentStore::shared();
    try {
        // visibleStudents() keeps this order, so it is also the order of the list and of the
        // automatic grid.
        students_ = sortedByStudentNo(store.list());
        abnormal_ = store.attendanceMap(dayText());
        kinds_.clear();
        for (const AttendanceKindDef& def : store.listAttendanceKinds()) {
            kinds_.append(AttendanceKind{def.code});
        }
        chart_ = SeatingStore::shared().current();
    } catch (const KivoraError&) {
        // A failed read may have replaced only some of the members. All four are reset together,
        // so new students are not combined with old marks; the screen falls back to the
        // empty-class note and the built-in kinds.
        students_.clear();
        abnormal_.clear();
        kinds_ = AttendanceKind::builtins();
        chart_ = SeatingChart::blank(QString(), SeatingPreset::all().first());
    }
    studentMap_ = StudentIndex::byId(students_);
    names_ = StudentShownName(students_);
    // The brushed kind may have left the list of kinds. The first remaining kind then takes over,
    // or no brush at all if there is none; a brush that was already unset stays unset.
    if (brush_ && !kinds_.contains(*brush_)) {
        brush_ = kinds_.isEmpty() ? std::nullopt : std::optional(kinds_.first());
    }
    rebuildKindChips();
    refreshHeader();
    // Must come before applyLayoutVisibility(), which refills the rows at once if the list shows
    // and otherwise leaves the flag up until it does.
    rowsStale_ = true;
    renderBoard();
    applyLayoutVisibility();
    updateEmpty();
}

// The stored layout may have changed while another screen was in front, so it is read again.
// Students and marks are not; rows left stale under the board are listed now if the layout has
// turned to the list.
void AttendanceViewController::viewWillAppear()
{
    layoutMode_ = storedLayout();
    applyLayoutVisibility();
    refreshHeader();
    updateEmpty();
}

// The same text selects the marks to read and dates the marks to write, so a new mark is found
// again by the next reload.
QString AttendanceViewController::dayText() const
{
    return StudentDateFormat::day(selectedDate());
}

void AttendanceViewController::applyLayoutVisibility()
{
    if (layoutMode_ == LayoutMode::list && rowsStale_) {
        applyListFilter();
    }
    tableView_->setVisible(layoutMode_ == LayoutMode::list);
    // Without students the board would show only 讲台 and 后排 under the note.
    boardScroll_->setVisible(layoutMode_ == LayoutMode::board && !students_.isEmpty());
}

void AttendanceViewController::refreshHeader()
{
    const QString tail = layoutMode_ == LayoutMode::board
                             ? QStringLiteral(" 人。先点下方颜色，再点座位即可标记；再点一次同色可恢复正常。")
                             : QStringLiteral(" 人。未点名视为正常到校，不写入学生档案。");
    hintLabel_->setText(QStringLiteral("当日异常 ") + QString::number(abnormal_.size()) + tail);
}

void AttendanceViewController::rebuildKindChips()
{
    const quint32 normal = kNormalColor;
    QList<ChipItem> chips{{QStringLiteral("正常"), normalChipId, AdaptiveColor{normal, normal}, true}};
    for (const AttendanceKind& kind : std::as_const(kinds_)) {
        chips.append({kind.displayTitle(), kind.rawValue, AppTheme::attendanceTint(kind), true});
    }
    // The keys record each chip's id, title and light colour. If they match the last ones, only
    // the selection moves and the existing chips stay; otherwise the bar gets new items.
    QStringList keys;
    for (const ChipItem& chip : std::as_const(chips)) {
        keys.append(chip.id + QLatin1Char('|') + chip.title + QLatin1Char('|') +
                    QString::number(chip.color->light));
    }
    // Chip 0 is "正常", so kinds sit one place later: a brush at index 2 of kinds_ selects chip 3,
    // and no brush selects chip 0.
    const int selected = brush_ ? int(kinds_.indexOf(*brush_)) + 1 : 0;
    if (keys != kindChipKeys_) {
        kindChipKeys_ = keys;
        kindBar_->setItems(chips, selected);
    } else {
        kindBar_->setSelectedIndex(selected);
    }
}

void AttendanceViewController::brushTap(int index)
{
    // Undoes the shift made in rebuildKindChips(): with three kinds, chip 3 picks index 2 of
    // kinds_, while chip 0 or an index outside the bar clears the brush. Without a brush, tapping
    // a tile restores that student to normal.
    brush_ = index <= 0 || index > kinds_.size() ? std::nullopt : std::optional(kinds_.at(index - 1));
    rebuildKindChips();
}

// An empty class gets its note in both layouts. The other notes are for the list only, because the
// board keeps seated students in place and dims those the filters reject.
void AttendanceViewController::updateEmpty()
{
    QString text;
    if (students_.isEmpty()) {
        text = QStringLiteral("还没有学生档案\n请先在「学生管理」添加学生");
    } else if (layoutMode_ == LayoutMode::list && visibleStudents().isEmpty()) {
        text = onlyAbnormal_ ? QStringLiteral("这一天没有异常考勤") : QStringLiteral("没有匹配的学生");
    }
    emptyLabel_->setText(text);
    emptyLabel_->setVisible(!text.isEmpty());
}

void AttendanceViewController::filterChanged(int index)
{
    onlyAbnormal_ = index == 1;
    applyListFilter();
    renderBoard();
    updateEmpty();
}

void AttendanceViewController::searchChanged(const QString& text)
{
    // Trimmed, so a text of spaces alone counts as no search and matches the whole class.
    keyword_ = text.trimmed();
    applyListFilter();
    renderBoard();
    updateEmpty();
}

bool AttendanceViewController::matchesKeyword(const StudentListItem& student) const
{
    return keyword_.isEmpty() || student.name.contains(keyword_, Qt::CaseInsensitive) ||
           student.studentNo.contains(keyword_, Qt::CaseInsensitive);
}

bool AttendanceViewController::passes(const StudentListItem& student) const
{
    return (!onlyAbnormal_ || abnormal_.contains(student.localId)) && matchesKeyword(student);
}

QList<StudentListItem> AttendanceViewController::visibleStudents() const
{
    QList<StudentListItem> visible;
    for (const StudentListItem& student : students_) {
        if (passes(student)) {
            visible.append(student);
        }
    }
    return visible;
}

void AttendanceViewController::applyListFilter()
{
    // The rows are listed again only while the list shows.
    rowsStale_ = layoutMode_ != LayoutMode::list;
    if (!rowsStale_) {
        tableView_->keepCurrentRow([this] { rows_->reset(visibleStudents(), abnormal_, kinds_); });
    }
}

RecordListView* AttendanceViewController::makeList()
{
    rows_ = new AttendanceRollRows(this);
    // A chip marks its student whatever the brush; the list holds no widget
    // per student, so a large class marks as fast as a small one.
    auto* cell = new StudentChipsCell(
        *rows_, ChipRowStyle::studentMarks(),
        [this](int row, int chip) {
            // Both indexes are checked against the current rows and kinds, so a click on a row or
            // chip beyond them does nothing.
            if (row < rows_->records().size() && chip < rows_->kinds().size()) {
                apply(rows_->kinds().at(chip), rows_->record(row));
            }
        },
        nullptr);
    auto* list = new RecordListView(rows_, cell,
                                    {QStringLiteral("attendanceList"), QStringLiteral("attendanceListEmpty"),
                                     QStringLiteral("attendanceStudentActions")},
                                    this);
    list->open = [this](int row) { openStudent(rows_->record(row)); };
    list->actions = [this](int row) {
        // The actions hold a copy of the student, not the row number, because a reload before one
        // is chosen may reorder the rows and put someone else there.
        const StudentListItem student = rows_->record(row);
        return QList<RecordRowAction>{
            {QStringLiteral("恢复正常"), [this, student] { restoreNormal(student); }},
            {QStringLiteral("备注"), [this, student] { editNote(student); }}};
    };
    return list;
}

// With late as the brush, an unmarked student becomes late without a note, and a second tap clears
// the mark. Using another kind on a late student changes the kind and passes the old note along.
// The iterator into abnormal_ is finished with before reload() replaces the map.
void AttendanceViewController::apply(const AttendanceKind& kind, const StudentListItem& student)
{
    const auto mark = abnormal_.constFind(student.localId);
    try {
        if (mark != abnormal_.cend() && mark->kind == kind) {
            StudentStore::shared().restoreNormal(student.localId, dayText());
        } else {
            const std::optional<QString> note = mark == abnormal_.cend() ? std::nullopt : mark->note;
            StudentStore::shared().markAbnormal(student.localId, dayText(), kind, note);
        }
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法记录"), error.userMessage());
        return;
    }
    reload();
}

void AttendanceViewController::restoreNormal(const StudentListItem& student)
{
    try {
        StudentStore::shared().restoreNormal(student.localId, dayText());
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法恢复"), error.userMessage());
        return;
    }
    reload();
}

void AttendanceViewController::editNote(const StudentListItem& student)
{
    const auto mark = abnormal_.constFind(student.localId);
    if (mark == abnormal_.cend()) {
        presentSimpleAlert(QStringLiteral("提示"), QStringLiteral("请先标记异常类型，再填写备注"));
        return;
    }
    // Copied because a reload while the prompt is open would leave `mark` pointing into a replaced
    // map. The callback therefore holds only this id and a guarded pointer.
    const QString markId = mark->localId;
    QPointer<AttendanceViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("考勤备注"),
        names_.of(student) + QStringLiteral(" · ") + mark->kind.displayTitle(),
        QStringLiteral("选填，如请假原因"),
        [self, markId](QWidget* prompt, const QString& text) {
            // If the screen has been destroyed, nothing is written and the prompt is told it is
            // done. A refused write returns false instead, so the typed text is not lost.
            if (!self) {
                return true;
            }
            const bool saved = runOrAlert(prompt, QStringLiteral("无法保存"), [&] {
                // An emptied field is stored as no note rather than as an empty text.
                StudentStore::shared().updateAttendanceNote(markId, text.isEmpty() ? std::nullopt
                                                                                   : std::optional(text));
            });
            if (saved) {
                self->reload();
            }
            return saved;
        },
        QStringLiteral("保存"), mark->note.value_or(QString()));
}

void AttendanceViewController::openStudent(const StudentListItem& student)
{
    // The registry supplies the detail screen, so this class does not depend on its type. Without
    // a factory or a navigation controller the call does nothing.
    const auto& factory = ScreenRegistry::shared().studentDetail;
    if (factory && navigationController()) {
        navigationController()->push(factory(student.localId));
    }
}

void AttendanceViewController::openStats()
{
    if (navigationController()) {
        navigationController()->push(new AttendanceStatsViewController);
    }
}

void AttendanceViewController::openKinds()
{
    if (navigationController()) {
        navigationController()->push(new AttendanceKindSettingsViewController);
    }
}
