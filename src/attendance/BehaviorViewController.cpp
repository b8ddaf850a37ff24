/*
 * Runs the daily behaviour screen: it reads the students and one day's notes from the store,
 * narrows them by filter and search, and hands the result to the row model. Reads end in
 * refreshHeader() and fillRows(), while a change of filter or keyword only calls fillRows() on
 * what is already in memory. Adding a note does not touch the rows here; the store's notification
 * comes back through reloadPart() and causes the new read. The day itself lives in the day bar and
 * is asked for each time.
 */
#include "attendance/BehaviorViewController.h"

#include "attendance/BehaviorCompose.h"
#include "attendance/BehaviorRows.h"
#include "attendance/DayStepBar.h"
#include "attendance/StudentBehaviorListViewController.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SegmentedControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

BehaviorViewController::BehaviorViewController(QWidget* parent)
    : ViewController(QStringLiteral("behaviorScreen"), QStringLiteral("在校表现"), parent)
{
    // The widgets must exist before the first reload(), which reads the day from dayBar_ and
    // writes to hintLabel_ and the list.
    buildUI();
    reload();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap& info) { reloadPart(info); });
}

void BehaviorViewController::buildUI()
{
    dayBar_ = new DayStepBar(QStringLiteral("behavior"));
    // Another day changes the notes but not the students, so only the notes are read.
    connect(dayBar_, &DayStepBar::dayChanged, this, [this] { reloadNotes(); });

    hintLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("behaviorHint"));
    hintLabel_->setWordWrap(true);

    filter_ = new SegmentedControl({QStringLiteral("全部学生"), QStringLiteral("今日已记")}, 0);
    filter_->setObjectName(QStringLiteral("behaviorFilter"));
    AppLayout::styleSegmented(filter_);
    filter_->setFixedHeight(32);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        // Index 1 is the second segment, "今日已记"; the order of the titles above decides this.
        onlyRecorded_ = index == 1;
        fillRows();
    });

    searchField_ = SearchField::make(QStringLiteral("behaviorSearch"), QStringLiteral("搜索姓名 / 学号"));
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Trimming makes a search of nothing but spaces count as empty, which lets every student
        // through.
        keyword_ = text.trimmed();
        fillRows();
    });

    list_ = makeList();
    emptyLabel_ = FormStyle::emptyState(QString(), QStringLiteral("behaviorEmptyLabel"));
    emptyLabel_->hide();

    auto* listArea = new QWidget;
    EmptyNoteOverlay::lay(listArea, list_, emptyLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    for (QWidget* widget : QList<QWidget*>{dayBar_, hintLabel_, filter_, searchField_}) {
        AppLayout::addInset(layout, widget);
    }
    layout->addWidget(listArea, 1);
}

QDate BehaviorViewController::selectedDate() const
{
    return dayBar_->day();
}

// Reads students and notes together. If either read throws, both are cleared, so students are not
// shown beside notes from an earlier read.
void BehaviorViewController::reload()
{
    try {
        // In the students' number order.
        students_ = StudentStore::shared().list();
        todayNotes_ = StudentStore::shared().behaviorsByStudent(StudentDateFormat::day(selectedDate()));
    } catch (const std::exception&) {
        students_.clear();
        todayNotes_.clear();
    }
    // Built from the whole roster, not the filtered rows, and renewed with each full read so that
    // names_ matches students_.
    names_ = StudentShownName(students_);
    refreshHeader();
    fillRows();
}

void BehaviorViewController::reloadPart(const QVariantMap& change)
{
    // A change of notes is tested first, because it needs no new read of the roster.
    if (StoreNotifications::changedStudentDataPart(change) == StoreNotifications::behaviorNotesPart) {
        reloadNotes();
    } else if (StoreNotifications::rosterMayHaveChanged(change)) {
        reload();
    }
}

void BehaviorViewController::reloadNotes()
{
    try {
        todayNotes_ = StudentStore::shared().behaviorsByStudent(StudentDateFormat::day(selectedDate()));
    } catch (const std::exception&) {
        // On a failed read the old notes must go, or they would appear under the newly chosen day.
        todayNotes_.clear();
    }
    refreshHeader();
    fillRows();
}

