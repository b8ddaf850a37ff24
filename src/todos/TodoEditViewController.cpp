/*
 * Edits a working copy of a to-do: fill() moves it into the fields once, and applyForm() reads the
 * fields back before a save or a change of the done state. Saving runs from saveTap() through the
 * permission questions to persistAndPop(), which stores the form and closes it if that worked.
 * Dictated and typed sentences meet in applySpokenTimeIfNeeded(), which changes fields but not the
 * working copy, so their results are stored like hand-made input. Callbacks that can outlast the
 * form hold a QPointer and check it first.
 */
#include "todos/TodoEditViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "storage/CaseTitles.h"
#include "storage/ClockTime.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoDateTime.h"
#include "todos/TodoKindChoice.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoStore.h"
#include "todos/TodoVoiceListenOverlay.h"
#include "todos/TodoVoiceTimeParser.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/SpeechInputService.h"
#include "ui_kit/StoreCall.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Whether the to-do is new is decided by looking its id up in the store, not by the caller. That
// answer selects the page title and hides the done and delete buttons.
TodoEditViewController::TodoEditViewController(const TeacherTodo& todo, SpeechInputService* speech,
                                               QWidget* parent)
    : RecordEditViewController(todo, !isStored([&] { return TodoStore::shared().load(todo.localId); }),
                               {QStringLiteral("todoEdit"), QStringLiteral("新建待办"),
                                QStringLiteral("编辑待办"), QStringLiteral("todoSaveBarButton")},
                               parent)
    , speech_(speech)
{
    buildUI();
    fill();
    // Must follow fill(), so that the state kept as saved is the filled form and not the empty
    // fields.
    inputs_.keepAsSaved();
}

SpeechInputService& TodoEditViewController::speech() const
{
    return speech_ ? *speech_ : SpeechInputService::shared();
}

