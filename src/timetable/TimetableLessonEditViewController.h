/*
 * Declares the state behind a one-lesson form: a lesson record, a new-or-stored flag, a period
 * list and one pointer for each input widget. The unsaved-changes and save-before-leaving
 * overrides let the base class deal with this form through its own interface.
 */
#pragma once

#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

// Only pointers to these widgets are held, so forward declarations are enough; FormInputs is a
// value member and needs its full header.
class GradeSubjectPicker;
class GradientButton;
class LabeledField;
class LabeledOptionField;
class LabeledTextArea;
class TimetableColorRow;

// Puts one lesson into a slot of the current board, changes it or removes it.
// The store checks everything and the screen shows what it refuses.
class TimetableLessonEditViewController : public ViewController {
    Q_OBJECT
public:
    TimetableLessonEditViewController(TimetableWeekday weekday, const TimetablePeriod& period,
                                      const std::optional<TimetableLesson>& lesson,
                                      const std::optional<TimetableWeekRule>& preferredRule,
                                      QWidget* parent = nullptr);

    bool isNew() const { return isNew_; }
    // The reference points into this screen, so copy the lesson if it must outlive it.
    const TimetableLesson& lesson() const { return lesson_; }

    void saveTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;
    void deleteTap();

private:
    void buildUI();
    void load();
    void rebuildPeriodField();
    void refreshWeekCustomVisibility();
    TimetableWeekRule selectedRule() const;

    TimetableLesson lesson_;
    bool isNew_ = true;
    QList<TimetablePeriod> periods_;
    LabeledOptionField* weekdayField_ = nullptr;
    LabeledOptionField* periodField_ = nullptr;
    LabeledOptionField* weekRuleField_ = nullptr;
    LabeledField* weekCustomField_ = nullptr;
    GradeSubjectPicker* subjectPicker_ = nullptr;
    LabeledField* classroomField_ = nullptr;
    LabeledField* teacherField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    TimetableColorRow* colorRow_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    // Declared last, so it is constructed after the fields above and before the constructor body
    // runs.
    FormInputs inputs_{this};
};
