/*
 * Runs a form that creates a period or edits a stored one, depending on whether period_ holds a
 * value. The constructor builds the widgets, fills them, lists the insert positions and only then
 * marks the inputs as saved. A tap on save goes through saveTap, which may first ask about
 * shifting later periods, then commit and write, which calls the store. Leaving the screen goes
 * straight to write with no shift.
 */
#include "timetable/TimetablePeriodEditViewController.h"

#include "platform/KivoraError.h"
#include "storage/ClockTime.h"
#include "timetable/TimetableColorRow.h"
#include "timetable/TimetableStore.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// These labels are also lookup keys: currentInsertAfterId compares the shown text with them, so
// options and selection must share the same constants.
const QString atEnd = QStringLiteral("列表末尾");
const QString atStart = QStringLiteral("最前面");

QString afterLabel(const QString& title)
{
    return QStringLiteral("「") + title + QStringLiteral("」后面");
}

// Asks the store again on each call. A KivoraError passes through, and both callers catch it.
QList<TimetablePeriod> currentPeriods()
{
    TimetableStore& store = TimetableStore::shared();
    return store.listPeriods(store.currentBoard().localId);
}

} // namespace

TimetablePeriodEditViewController::TimetablePeriodEditViewController(
    const std::optional<TimetablePeriod>& period, const QString& defaultTitle, QWidget* parent)
    : ViewController(QStringLiteral("timetablePeriodEdit"),
                     period ? QStringLiteral("编辑节次") : QStringLiteral("添加节次"), parent)
    , period_(period)
{
    buildUI();
    titleField_->textField()->setText(period ? period->title : defaultTitle);
    startField_->setTimeString(period ? period->startTime : QStringLiteral("08:00"));
    endField_->setTimeString(period ? period->endTime : QStringLiteral("08:40"));
    rebuildInsertOptions();
    // Must come after every field is filled, since the values present now are the ones later edits
    // are measured against.
    inputs_.keepAsSaved();
}

void TimetablePeriodEditViewController::buildUI()
{
    titleField_ = new LabeledField(QStringLiteral("节次名称 *"), QStringLiteral("如：第1节 / 早读 / 午休"));
    titleField_->setObjectName(QStringLiteral("periodTitleField"));
    // The single option is a placeholder until rebuildInsertOptions sets the real list.
    insertField_ = new LabeledOptionField(QStringLiteral("插入位置"), {atEnd}, atEnd);
    insertField_->setObjectName(QStringLiteral("periodInsertField"));
    startField_ = new LabeledTimeField(QStringLiteral("开始时间"));
    startField_->setObjectName(QStringLiteral("periodStartField"));
    endField_ = new LabeledTimeField(QStringLiteral("结束时间"));
    endField_->setObjectName(QStringLiteral("periodEndField"));
    colorRow_ = new TimetableColorRow(TimetablePeriod::colorPalette(), period_ ? period_->colorHex : 0);
    saveButton_ = EditorButtons::save(QStringLiteral("保存"), QStringLiteral("periodSaveButton"), [this] { saveTap(); });
    setMainAction(saveButton_);

    QVBoxLayout* column = FormColumn::fill(this, QStringLiteral("formScroll")).rows;
    column->addWidget(FormCard::make(
        QString(), QString(),
        {titleField_, insertField_, startField_, endField_,
         new FormSectionHeader(QStringLiteral("节次颜色"),
                               QStringLiteral("选「跟时段」则按名称和时间自动着色；也可自定义")),
         colorRow_, saveButton_},
        14, QMargins(16, 16, 16, 16)));
}

void TimetablePeriodEditViewController::rebuildInsertOptions()
{
    QList<TimetablePeriod> periods;
    try {
        periods = currentPeriods();
    } catch (const KivoraError&) {
        // With no list to show, the form still opens and offers just the two ends.
        periods.clear();
    }
    // An empty id means the end of the list; the start needs a marker of its own because no period
    // precedes it.
    insertOptions_ = {{atEnd, QString()}, {atStart, TimetableStore::placeAtStart}};
    QString selected = atEnd;
    for (qsizetype index = 0; index < periods.size(); ++index) {
        const TimetablePeriod& period = periods[index];
        if (period_ && period.localId == period_->localId) {
            // A period cannot follow itself, so it gets no option and instead decides the
            // selection. With A, B, C and B being edited, the options are end, start, after A and
            // after C, and "after A" is selected. Editing A selects the start.
            selected = index == 0 ? atStart : afterLabel(periods[index - 1].title);
            continue;
        }
        insertOptions_.append({afterLabel(period.title), period.localId});
    }
    QStringList labels;
    for (const InsertOption& option : std::as_const(insertOptions_)) {
        labels.append(option.label);
    }
    insertField_->setOptions(labels, selected);
    // Read back through the same lookup that write uses, so an untouched field compares equal
    // there and causes no move.
    initialInsertAfter_ = currentInsertAfterId();
}

