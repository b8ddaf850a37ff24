#pragma once

#include "storage/SchoolStage.h"
#include "storage/Subject.h"

#include <QWidget>
#include <functional>

class LabeledOptionField;
class QPushButton;

// Picks a school subject: a stage filter (remembered per class when the
// teacher changes it), the subjects that stage offers with the class's own,
// and a button to add an own subject. Reloads on every student-data change,
// keeping its choice while it is offered.
class GradeSubjectPicker : public QWidget {
    Q_OBJECT
public:
    explicit GradeSubjectPicker(QWidget* parent = nullptr);
    ~GradeSubjectPicker() override;

    // Runs after the teacher changes the stage or the subject, or adds one.
    std::function<void()> onChanged;

    // Shows a stage that offers `selected`, loads the list and selects it;
    // the remembered stage is left as it is.
    void prepare(const Subject& selected);
    Subject selectedSubject() const { return selectedSubject_; }
    SchoolStage selectedStage() const;

    static QString stageTitle(SchoolStage stage);

    LabeledOptionField* stageField() const { return stageField_; }
    LabeledOptionField* subjectField() const { return subjectField_; }

private:
    void stageChanged();
    void subjectChanged();
    void reloadOptions();
    void addTap();

    LabeledOptionField* stageField_ = nullptr;
    LabeledOptionField* subjectField_ = nullptr;
    QPushButton* addButton_ = nullptr;
    Subject selectedSubject_ = Subject::chinese();
};