// Counts over all of the day's notes, whatever the filter and search hide. Lists of 2, 0 and 3
// notes give 2 students and 5 notes.
void BehaviorViewController::refreshHeader()
{
    qsizetype people = 0;
    qsizetype notes = 0;
    for (const QList<BehaviorRecord>& list : std::as_const(todayNotes_)) {
        people += list.isEmpty() ? 0 : 1;
        notes += list.size();
    }
    hintLabel_->setText(QStringLiteral("今日已记 %1 人、%2 条。点类型写入档案，点姓名可看该生全部记录。").arg(people).arg(notes));
}

// Applies both conditions: the filter first, then the keyword, which may match either the name or
// the student number. A keyword of "03" finds the number "2103".
QList<StudentListItem> BehaviorViewController::visibleStudents() const
{
    QList<StudentListItem> visible;
    for (const StudentListItem& student : students_) {
        // value() gives an empty list for a student missing from the hash, so no entry and an
        // empty entry both count as not recorded.
        if (onlyRecorded_ && todayNotes_.value(student.localId).isEmpty()) {
            continue;
        }
        if (!keyword_.isEmpty() && !student.name.contains(keyword_, Qt::CaseInsensitive) &&
            !student.studentNo.contains(keyword_, Qt::CaseInsensitive)) {
            continue;
        }
        visible << student;
    }
    // In the students' number order already.
    return visible;
}

// Creates rows_ as well as the list, so it must run before anything calls fillRows() or
// updateEmpty().
RecordListView* BehaviorViewController::makeList()
{
    rows_ = new BehaviorRows(this);
    ChipRowStyle chips = ChipRowStyle::studentMarks();
    chips.equalWidths = true;
    // A chip asks for the note of its kind, filed under the day shown.
    auto* cell = new StudentChipsCell(*rows_, chips, [this](int row, int chip) {
        // The chip's position is turned back into a kind through allCases, the same order in which
        // BehaviorRows made its chips. An index past the end of the rows or kinds is ignored.
        const QList<BehaviorKind> kinds = allCases<BehaviorKind>();
        if (row >= rows_->records().size() || chip >= kinds.size()) {
            return;
        }
        // The store's notification repaints the student's row.
        const StudentListItem student = rows_->student(row);
        BehaviorCompose::add(this, names_.of(student), student.localId,
                             StudentDateFormat::day(selectedDate()), kinds.at(chip), nullptr);
    });
    auto* list = new RecordListView(rows_, cell,
                                    {QStringLiteral("behaviorList"), QStringLiteral("behaviorListEmpty"),
                                     QStringLiteral("behaviorStudentActions")});
    list->open = [this](int row) { openHistory(rows_->student(row)); };
    return list;
}

void BehaviorViewController::fillRows()
{
    // The refresh runs inside keepCurrentRow so that the list can hold on to its current row while
    // the rows change. updateEmpty() has to follow, since it looks at the new row count.
    list_->keepCurrentRow([this] { rows_->refresh(visibleStudents(), todayNotes_); });
    updateEmpty();
}

void BehaviorViewController::updateEmpty()
{
    QString text;
    // The order of the tests matters: an empty roster also leaves no rows, and would otherwise be
    // reported as a filter or search without results. An empty text means there are rows, and
    // hides the label.
    if (students_.isEmpty()) {
        text = QStringLiteral("还没有学生档案\n请先在「学生管理」添加学生");
    } else if (rows_->rowCount() > 0) {
        text.clear();
    } else if (onlyRecorded_) {
        text = QStringLiteral("这一天还没有表现记录");
    } else {
        text = QStringLiteral("没有匹配的学生");
    }
    emptyLabel_->setText(text);
    emptyLabel_->setVisible(!text.isEmpty());
}

void BehaviorViewController::openHistory(const StudentListItem& student)
{
    // Without a navigation controller the click does nothing. The history gets the student's id to
    // read by and the shown name for its title.
    if (NavigationController* nav = navigationController()) {
        nav->push(new StudentBehaviorListViewController(student.localId, names_.of(student)));
    }
}
