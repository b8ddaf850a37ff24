#pragma once

#include "todos/TeacherTodo.h"
#include "ui_kit/RecordEditViewController.h"

class GradientButton;
class LabeledDateField;
class LabeledMultiStudentField;
class LabeledOptionField;
class LabeledSwitchRow;
class LabeledTextArea;
class LabeledTimeField;
class QPushButton;
class SpeechInputService;
class TodoKindChoice;
class TodoVoiceListenOverlay;

// The form of one to-do, new or stored. Nothing is written until the teacher
// saves, marks it done or deletes it; saving first asks for the notification
// and calendar permissions the form needs, and a refusal only explains itself.
// The title can be dictated, or typed as one sentence where speech is
// unavailable; a time in it fills the date, time and reminder.
class TodoEditViewController : public RecordEditViewController<TeacherTodo> {
    Q_OBJECT
public:
    // `speech` is the dictation service of the title (the shared one when nullptr).
    explicit TodoEditViewController(const TeacherTodo& todo, SpeechInputService* speech = nullptr,
                                    QWidget* parent = nullptr);

    void saveTap() override;
    bool saveBeforeLeaving() override;
    void toggleDoneTap();
    void deleteTap();
    // Reloads the kind choices, keeping the chosen kind while it exists.
    void refreshKinds();

    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void buildUI();
    void fill();
    void applyForm();
    void persistAndPop();
    // The time, repeat and students of a dictated (or typed) title.
    void applySpokenTimeIfNeeded(const QString& spokenText);
    void refreshDoneButton();
    void calendarSwitched();
    SpeechInputService& speech() const;

    SpeechInputService* speech_ = nullptr;
    TodoKindChoice* kindChoice_ = nullptr;

    LabeledTextArea* titleField_ = nullptr;
    LabeledOptionField* kindField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledTimeField* timeField_ = nullptr;
    LabeledOptionField* remindField_ = nullptr;
    LabeledOptionField* repeatField_ = nullptr;
    LabeledSwitchRow* calendarRow_ = nullptr;
    LabeledSwitchRow* urgentRow_ = nullptr;
    LabeledMultiStudentField* studentField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* doneButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    // Where speech is unavailable, the title's sentence is typed here.
    TodoVoiceListenOverlay* typedOverlay_ = nullptr;
};
