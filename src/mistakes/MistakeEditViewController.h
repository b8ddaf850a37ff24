#pragma once

#include "mistakes/MistakeRecord.h"
#include "ui_kit/PhotoRecordEditViewController.h"

class GradeSubjectPicker;
class GradientButton;
class LabeledDateField;
class LabeledMultiStudentField;
class LabeledOptionField;
class LabeledTextArea;
class QPushButton;

// The form of one mistake, new or stored: up to six photos, the question
// (typed or read from a photo), subject, source, cause, day, students and the
// correction note.
class MistakeEditViewController : public PhotoRecordEditViewController<MistakeRecord> {
    Q_OBJECT
public:
    static constexpr int kMaximumPhotos = 6;

    explicit MistakeEditViewController(const MistakeRecord& item, QWidget* parent = nullptr);

    bool saveBeforeLeaving() override;
    void toggleMasteredTap();
    void deleteTap();
    void deletePhoto(int index);
    void ocrTap();
    // Puts recognised text into the question, asking when it already has text.
    void applyOCR(const QString& text);

private:
    void buildUI();
    void fill();
    void recognizeExistingPhotos();
    void applyForm();
    bool persist(bool toggleMastered);
    void persistAndPop(bool toggleMastered);

    LabeledTextArea* titleArea_ = nullptr;
    QPushButton* ocrButton_ = nullptr;
    GradeSubjectPicker* subjectPicker_ = nullptr;
    LabeledOptionField* sourceField_ = nullptr;
    LabeledOptionField* typeField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledMultiStudentField* studentField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* masteredButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
