/*
 * Ranks the class's students by total score, by one subject or by points, and opens a student's
 * detail from a row. load() reads the sort in force, the scoreboard and the points, makes one
 * metric from them, and derives the order, the ranks and the row texts from that metric. The sort
 * is kept in StudentRosterSort's shared setting, so the menus store a choice there and then call
 * reload(), which reads it back. Changes to student data or points lead to the same reload.
 */
#include "grades/GradeClassRankViewController.h"

#include "grades/GradeRankCell.h"
#include "grades/GradeRankRows.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "points/PointStore.h"
#include "storage/ScoreFormat.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentRosterRank.h"
#include "storage/StudentStore.h"
#include "storage/Subject.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FloatingCircleButton.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListFootFloat.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/ScreenRegistry.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using Case = StudentRosterSort::Case;

const QString noValue = QStringLiteral("—");
const QString fallbackCaption = QStringLiteral("高分在前，左侧为名次；无分数学生排在后面。");

QString checked(const QString& title, bool inForce)
{
    return inForce ? title + QStringLiteral(" ✓") : title;
}

} // namespace

GradeClassRankViewController::GradeClassRankViewController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("gradeClassRank"));
    AppTheme::followBackground(this, AppTheme::Colors::background());

    captionLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                     QStringLiteral("rankCaption"), this);
    captionLabel_->setWordWrap(true);

    rows_ = new GradeRankRows(this);
    list_ = new RecordListView(
        rows_, new GradeRankCell,
        {QStringLiteral("rankTable"), QStringLiteral("rankEmpty"), QStringLiteral("rankRowMenu")}, this);
    list_->open = [this](int row) { openRow(row); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    AppLayout::addInset(layout, captionLabel_);
    layout->addWidget(list_, 1);

    floatingSortButton_ = new FloatingCircleButton(FloatingCircleButton::Kind::Sort, this);
    floatingSortButton_->setObjectName(QStringLiteral("rankSortButton"));
    connect(floatingSortButton_, &QAbstractButton::clicked, this, [this] { sortTap(); });
    ListFootFloat::lay(floatingSortButton_, static_cast<RowListView*>(list_->view()), {0, 0, 16, 20},
                       ListFootFloat::Span::Right);

    for (const QString& name :
         {StoreNotifications::studentDataDidChange, StoreNotifications::pointDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    // Comes last because load() writes into the caption, the rows and the list made above.
    reload();
}

GradeClassRankViewController::~GradeClassRankViewController()
{
    // The observers' callbacks hold a bare this, so they must not stay registered once the object
    // is gone.
    NotificationCenter::shared().removeObserver(this);
}

void GradeClassRankViewController::reload()
{
    reloading_.run([this] { load(); });
}

// The stores are read in separate try blocks, so one failure does not stop the rest: a failed
// scoreboard keeps the previous one, failed points count as none, and a failed student list
// empties the screen. The order is fixed, as the metric needs the scoreboard and the points, and
// the sorting and the ranks need the metric.
void GradeClassRankViewController::load()
{
    sort_ = StudentRosterSort::current();
    try {
        scoreboard_ = StudentStore::shared().scoreboard();
    } catch (const KivoraError&) {
        // The last good scoreboard stays in force.
    }
    try {
        pointsByStudent_ = PointStore::shared().pointsMap();
    } catch (const KivoraError&) {
        pointsByStudent_.clear();
    }
    metric_ = sort_.metric(scoreboard_, pointsByStudent_);
    try {
        items_ = sort_.applied(StudentStore::shared().list(), metric_);
        rankByStudent_ = StudentRosterRank::competition(items_, metric_);
    } catch (const KivoraError&) {
        // items_ may already hold the new list when the ranking throws, so both are cleared to
        // keep them in step.
        items_.clear();
        rankByStudent_.clear();
    }
    captionLabel_->setText(scoreboard_.caption(sort_).value_or(fallbackCaption));
    updateTitle();
    fillRows();
}

void GradeClassRankViewController::updateTitle()
{
    const QString prefix = QStringLiteral("班级排名 · ");
    switch (sort_.value()) {
    case Case::TotalScore:
        setTitle(prefix + QStringLiteral("总分"));
        return;
    case Case::SubjectScore:
        setTitle(prefix + SubjectCatalog::title(StudentRosterSort::currentSubject().code()));
        return;
    case Case::Points:
        setTitle(prefix + QStringLiteral("积分"));
        return;
    case Case::StudentNo:
    case Case::Name:
    case Case::Updated:
        // The menu here offers three sorts, but the shared setting has values for student number,
        // name and update as well. Those get the title without a suffix, and valueText() gives
        // them an empty text.
        break;
    }
    setTitle(QStringLiteral("班级排名"));
}

// A student missing from the points map shows "0 分", while one missing from the metric shows "—",
// so no score is never mistaken for a score of 0. The end check has to come before the iterator is
// read.
QString GradeClassRankViewController::valueText(const StudentListItem& item) const
{
    const auto value = metric_.constFind(item.localId);
    switch (sort_.value()) {
    case Case::Points:
        return QString::number(pointsByStudent_.value(item.localId, 0)) + QStringLiteral(" 分");
    case Case::TotalScore:
        return value == metric_.cend() ? noValue : QStringLiteral("总分 ") + ScoreFormat::display(*value);
    case Case::SubjectScore:
        return value == metric_.cend() ? noValue : ScoreFormat::display(*value);
    case Case::StudentNo:
    case Case::Name:
    case Case::Updated:
        break;
    }
    return {};
}

QListView* GradeClassRankViewController::tableView() const
{
    return static_cast<QListView*>(list_->view());
}

// Rows keep the order of items_, so row n is items_[n]; openRow() relies on that. A student
// without a rank gets an empty optional, not 0. The callback holds the local rows by reference, so
// it has to run before this method returns.
void GradeClassRankViewController::fillRows()
{
    QList<GradeRankRows::Row> rows;
    for (const StudentListItem& student : std::as_const(items_)) {
        const auto rank = rankByStudent_.constFind(student.localId);
        rows.append({student, rank == rankByStudent_.cend() ? std::nullopt : std::optional<int>(*rank),
                     valueText(student)});
    }
    list_->keepCurrentRow([this, &rows] { rows_->reset(rows); });
}

void GradeClassRankViewController::openRow(int row)
{
    // Cleared before the checks, so the row loses its highlight even when nothing opens. The
    // factory may be unset or may return null; the screen then stays where it is.
    tableView()->clearSelection();
    NavigationController* navigation = navigationController();
    const auto& factory = ScreenRegistry::shared().studentDetail;
    if (row < 0 || row >= items_.size() || !navigation || !factory) {
        return;
    }
    if (ViewController* detail = factory(items_.at(row).localId)) {
        navigation->push(detail);
    }
}

void GradeClassRankViewController::sortTap()
{
    QPointer<GradeClassRankViewController> self(this);
    QList<DesktopAction> actions;
    for (const auto& [title, order] : {std::pair{QStringLiteral("成绩·总分"), Case::TotalScore},
                                       std::pair{QStringLiteral("成绩·单科"), Case::SubjectScore},
                                       std::pair{QStringLiteral("积分"), Case::Points}}) {
        // Goes through applySort() and does not store the sort here, because a choice may be
        // refused or may first need a subject. If the screen is destroyed while the menu is open,
        // self is null and the choice is dropped.
        actions.append({checked(title, sort_.value() == order), false, [self, order] {
                            if (self) {
                                self->applySort(order);
                            }
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(floatingSortButton_, QStringLiteral("班级排名"),
                                  QStringLiteral("切换排序方式，左侧显示名次。"), actions);
}

void GradeClassRankViewController::applySort(StudentRosterSort sort)
{
    if (sort.value() == Case::TotalScore && scoreboard_.totalByStudent.isEmpty()) {
        noScores();
        return;
    }
    // Nothing is stored yet: pickSubject() asks for the subject and stores the sort once one is
    // chosen, so cancelling there leaves the former sort in force.
    if (sort.value() == Case::SubjectScore) {
        pickSubject();
        return;
    }
    sort_ = sort;
    // Must precede reload(), since load() overwrites sort_ with the shared setting and would bring
    // the old sort back.
    StudentRosterSort::setCurrent(sort);
    reload();
}

void GradeClassRankViewController::pickSubject()
{
    if (scoreboard_.subjects.isEmpty()) {
        noScores();
        return;
    }
    const bool inForce = sort_.value() == Case::SubjectScore;
    const QString chosen = StudentRosterSort::currentSubject().code();
    QPointer<GradeClassRankViewController> self(this);
    QList<DesktopAction> actions;
    for (const Subject& subject : std::as_const(scoreboard_.subjects)) {
        // currentSubject() gives a subject under other sorts too, so a matching code is not
        // enough: the mark also needs the subject sort to be in force.
        actions.append({checked(SubjectCatalog::title(subject.code()), inForce && subject.code() == chosen),
                        false, [self, subject] {
                            if (!self) {
                                return;
                            }
                            // The subject and the sort are both stored before the reload, because
                            // load() and updateTitle() read them back from StudentRosterSort.
                            StudentRosterSort::setCurrentSubject(subject);
                            StudentRosterSort::setCurrent(Case::SubjectScore);
                            self->reload();
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(floatingSortButton_, QStringLiteral("按哪一科排"), QString(), actions);
}

void GradeClassRankViewController::noScores()
{
    presentSimpleAlert(QStringLiteral("还没有成绩"), QStringLiteral("先录入或导入考试。"));
}