void TodoEditViewController::buildUI()
{
    titleField_ = new LabeledTextArea(QStringLiteral("待办内容 *"), 120, true);
    titleField_->setObjectName(QStringLiteral("todoTitleField"));
    titleField_->setSpeechService(speech_);
    titleField_->useDictation();
    QPointer<TodoEditViewController> self(this);
    // The present handler is copied before it is replaced, because the new one still calls it
    // where speech is available. Code that sets onVoiceBegin later would lose the typed fallback.
    const auto beginDictation = titleField_->onVoiceBegin;
    titleField_->onVoiceBegin = [self, beginDictation] {
        if (self && !self->speech().isAvailable()) {
            // The overlay is created at the end of buildUI(), which is early enough because this
            // runs only once the teacher starts the voice input.
            self->typedOverlay_->beginTyping(QStringLiteral("例如：明天下午三点开班会"));
            return;
        }
        beginDictation();
    };
    const auto finishDictation = titleField_->onVoiceFinish;
    titleField_->onVoiceFinish = [self, finishDictation] {
        // Finishing comes first, so the spoken text is read after the dictation has ended. The
        // form is checked afterwards because it may be gone by then.
        finishDictation();
        if (self) {
            self->applySpokenTimeIfNeeded(self->speech().lastSpokenText());
        }
    };
    kindField_ = new LabeledOptionField(QStringLiteral("分类"), {});
    kindField_->setObjectName(QStringLiteral("todoKindField"));
    kindChoice_ = new TodoKindChoice(kindField_, item_.kindRaw, this);
    urgentRow_ = new LabeledSwitchRow(QStringLiteral("紧急"), QStringLiteral("列表置顶，提醒标题显示「紧急待办」"));
    urgentRow_->setObjectName(QStringLiteral("todoUrgentRow"));

    dateField_ = new LabeledDateField(QStringLiteral("截止日期（选填）"), QStringLiteral("不设置则不提醒"), true);
    dateField_->setObjectName(QStringLiteral("todoDateField"));
    timeField_ = new LabeledTimeField(QStringLiteral("时间"));
    timeField_->setObjectName(QStringLiteral("todoTimeField"));
    // Remind and repeat choices travel as their titles: fill() selects by title and applyForm()
    // maps the title back, so the titles within one list must differ.
    remindField_ =
        new LabeledOptionField(QStringLiteral("提醒"), titlesOf(TodoReminds::all, TodoReminds::title),
                               TodoReminds::title(TodoRemind::None));
    remindField_->setObjectName(QStringLiteral("todoRemindField"));
    repeatField_ =
        new LabeledOptionField(QStringLiteral("重复"), titlesOf(TodoRepeats::all, TodoRepeats::title),
                               TodoRepeats::title(TodoRepeat::None));
    repeatField_->setObjectName(QStringLiteral("todoRepeatField"));
    calendarRow_ = new LabeledSwitchRow(QStringLiteral("写入系统日历"),
                                        QStringLiteral("在日历文件 Kivora.ics 里生成日程，并按上面的提醒时间弹出日历提醒"));
    calendarRow_->setObjectName(QStringLiteral("todoCalendarRow"));
    calendarRow_->onChange = [this] { calendarSwitched(); };

    studentField_ = new LabeledMultiStudentField(QStringLiteral("关联学生（选填）"), QStringLiteral("不关联学生"));
    studentField_->setObjectName(QStringLiteral("todoStudentField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("备注（选填）"), 120, false);
    noteArea_->setObjectName(QStringLiteral("todoNoteArea"));

    saveButton_ = EditorButtons::save(QStringLiteral("保存并设置提醒"), QStringLiteral("todoSaveButton"),
                                      [this] { saveTap(); });
    doneButton_ = EditorButtons::toggle(QStringLiteral("todoDoneButton"), [this] { toggleDoneTap(); }, this);
    deleteButton_ =
        EditorButtons::remove(QStringLiteral("删除待办"), QStringLiteral("todoDeleteButton"), [this] { deleteTap(); }, this);
    // A new to-do has no stored row yet that could be finished or deleted.
    doneButton_->setVisible(!isNew_);
    deleteButton_->setVisible(!isNew_);

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("todoEditScroll")).rows;
    stack->addWidget(FormCard::make(QStringLiteral("待办内容"),
                              QStringLiteral("可手写，也可点击下方按钮说话；说出上午10点等具体时间会自动填提醒"),
                              {titleField_, kindField_, urgentRow_}));
    stack->addWidget(FormCard::make(
        QStringLiteral("时间与提醒"),
        QStringLiteral("开启提醒或写入日历时必须填写截止日期；可提前 15 分钟、1 小时，或当天早上 / 前一晚提醒"),
        {dateField_, timeField_, remindField_, repeatField_, calendarRow_}));
    stack->addWidget(FormCard::make(QStringLiteral("补充"), QStringLiteral("可关联多位学生，方便家访、谈话或单独通知"),
                              {studentField_, noteArea_}));
    stack->addWidget(saveButton_);
    stack->addWidget(doneButton_);
    stack->addWidget(deleteButton_, 0, Qt::AlignHCenter);

    typedOverlay_ = new TodoVoiceListenOverlay(this);
    typedOverlay_->hide();
    // Either way she goes on typing in the title.
    connect(typedOverlay_, &TodoVoiceListenOverlay::typedSentence, this, [this](const QString& typed) {
        typedOverlay_->endTyping();
        // What a finished dictation leaves: the sentence after the text already there.
        titleField_->textView()->setPlainText(titleField_->textView()->toPlainText() + typed);
        // setPlainText() puts the cursor at the start of the text, so it has to be moved to the
        // end for further typing.
        titleField_->focusAtEnd();
        applySpokenTimeIfNeeded(typed);
    });
    connect(typedOverlay_, &TodoVoiceListenOverlay::typingCancelled, this, [this] {
        typedOverlay_->endTyping();
        titleField_->giveKeysBack();
    });
}

void TodoEditViewController::fill()
{
    titleField_->textView()->setPlainText(item_.title);
    if (const std::optional<QDateTime> due = item_.dueDateTime()) {
        dateField_->setDateString(StudentDateFormat::day(due->date()));
        timeField_->setTimeString(ClockTime::format(due->time()));
    } else {
        dateField_->setDateString(std::nullopt);
        // Only a suggestion. Without a day, combine() yields nothing, so 18:00 alone does not give
        // the to-do a due time.
        timeField_->setTimeString(QStringLiteral("18:00"));
    }
    remindField_->applySelection(TodoReminds::title(item_.remind));
    repeatField_->applySelection(TodoRepeats::title(item_.repeatRule));
    calendarRow_->setOn(item_.calendarSync);
    urgentRow_->setOn(item_.isUrgent);
    noteArea_->textView()->setPlainText(item_.note.value_or(QString()));
    refreshDoneButton();
    // An unreadable roster keeps the linked ids, so saving unlinks nobody.
    studentField_->bindRoster(LinkedStudentIds::parse(item_.studentLocalId));
}

void TodoEditViewController::refreshKinds()
{
    kindChoice_->refresh();
}

void TodoEditViewController::refreshDoneButton()
{
    // Done is tested first, so a finished to-do offers its return to open even when it repeats.
    if (item_.isDone()) {
        doneButton_->setText(QStringLiteral("恢复为未完成"));
    } else if (item_.repeatRule != TodoRepeat::None) {
        doneButton_->setText(QStringLiteral("记一次完成（推到下次）"));
    } else {
        doneButton_->setText(QStringLiteral("标为完成"));
    }
}

void TodoEditViewController::calendarSwitched()
{
    // Switching off needs no permission. This also ends the call at once should the setOn(false)
    // below report a change of its own.
    if (!calendarRow_->isOn()) {
        return;
    }
    QPointer<TodoEditViewController> self(this);
    TodoCalendarService::shared().requestIfNeeded([self](bool granted) {
        if (!self || granted) {
            return;
        }
        // A refusal turns the switch back off, so the form does not promise an event that cannot
        // be written. The teacher may have left before the answer came, hence the check of self
        // above.
        self->calendarRow_->setOn(false);
        self->presentSimpleAlert(QStringLiteral("日历未开启"),
                                 QStringLiteral("请到「设置 > 日历」中允许本 App 访问日历，才能写入系统日历提醒。"));
    });
}

// Overwrites the working copy with what the fields show now. It can run more than once for one
// save, since saveTap() needs the wishes for reminder and calendar early and saveBeforeLeaving()
// reads the form again just before storing.
void TodoEditViewController::applyForm()
{
    item_.title = titleField_->text();
    item_.kindRaw = kindChoice_->chosenKind();
    // A title that matches no choice counts as no reminder, and likewise as no repeat below.
    item_.remind = TodoReminds::fromTitle(remindField_->selectedValue()).value_or(TodoRemind::None);
    item_.repeatRule = TodoRepeats::fromTitle(repeatField_->selectedValue()).value_or(TodoRepeat::None);
    item_.calendarSync = calendarRow_->isOn();
    std::optional<QDateTime> due = TodoDateTime::combine(dateField_->dateString(), timeField_->timeString());
    // A reminder or a calendar event needs a moment to hang on, so a missing date is filled in:
    // saved at 17:00 the to-do is due today at 18:00, saved at 19:00 it is due tomorrow at 18:00.
    // A repeat rule alone does not cause this.
    if (!due && (item_.calendarSync || item_.remind != TodoRemind::None)) {
        due = TodoDateTime::defaultDue(Clock::now());
    }
    item_.setDueDateTime(due);
    item_.isUrgent = urgentRow_->isOn();
    item_.note = noteArea_->text();
    item_.studentLocalId = LinkedStudentIds::encode(studentField_->selectedIds());
}

// Asks for notifications first, then for the calendar, then decides; each step starts from the
// answer of the one before. A permission the form does not need is passed on as granted, so it
// raises no alert.
void TodoEditViewController::saveTap()
{
    applyForm();
    const bool wantsReminder = item_.remind != TodoRemind::None;
    const bool wantsCalendar = item_.calendarSync;
    QPointer<TodoEditViewController> self(this);
    auto decide = [self, wantsReminder, wantsCalendar](bool notificationsAllowed, bool calendarAllowed) {
        if (!self) {
            return;
        }
        // Checks the form once more, because this may run only after an alert has been dismissed.
        auto persist = [self] {
            if (self) {
                self->persistAndPop();
            }
        };
        // At most one alert appears. When both permissions are refused, the notification alert is
        // shown and the calendar one is skipped. Either way persist follows, so a refusal does not
        // stop the to-do from being stored.
        if (wantsReminder && !notificationsAllowed) {
            self->presentSimpleAlert(QStringLiteral("通知未开启"),
                                     QStringLiteral("待办已可保存，但系统未允许通知。请到「设置 > 通知」中打开本 "
                                                    "App，否则到点不会弹出提醒。"),
                                     persist);
        } else if (wantsCalendar && !calendarAllowed) {
            self->presentSimpleAlert(QStringLiteral("日历未开启"),
                                     QStringLiteral("待办已可保存，但系统未允许访问日历。请到「设置 > 日历」中打开本 "
                                                    "App，否则不会写入系统日历。"),
                                     persist);
        } else {
            persist();
        }
    };
    auto askCalendar = [wantsCalendar, decide](bool notificationsAllowed) {
        if (!wantsCalendar) {
            decide(notificationsAllowed, true);
            return;
        }
        TodoCalendarService::shared().requestIfNeeded(
            [decide, notificationsAllowed](bool granted) { decide(notificationsAllowed, granted); });
    };
    if (wantsReminder) {
        TodoReminderService::shared().requestIfNeeded(askCalendar);
    } else {
        // No reminder is wanted, so the notification question is skipped and counts as answered
        // with yes.
        askCalendar(true);
    }
}

// Reads the form itself, so it also works when called without saveTap(). It asks for no permission
// and shows no permission alert. The calendar choice is remembered before the to-do is stored, and
// so does not depend on the outcome of the save.
bool TodoEditViewController::saveBeforeLeaving()
{
    applyForm();
    UserDefaults::standard().setValue(TeacherTodo::calendarDefaultKey, item_.calendarSync);
    return storeForm([this] { TodoStore::shared().save(item_); });
}

void TodoEditViewController::persistAndPop()
{
    // On a failed save the form stays open with everything the teacher entered.
    if (saveBeforeLeaving()) {
        popSelf();
    }
}

// toggleDone() gets only the id and works on the stored to-do, so the form is saved first;
// otherwise edits made since opening would be missing from it. If either call throws a
// KivoraError, the message is shown and the form stays open.
void TodoEditViewController::toggleDoneTap()
{
    applyForm();
    try {
        TodoStore::shared().save(item_);
        TodoStore::shared().toggleDone(item_.localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法更新"), error.userMessage());
        return;
    }
    popSelf();
}

void TodoEditViewController::deleteTap()
{
    confirmAndDelete(
        this, QStringLiteral("删除待办？"), item_.title,
        [id = item_.localId] { TodoStore::shared().deleteTodo(id); }, [this] { popSelf(); });
}

// Takes over what the sentence contains and leaves the other fields alone. The repeat rule is read
// first because the first due time depends on it: a sentence may name a rule without a clock time,
// and firstDue() is then asked with the rule alone.
void TodoEditViewController::applySpokenTimeIfNeeded(const QString& spokenText)
{
    const QString spoken = spokenText.trimmed();
    if (spoken.isEmpty()) {
        return;
    }
    const TodoRepeat rule = TodoVoiceTimeParser::parseRepeat(spoken);
    if (rule != TodoRepeat::None) {
        repeatField_->applySelection(TodoRepeats::title(rule));
    }
    const QDateTime now = Clock::now();
    const TodoVoiceTimeParser::TimeParse parsed = TodoVoiceTimeParser::parseTime(spoken, now);
    // A time already past is explained and leaves date, time and reminder untouched, but the
    // repeat found above stays selected and students are still matched below.
    if (parsed.kind == TodoVoiceTimeParser::TimeParse::Kind::Past) {
        presentSimpleAlert(QStringLiteral("时间已经过了"), parsed.message);
    } else {
        const std::optional<QDateTime> clockDue = parsed.kind == TodoVoiceTimeParser::TimeParse::Kind::Due
                                                      ? std::optional(parsed.due)
                                                      : std::nullopt;
        const std::optional<QDateTime> due =
            TodoVoiceTimeParser::firstDue(rule, clockDue, now, TodoVoiceTimeParser::weeklyWeekday(spoken));
        if (due) {
            dateField_->setDateString(StudentDateFormat::day(due->date()));
            timeField_->setTimeString(ClockTime::format(due->time()));
            // A due time found in speech switches on a reminder at that time only if none was
            // chosen; an earlier choice, such as one hour ahead, is kept.
            if (remindField_->selectedValue() == TodoReminds::title(TodoRemind::None)) {
                remindField_->applySelection(TodoReminds::title(TodoRemind::AtDue));
            }
        }
    }
    const QStringList students = TodoVoiceTimeParser::matchStudents(spoken);
    // A sentence that names no student must not clear a selection made by hand.
    if (!students.isEmpty()) {
        studentField_->setSelectedIds(students);
    }
}

// The kinds are read again at each appearance, so changes made to them while another page was in
// front show up here.
void TodoEditViewController::viewWillAppear()
{
    refreshKinds();
}

// Ends both ways of voice input, so neither the dictation nor the typing overlay carries on behind
// the next page. endTyping() is called whether or not the overlay was open.
void TodoEditViewController::viewWillDisappear()
{
    titleField_->stopDictation();
    typedOverlay_->endTyping();
}
