/*
 * Runs the roll call of one assignment: it joins the roster with the stored checks, shows the
 * result through the filter and the search, and starts scanning and list export. reload() reads
 * the students and then calls reloadChecks(), which reads assignment, checks and counts and ends
 * in applyFilter() and updateEmptyState(). Chip and note edits go to HomeworkStore and leave the
 * members here alone; the screen catches up when homeworkDidChange arrives. Callbacks of prompts
 * and choices hold the screen in a QPointer, as they may run after it is gone.
 */
#include "homework/HomeworkCheckViewController.h"

#include "homework/HomeworkCheckRows.h"
#include "homework/HomeworkRosterExportViewController.h"
#include "homework/HomeworkScanViewController.h"
#include "homework/HomeworkStore.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The names tie each bar button to its later lookup in barButton(), so both places must use the
// same constant.
const QString scanButtonName = QStringLiteral("homeworkScanButton");
const QString rosterButtonName = QStringLiteral("homeworkRosterButton");

// The values are the segment positions of filter_, since filterIndex_ stores the raw index;
// reordering the segments means renumbering these.
enum Filter { All = 0, Missing = 1, Concern = 2 };

} // namespace

HomeworkCheckViewController::HomeworkCheckViewController(const HomeworkAssignment& assignment, QWidget* parent)
    : ViewController(parent)
    , assignment_(assignment)
{
    setObjectName(QStringLiteral("homeworkCheck"));
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("扫码"), scanButtonName, [this] { scanTap(); }),
         BarButtonItem::withText(QStringLiteral("名单"), rosterButtonName, [this] { shareRoster(); })});

    statsLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("homeworkStats"), this);
    statsLabel_->setWordWrap(true);
    filter_ = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("未交"), QStringLiteral("需关注")}, 0, this);
    filter_->setObjectName(QStringLiteral("homeworkFilter"));
    filter_->setFixedHeight(32);
    AppLayout::styleFilterSegmented(filter_);
    // Choosing a segment reads the checks again, while typing a keyword below only filters what is
    // already held, so no store call is made per keystroke.
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        filterIndex_ = index;
        reloadChecks();
    });
    searchBar_ = SearchField::make(QStringLiteral("homeworkSearch"), QStringLiteral("搜索姓名 / 学号"), this);
    connect(searchBar_, &QLineEdit::textChanged, this, [this](const QString& text) {
        keyword_ = text.trimmed();
        applyFilter();
        updateEmptyState();
    });

    // The list has to exist before the next line, which takes its view as the target of Enter in
    // the search field.
    rows_ = makeList();
    SearchField::handEnterTo(searchBar_, rows_->view());

    emptyLabel_ = FormStyle::emptyState(QString(), QStringLiteral("homeworkStudentsEmpty"), this);
    emptyLabel_->hide();

    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(16, 10, 16, 0);
    controls->setSpacing(10);
    controls->addWidget(statsLabel_);
    controls->addWidget(filter_);
    controls->addWidget(searchBar_);
    // List and empty label share one grid cell, so the label lies over the list and the layout
    // does not move when it appears.
    auto* listArea = new QGridLayout;
    listArea->addWidget(rows_, 0, 0);
    listArea->addWidget(emptyLabel_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(controls);
    layout->addLayout(listArea, 1);

    // A check changes no student: the roster is read again for a change of
    // student data that may have touched it.
    NotificationCenter::shared().addObserver(StoreNotifications::homeworkDidChange, this,
                                             [this](const QVariantMap&) { reloadChecks(); });
    StoreNotifications::observeRosterChanges(this, [this] { reload(); });
    // Comes last because it writes to the stats label, the rows and the empty label, which must
    // all have been created by then.
    reload();
}

void HomeworkCheckViewController::reload()
{
    try {
        // In the students' number order.
        students_ = StudentStore::shared().list();
    } catch (const KivoraError&) {
        // After a failed read no students of an earlier read stay on screen; the rest of the
        // reload runs on an empty roster.
        students_.clear();
    }
    // Rebuilt with each roster read, so the names in the note prompt belong to the students now
    // held.
    names_ = StudentShownName(students_);
    reloadChecks();
}