QString TimetablePeriodEditViewController::currentInsertAfterId() const
{
    const QString shown = insertField_->selectedValue();
    for (const InsertOption& option : insertOptions_) {
        if (option.label == shown) {
            return option.afterId;
        }
    }
    // Text that matches no option counts as the end of the list.
    return QString();
}

bool TimetablePeriodEditViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

TimetablePeriod TimetablePeriodEditViewController::editedPeriod() const
{
    // Needs a stored period: dereferencing an empty period_ is undefined, and write returns before
    // this for a new one. Starting from the copy carries over the id, board, sort order and
    // creation time, which the form does not show.
    TimetablePeriod updated = *period_;
    updated.title = titleField_->text();
    updated.startTime = startField_->timeString();
    updated.endTime = endField_->timeString();
    updated.colorHex = colorRow_->selected();
    return updated;
}

bool TimetablePeriodEditViewController::write(int shiftFollowingByMinutes)
{
    const QString afterId = currentInsertAfterId();
    const bool written = runOrAlert(this, QStringLiteral("无法保存"), [&] {
        if (!period_) {
            // The position goes in with the new period, so this branch needs no separate move.
            TimetableStore::shared().addPeriod(titleField_->text(), startField_->timeString(),
                                               endField_->timeString(), afterId, colorRow_->selected());
            return;
        }
        const TimetablePeriod period = editedPeriod();
        TimetableStore::shared().updatePeriod(period, shiftFollowingByMinutes);
        // Written first, moved second: the shift concerns the periods after its old place.
        if (afterId != initialInsertAfter_) {
            TimetableStore::shared().movePeriod(period.localId, afterId);
        }
    });
    if (written) {
        // Only a successful write resets the baseline; after a failure the edits still count as
        // unsaved.
        inputs_.keepAsSaved();
    }
    return written;
}

bool TimetablePeriodEditViewController::saveBeforeLeaving()
{
    // The later periods keep their times: moving them is a choice the
    // teacher makes on "保存" itself.
    return write(0);
}

void TimetablePeriodEditViewController::saveTap()
{
    if (!period_) {
        commit(0);
        return;
    }
    const std::optional<int> oldStart = ClockTime::minutesSinceMidnight(period_->startTime);
    const std::optional<int> newStart = ClockTime::minutesSinceMidnight(startField_->timeString());
    // Signed minutes: 08:00 to 08:10 is 490 - 480 = 10, and 08:00 to 07:55 is -5. If either time
    // does not parse, the delta is 0 and no question is asked.
    const int delta = oldStart && newStart ? *newStart - *oldStart : 0;
    int following = 0;
    try {
        for (const TimetablePeriod& period : currentPeriods()) {
            // Strictly greater, so the edited period does not count itself. Order is judged by the
            // stored place, not by a newly picked insert position.
            following += period.sortOrder > period_->sortOrder ? 1 : 0;
        }
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        // Nothing has been written yet, so the form stays open with its entries.
        return;
    }
    if (delta != 0 && following > 0) {
        promptShiftFollowing(delta, following);
        return;
    }
    commit(0);
}

void TimetablePeriodEditViewController::promptShiftFollowing(int delta, int followingCount)
{
    const QString direction = delta > 0 ? QStringLiteral("延后") : QStringLiteral("提前");
    // Only the wording uses the absolute value; commit receives the signed delta, so -5 reads as
    // "提前" by 5 minutes and still shifts earlier.
    const int minutes = std::abs(delta);
    // The choices run later, when this screen may already be gone; the guarded pointer then reads
    // null and the action does nothing.
    QPointer<TimetablePeriodEditViewController> self(this);
    using Action = SimpleAlert::AlertAction;
    auto* box = SimpleAlert::presentChoices(
        this, QStringLiteral("顺延后续节次？"),
        QStringLiteral("开始时间%1了 %2 分钟。是否将后面的 %3 个节次也整体%1 %2 分钟？")
            .arg(direction)
            .arg(minutes)
            .arg(followingCount),
        {Action{QStringLiteral("全部顺延"), Action::Style::Default,
                [self, delta] {
                    if (self) {
                        self->commit(delta);
                    }
                },
                true},
         Action{QStringLiteral("只改这一节"), Action::Style::Default,
                [self] {
                    if (self) {
                        self->commit(0);
                    }
                }},
         Action{QStringLiteral("取消"), Action::Style::Cancel, {}}});
    box->setObjectName(QStringLiteral("shiftFollowingAlert"));
}

void TimetablePeriodEditViewController::commit(int shiftFollowingByMinutes)
{
    // The screen closes only after a successful write, so a refused save leaves the entries there
    // to correct.
    if (write(shiftFollowingByMinutes)) {
        popSelf();
    }
}

