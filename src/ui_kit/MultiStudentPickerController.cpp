/*
 * Shows students as rows with check marks and hands the chosen ids to a callback. Clicks and Space
 * both go through toggleRow, which edits the set selected_, and reloadChecks then copies that set
 * onto the rows. Rows are matched to students by position, so the list and students_ must keep the
 * same order. A second set, picked_, is the state that selected_ is compared with to find unsaved
 * changes.
 */
#include "ui_kit/MultiStudentPickerController.h"

#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/PopoverListDelegate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 44;

} // namespace

MultiStudentPickerController::MultiStudentPickerController(const QString& noneTitle,
                                                           const QList<StudentListItem>& students,
                                                           const QSet<QString>& selected,
                                                           std::function<void(const QStringList&)> onDone,
                                                           const QString& sectionHeader)
    : ViewController(QStringLiteral("multiStudentPicker"), QStringLiteral("关联学生"))
    , students_(students)
    , selected_(selected)
    , picked_(selected)
    , onDone_(std::move(onDone))
{
    AppTheme::followBackground(this, AppTheme::Colors::background());

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("multiStudentList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFont(FormStyle::font(17));
    list_->setItemDelegate(new PopoverListDelegate(kRowHeight, list_));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppTheme::follow(list_, [this] {
        QPalette palette = list_->palette();
        palette.setColor(QPalette::Base, AppTheme::Colors::card().color());
        palette.setColor(QPalette::Text, AppTheme::Colors::title().color());
        list_->setPalette(palette);
    });
    // Offset between list rows and students_: with the clearing row, student 0 is in row 1;
    // without it, in row 0.
    firstStudentRow_ = noneTitle.isEmpty() ? 0 : 1;
    if (!noneTitle.isEmpty()) {
        new QListWidgetItem(noneTitle, list_);
    }
    for (const StudentListItem& student : students_) {
        new QListWidgetItem(StudentShownName::withNumber(student.name, student.studentNo), list_);
    }
    // Runs after all rows are added, because reloadChecks uses item() for each student without a
    // null check.
    reloadChecks();
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { toggleRow(list_->row(item)); });
    list_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!sectionHeader.isEmpty()) {
        QLabel* header = FormStyle::label(sectionHeader, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                          QStringLiteral("multiStudentHeader"));
        header->setContentsMargins(16, 12, 16, 6);
        layout->addWidget(header);
    }
    layout->addWidget(list_);

    setLeftBarButtonItems({BarButtonItem::withText(
        QStringLiteral("取消"), QStringLiteral("multiStudentCancelButton"), [this] { cancelTap(); })});
    setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("完成"), QStringLiteral("multiStudentDoneButton"), [this] { doneTap(); },
        BarButtonItem::Style::Done)});
    setMainBarItem(QStringLiteral("multiStudentDoneButton"));
}

// Defined here, where StudentListItem is a complete type, because destroying students_ needs its
// full definition and the header only declares it.
MultiStudentPickerController::~MultiStudentPickerController() = default;

void MultiStudentPickerController::toggleRow(int row)
{
    // Drops the highlight a click leaves, so check marks alone show the choice. The current row
    // stays, which Space relies on.
    list_->clearSelection();
    const int index = row - firstStudentRow_;
    // The clearing row gives 0 - 1 = -1 and empties the whole choice.
    if (index < 0) {
        selected_.clear();
    } else if (index < students_.size()) {
        const QString& id = students_.at(index).localId;
        if (selected_.contains(id)) {
            selected_.remove(id);
        } else {
            selected_.insert(id);
        }
    }
    reloadChecks();
}

bool MultiStudentPickerController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && list_->currentRow() >= 0) {
            toggleRow(list_->currentRow());
            // Consumes the key so the list does not also act on Space. Space with a modifier, or
            // without a current row, goes on as usual.
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void MultiStudentPickerController::reloadChecks()
{
    if (firstStudentRow_ > 0) {
        // The clearing row is checked exactly when no id is selected, so it also works as the
        // "none" state.
        list_->item(0)->setData(PopoverListDelegate::CheckedRole, selected_.isEmpty());
    }
    for (int index = 0; index < students_.size(); ++index) {
        list_->item(index + firstStudentRow_)->setData(PopoverListDelegate::CheckedRole,
                                        selected_.contains(students_.at(index).localId));
    }
}

QStringList MultiStudentPickerController::chosenIds() const
{
    QStringList chosen;
    // Walks the students rather than the set, since a QSet has no fixed order. A selected id that
    // belongs to no listed student is left out of the result.
    for (const StudentListItem& student : students_) {
        if (selected_.contains(student.localId)) {
            chosen.append(student.localId);
        }
    }
    return chosen;
}

bool MultiStudentPickerController::hasUnsavedChanges() const
{
    // Compares contents, not clicks: checking a student and unchecking the same one again leaves
    // no unsaved change.
    return selected_ != picked_;
}

bool MultiStudentPickerController::saveBeforeLeaving()
{
    // Updated before the callback runs, so hasUnsavedChanges already answers false if the callback
    // asks.
    picked_ = selected_;
    if (onDone_) {
        onDone_(chosenIds());
    }
    return true;
}

void MultiStudentPickerController::doneTap()
{
    // Holds copies of the callback and the ids and does not use this controller, so it still works
    // if closing has destroyed the list.
    auto report = [onDone = onDone_, chosen = chosenIds()] {
        if (onDone) {
            onDone(chosen);
        }
    };
    if (PopoverHost* host = PopoverHost::containing(this)) {
        host->dismiss(report);
    } else {
        DesktopSheetPresenter::dismissSheet(this, report);
    }
}

void MultiStudentPickerController::cancelTap()
{
    // Closes the same way as doneTap but passes no report, so onDone_ is not called from here.
    if (PopoverHost* host = PopoverHost::containing(this)) {
        host->dismiss();
    } else {
        DesktopSheetPresenter::dismissSheet(this);
    }
}