// Makes three separate store reads, each with its own fallback, so one that throws does not stop
// the others or the repaint at the end.
void HomeworkCheckViewController::reloadChecks()
{
    HomeworkStore& store = HomeworkStore::shared();
    try {
        // A failed read, a missing row or a soft-deleted one keeps the last known copy, so title,
        // subject and due day still have something to show.
        if (const auto stored = store.loadAssignment(assignment_.localId); stored && !stored->deletedAt) {
            assignment_ = *stored;
        }
    } catch (const KivoraError&) {
    }
    setTitle(assignment_.title);
    try {
        checks_ = store.checksMap(assignment_.localId);
    } catch (const KivoraError&) {
        checks_.clear();
    }
    // Stands in when the count query throws: the class size first, then zeros. For 40 students it
    // starts as {40, 0, 0, 0, 0}.
    HomeworkStats stats{int(students_.size()), 0, 0, 0, 0};
    try {
        stats = store.stats(assignment_.localId, int(students_.size()));
    } catch (const KivoraError&) {
    }
    QString text = SubjectCatalog::title(assignment_.subject.code()) + QStringLiteral("  ·  ") +
                   StudentDateFormat::shortForm(assignment_.dueDate) + QLatin1Char('\n') + stats.summary();
    // The three extra counts appear together or not at all: late 0, revise 2, excellent 0 shows
    // all three, zeros included, while three zeros add nothing.
    if (stats.late + stats.revise + stats.excellent >= 1) {
        text += QStringLiteral("  ·  迟交 %1  订正 %2  优秀 %3").arg(stats.late).arg(stats.revise).arg(stats.excellent);
    }
    statsLabel_->setText(text);
    // Filtering must come before updateEmptyState(), which looks at the row count that the filter
    // leaves.
    applyFilter();
    updateEmptyState();
}

// Sets checkRows_ as well as returning the list, so it must run before the first reload;
// applyFilter() and updateEmptyState() use both.
RecordListView* HomeworkCheckViewController::makeList()
{
    checkRows_ = new HomeworkCheckRows(this);
    ChipRowStyle chips = ChipRowStyle::studentMarks();
    chips.equalWidths = true;
    auto* cell = new StudentChipsCell(*checkRows_, chips, [this](int row, int chip) {
        const QList<HomeworkStatus> all = HomeworkStatuses::all();
        // The chip position is read as an index into HomeworkStatuses::all(), the order
        // HomeworkCheckRows built the chips in. A row or chip past the end is ignored.
        if (row < checkRows_->records().size() && chip < all.size()) {
            pick(checkRows_->student(row), all.at(chip));
        }
    });
    auto* list = new RecordListView(checkRows_, cell,
                                    {QStringLiteral("homeworkStudents"), QStringLiteral("homeworkStudentsListEmpty"),
                                     QStringLiteral("homeworkStudentActions")},
                                    this);
    list->actions = [this](int row) {
        // The student is copied into the action, so the note goes to the person the menu was
        // opened on even if a refresh moves the rows meanwhile.
        const StudentListItem student = checkRows_->student(row);
        return QList<RecordRowAction>{{QStringLiteral("备注"), [this, student] { editNote(student); }}};
    };
    return list;
}

// Only exceptions are stored, so an absent check means Submitted. HomeworkCheckRows reads it the
// same way; the two must stay in step or the filter and the chips would disagree.
HomeworkStatus HomeworkCheckViewController::statusOf(const QString& studentLocalId) const
{
    const auto check = checks_.constFind(studentLocalId);
    return check == checks_.cend() ? HomeworkStatus::Submitted : check->status;
}

