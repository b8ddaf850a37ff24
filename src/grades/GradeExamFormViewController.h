#pragma once

#include "storage/ScoreExam.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <optional>

class GradeExamKindPicker;
class GradeSubjectPicker;
class GradientButton;
class LabeledDateField;
class LabeledField;
class LabeledTextArea;
class QLabel;

// "新建考试" / "编辑考试": one exam's title, stage and subject, kind, date,
// full score and note. The full score follows the stage and subject unless the
// teacher types one; a new exam goes straight on to its score entry.
class GradeExamFormViewController : public ViewController {
    Q_OBJECT
public:
    explicit GradeExamFormViewController(const std::optional<ScoreExam>& exam, QWidget* parent = nullptr);

    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    void buildForm();
    void fill();
    void subjectChanged();
    void updateFullScoreHint(bool manual);
    void applyDefaultFullScore(bool force);
    double defaultFullScore() const;
    QString defaultHint() const;
    void saveTap();

    ScoreExam exam_;
    bool isNew_ = false;
    LabeledField* titleField_ = nullptr;
    GradeSubjectPicker* subjectPicker_ = nullptr;
    GradeExamKindPicker* kindPicker_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledField* fullScoreField_ = nullptr;
    QLabel* fullScoreHint_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    FormInputs inputs_{this};
};
