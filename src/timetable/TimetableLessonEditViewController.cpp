/*
 * Edits one lesson of the timetable, new or existing, on a form page. The working copy `lesson_`
 * is filled in the constructor, load() shows it in the fields, and saveBeforeLeaving() reads the
 * fields back into it and hands it to the store. The colour is the exception: a pick is written to
 * `lesson_` at once. `inputs_` remembers the fields as last loaded or saved, which is how the page
 * knows of unsaved changes. The fields must exist before load() runs, and the baseline is taken
 * after it.
 */
#include "timetable/TimetableLessonEditViewController.h"

#include "platform/KivoraError.h"
#include "storage/CaseTitles.h"
#include "storage/ClassStore.h"
#include "timetable/TimetableColorRow.h"
#include "timetable/TimetableStore.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QStringList weekdayLabels(const QList<TimetableWeekday>& days)
{
    QStringList labels;
    for (const TimetableWeekday day : days) {
        labels.append(day.label());
    }
    return labels;
}

QStringList ruleTitles()
{
    return titlesOf(TimetableWeekRules::all, TimetableWeekRules::title);
}

} // namespace

TimetableLessonEditViewController::TimetableLessonEditViewController(
    TimetableWeekday weekday, const TimetablePeriod& period, const std::optional<TimetableLesson>& lesson,
    const std::optional<TimetableWeekRule>& preferredRule, QWidget* parent)
    : ViewController(QStringLiteral("timetableLessonEdit"),
                     lesson ? QStringLiteral("编辑课程") : QStringLiteral("添加课程"), parent)
    , isNew_(!lesson.has_value())
{
    // `weekday`, `period` and `preferredRule` matter only for a new lesson. An existing one keeps
    // its own slot and rule, whatever was passed along with it.
    lesson_ = lesson.value_or(TimetableLesson::blank(ClassStore::shared().currentClassId(),
                                                     period.boardLocalId, weekday, period.localId,
                                                     preferredRule.value_or(TimetableWeekRule::Every)));
    // A new lesson is not in the store yet, so there is nothing to delete and the button is left
    // out.
    if (!isNew_) {
        setRightBarButtonItems({BarButtonItem::withText(
            QStringLiteral("删除"), QStringLiteral("lessonDeleteButton"), [this] { deleteTap(); })});
    }
    buildUI();
    load();
    // Must follow load(): taken earlier, the baseline would hold empty fields, and an untouched
    // page would count as changed.
    inputs_.keepAsSaved();
}