// A student must pass both the status filter and the keyword, which may match either name or
// number. With the Missing filter and keyword "12", number "0123" stays if its check says Missing,
// and drops out if there is no check, since that counts as Submitted. The roster order is kept.
QList<StudentListItem> HomeworkCheckViewController::visibleStudents() const
{
    QList<StudentListItem> visible;
    for (const StudentListItem& student : students_) {
        const HomeworkStatus status = statusOf(student.localId);
        const bool statusPasses = filterIndex_ == Missing   ? status == HomeworkStatus::Missing
                                  : filterIndex_ == Concern ? HomeworkStatuses::isConcern(status)
                                                            : true;
        const bool keywordPasses = keyword_.isEmpty() || student.name.contains(keyword_, Qt::CaseInsensitive) ||
                                   student.studentNo.contains(keyword_, Qt::CaseInsensitive);
        if (statusPasses && keywordPasses) {
            visible.append(student);
        }
    }
    return visible;
}

// Changes of filter, keyword, checks or roster all end here, so the rows are computed in one place
// from the held members.
void HomeworkCheckViewController::applyFilter()
{
    rows_->keepCurrentRow([this] { checkRows_->refresh(visibleStudents(), checks_); });
}

// An empty roster is tested first, because it also leaves no rows and would otherwise get the
// wrong text. With the All filter only the keyword can have removed everyone, hence the "no match"
// wording there.
void HomeworkCheckViewController::updateEmptyState()
{
    if (students_.isEmpty()) {
        emptyLabel_->setText(QStringLiteral("还没有学生档案。请先在「学生管理」添加学生。"));
        emptyLabel_->show();
    } else if (checkRows_->rowCount() == 0) {
        emptyLabel_->setText(filterIndex_ == All ? QStringLiteral("没有匹配的学生") : QStringLiteral("这一项目前没有人。"));
        emptyLabel_->show();
    } else {
        emptyLabel_->hide();
    }
}

// Writes to the store only. checks_ and the chips keep their old state until a homework change is
// announced and reloadChecks() runs, so a refused write leaves nothing to undo.
void HomeworkCheckViewController::pick(const StudentListItem& student, HomeworkStatus status)
{
    try {
        HomeworkStore::shared().setStatus(assignment_.localId, student.localId, status, true);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法记录"), error.userMessage());
    }
}

void HomeworkCheckViewController::editNote(const StudentListItem& student)
{
    const auto check = checks_.constFind(student.localId);
    // Taken when the prompt opens and passed on to saveNote(), which needs it to decide whether a
    // check must be created first.
    const bool hadCheck = check != checks_.cend();
    QPointer<HomeworkCheckViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, names_.of(student) + QStringLiteral("的备注"),
        HomeworkStatuses::title(statusOf(student.localId)), QStringLiteral("选填，如页码漏做、请家长督促"),
        [self, student, hadCheck](QWidget* prompt, const QString& note) {
            // If the screen has gone, this returns true without writing anything; otherwise the
            // result of saveNote() says whether the text was accepted.
            return !self || self->saveNote(prompt, student, hadCheck, note);
        },
        QStringLiteral("保存"), hadCheck && check->note ? *check->note : QString());
}

bool HomeworkCheckViewController::saveNote(QWidget* prompt, const StudentListItem& student, bool hadCheck,
                                           const QString& note)
{
    return runOrAlert(prompt, QStringLiteral("无法保存"), [&] {
        HomeworkStore& store = HomeworkStore::shared();
        // A note is a field of a check, so a student without one gets a check before the note is
        // written, and the order of the two calls matters. That check is Missing: adding a note to
        // someone counted as handed in by default moves them to Missing.
        if (!hadCheck) {
            store.setStatus(assignment_.localId, student.localId, HomeworkStatus::Missing, true);
        }
        store.updateNote(assignment_.localId, student.localId, note);
    });
}

// Finds the button a choice is anchored to. Without a navigation controller, or when the bar has
// no such button, the stats label serves instead, so callers get a widget in each case.
QWidget* HomeworkCheckViewController::barButton(const QString& objectName) const
{
    NavigationController* navigation = navigationController();
    QWidget* button = navigation ? navigation->navigationBar()->findChild<QWidget*>(objectName) : nullptr;
    return button ? button : statsLabel_;
}

void HomeworkCheckViewController::scanTap()
{
    // With no students there is nobody a scanned code could be matched to, so the choice of status
    // is not offered.
    if (students_.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有学生"),
                           QStringLiteral("请先在「学生管理」添加学生，并打印班级二维码贴在本子上。"));
        return;
    }
    QPointer<HomeworkCheckViewController> self(this);
    QList<DesktopAction> actions;
    for (HomeworkStatus status : {HomeworkStatus::Submitted, HomeworkStatus::Revise, HomeworkStatus::Excellent}) {
        actions.append({HomeworkStatuses::title(status), false, [self, status] {
                            if (self) {
                                self->beginScan(status);
                            }
                        }});
    }
    // The empty handler makes this entry do nothing but close the choice.
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(barButton(scanButtonName), QStringLiteral("扫码"),
                                  QStringLiteral("扫到后按所选状态写入。"), actions);
}

// Decides whether the scan needs a clean start. Revise and Excellent add exceptions and open the
// scanner at once, as does Submitted when some check exists. Submitted on an untouched assignment
// asks first: everyone already reads as handed in, so scanning would change nothing visible until
// the class has been marked Missing.
void HomeworkCheckViewController::beginScan(HomeworkStatus status)
{
    if (status != HomeworkStatus::Submitted) {
        openScanner(status);
        return;
    }
    bool anyCheck = false;
    try {
        // Asks the store afresh instead of using checks_, which is also empty after a failed read.
        // If this read fails too, the teacher gets the confirmation, not an immediate scan.
        anyCheck = !HomeworkStore::shared().checksMap(assignment_.localId).isEmpty();
    } catch (const KivoraError&) {
        anyCheck = false;
    }
    if (anyCheck) {
        openScanner(status);
        return;
    }
    QPointer<HomeworkCheckViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("扫码收作业"),
        QStringLiteral("这份作业还没人被点过。开始后会把全班记为未交，扫到的人记为已交。迟交、订正、优秀仍可在名单里手点。"),
        [self] {
            if (self) {
                self->beginPristineScan();
            }
        },
        QStringLiteral("开始扫码"));
}

// Marks the class Missing before the scanner opens, so whoever is not scanned stays Missing. With
// 40 students and 38 scanned, 2 remain on the Missing list. If the marking fails, the scanner
// stays closed, as scans alone could not show who is absent.
void HomeworkCheckViewController::beginPristineScan()
{
    QStringList ids;
    // Takes the whole roster, not visibleStudents(), so an active filter or keyword leaves nobody
    // out of the marking.
    for (const StudentListItem& student : std::as_const(students_)) {
        ids.append(student.localId);
    }
    try {
        HomeworkStore::shared().markAllMissingIfPristine(assignment_.localId, ids);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法开始"), error.userMessage());
        return;
    }
    openScanner(HomeworkStatus::Submitted);
}

void HomeworkCheckViewController::openScanner(HomeworkStatus status)
{
    DesktopSheetPresenter::presentScreen(this, new HomeworkScanViewController(assignment_, status), QSize(640, 720));
}

void HomeworkCheckViewController::shareRoster()
{
    QPointer<HomeworkCheckViewController> self(this);
    QList<DesktopAction> actions;
    // The entries follow this order and take their titles from the status behind each kind, so
    // they read like the chips.
    for (HomeworkRosterKind kind : {HomeworkRosterKind::Missing, HomeworkRosterKind::Excellent,
                                    HomeworkRosterKind::Revise}) {
        actions.append({HomeworkStatuses::title(HomeworkRosterKinds::status(kind)), false, [self, kind] {
                            if (self) {
                                self->presentRosterExport(kind);
                            }
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(barButton(rosterButtonName), QStringLiteral("名单"),
                                  QStringLiteral("可统计未交、优秀或订正。"), actions);
}

// Hands over the full roster and the checks held now. The filter and the search do not shorten the
// exported list or the class size printed on it.
void HomeworkCheckViewController::presentRosterExport(HomeworkRosterKind kind)
{
    DesktopSheetPresenter::presentScreen(
        this, new HomeworkRosterExportViewController(assignment_, students_, checks_, kind), QSize(480, 420));
}