void TimetableLessonEditViewController::buildUI()
{
    const QStringList allDays = weekdayLabels(TimetableWeekday::allCases());
    weekdayField_ = new LabeledOptionField(QStringLiteral("星期"), allDays, allDays.first());
    weekdayField_->setObjectName(QStringLiteral("lessonWeekdayField"));
    periodField_ = new LabeledOptionField(QStringLiteral("节次"), {QStringLiteral("请选择")});
    periodField_->setObjectName(QStringLiteral("lessonPeriodField"));
    weekRuleField_ = new LabeledOptionField(QStringLiteral("上课周次"), ruleTitles());
    weekRuleField_->setObjectName(QStringLiteral("lessonWeekRuleField"));
    weekCustomField_ = new LabeledField(QStringLiteral("自定义周次"), QStringLiteral("如：1,3,5-8,12"));
    weekCustomField_->setObjectName(QStringLiteral("lessonWeekCustomField"));
    subjectPicker_ = new GradeSubjectPicker;
    subjectPicker_->setObjectName(QStringLiteral("lessonSubjectPicker"));
    classroomField_ =
        new LabeledField(QStringLiteral("教室（选填）"), QStringLiteral("如：三年二班 / 音乐室"));
    classroomField_->setObjectName(QStringLiteral("lessonClassroomField"));
    teacherField_ = new LabeledField(QStringLiteral("任课教师（选填）"), QStringLiteral("可填代课老师"));
    teacherField_->setObjectName(QStringLiteral("lessonTeacherField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("备注（选填）"), 72, false);
    noteArea_->setObjectName(QStringLiteral("lessonNoteArea"));
    colorRow_ = new TimetableColorRow(TimetableLesson::colorPalette(), lesson_.colorHex);
    // The row's colour goes straight into the working copy, so saveBeforeLeaving() has no colour
    // to read back.
    colorRow_->onPick = [this] { lesson_.colorHex = colorRow_->selected(); };
    saveButton_ = EditorButtons::save(QStringLiteral("保存到课程表"), QStringLiteral("lessonSaveButton"), [this] { saveTap(); });
    setMainAction(saveButton_);
    // The slot's day, period and weeks come filled in: she starts with the subject.
    setFirstField(subjectPicker_->subjectField()->desktopBox());

    QVBoxLayout* column = FormColumn::fill(this, QStringLiteral("formScroll")).rows;
    column->addWidget(FormCard::make(
        QString(), QString(),
        {new FormSectionHeader(QStringLiteral("排课信息"),
                               QStringLiteral("同一格子可排单/双周或自定义周次；周次重叠时无法保存。")),
         weekdayField_, periodField_, weekRuleField_, weekCustomField_, subjectPicker_,
         new FormSectionHeader(QStringLiteral("格子颜色"),
                               QStringLiteral("选「跟科目」则用科目默认色；也可自定义")),
         colorRow_, classroomField_, teacherField_, noteArea_, saveButton_},
        14, QMargins(16, 16, 16, 16)));
}

void TimetableLessonEditViewController::load()
{
    // If the store fails, the page still opens. The weekday field then keeps the full week set in
    // buildUI(), and the period field has no choices.
    try {
        TimetableStore& store = TimetableStore::shared();
        const TimetableBoard board = store.currentBoard();
        periods_ = store.listPeriods(board.localId);
        // The choices are cut to the days the board shows: a board of five days offers the first
        // five.
        const QStringList days = weekdayLabels(TimetableWeekday::firstDays(board.weekdayCount));
        weekdayField_->setOptions(days, lesson_.weekday.label());
    } catch (const KivoraError&) {
        periods_.clear();
    }
    weekdayField_->applySelection(lesson_.weekday.label());
    rebuildPeriodField();
    weekRuleField_->setOptions(ruleTitles(), TimetableWeekRules::title(lesson_.weekRule));
    weekCustomField_->textField()->setText(lesson_.weekCustom.value_or(QString()));
    subjectPicker_->prepare(lesson_.subject);
    classroomField_->textField()->setText(lesson_.classroom.value_or(QString()));
    teacherField_->textField()->setText(lesson_.teacher.value_or(QString()));
    noteArea_->textView()->setPlainText(lesson_.note.value_or(QString()));
    // Needs the rule field to be filled already, as it reads the selected rule from there.
    refreshWeekCustomVisibility();
    // The callback holds a guarded pointer, so a change reported after the page is gone does
    // nothing.
    QPointer<TimetableLessonEditViewController> self(this);
    weekRuleField_->onChange = [self] {
        if (self) {
            self->refreshWeekCustomVisibility();
        }
    };
}

void TimetableLessonEditViewController::rebuildPeriodField()
{
    QStringList labels;
    std::optional<QString> chosen;
    for (const TimetablePeriod& period : periods_) {
        labels.append(period.label());
        // The first period with the lesson's id is the chosen one. If the board no longer has it,
        // `chosen` stays empty and no period is passed as the selection.
        if (!chosen && period.localId == lesson_.periodLocalId) {
            chosen = period.label();
        }
    }
    periodField_->setOptions(labels, chosen);
}

TimetableWeekRule TimetableLessonEditViewController::selectedRule() const
{
    // A title that names no rule counts as every week, so callers get a valid rule in any case.
    return TimetableWeekRules::fromTitle(weekRuleField_->selectedValue()).value_or(TimetableWeekRule::Every);
}

void TimetableLessonEditViewController::refreshWeekCustomVisibility()
{
    // Hiding the field does not clear it. The typed weeks are there again when the custom rule is
    // picked once more, and saving stores them under the other rules too.
    const bool custom = selectedRule() == TimetableWeekRule::Custom;
    weekCustomField_->setVisible(custom);
}

bool TimetableLessonEditViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

void TimetableLessonEditViewController::saveTap()
{
    // The page closes only after a successful save. After a refused one it stays open with the
    // input as typed.
    if (saveBeforeLeaving()) {
        popSelf();
    }
}

bool TimetableLessonEditViewController::saveBeforeLeaving()
{
    // The option fields hold only text, so the weekday is found again by its label. All seven days
    // are searched, not just the board's, so a lesson on a day the board hides keeps it.
    for (const TimetableWeekday day : TimetableWeekday::allCases()) {
        if (day.label() == weekdayField_->selectedValue()) {
            lesson_.weekday = day;
            break;
        }
    }
    // The period is found by its label in the list that filled the field. Without a match, as when
    // the periods could not be loaded, the lesson keeps the period it had.
    for (const TimetablePeriod& period : periods_) {
        if (period.label() == periodField_->selectedValue()) {
            lesson_.periodLocalId = period.localId;
            break;
        }
    }
    lesson_.weekRule = selectedRule();
    lesson_.weekCustom = weekCustomField_->text();
    lesson_.subject = subjectPicker_->selectedSubject();
    lesson_.classroom = classroomField_->text();
    lesson_.teacher = teacherField_->text();
    lesson_.note = noteArea_->text();
    // The store's refusal, for example of overlapping weeks, ends here: the alert is shown and
    // false tells the caller to stay. `lesson_` already holds the new values by then, but the next
    // attempt reads all fields again.
    if (!runOrAlert(this, QStringLiteral("无法保存"), [this] { TimetableStore::shared().saveLesson(lesson_, true); })) {
        return false;
    }
    // The baseline moves only once the lesson is stored, so after a failed save the page still
    // reports unsaved changes.
    inputs_.keepAsSaved();
    return true;
}

void TimetableLessonEditViewController::deleteTap()
{
    // The id is captured by value, so the deletion does not depend on the working copy. Leaving
    // the page is a separate step, handed over as the last callback.
    confirmAndDelete(this, QStringLiteral("删除课程"), QStringLiteral("从课程表中移除这节课。"),
                     [id = lesson_.localId] { TimetableStore::shared().deleteLesson(id); },
                     [this] { popSelf(); });
}
