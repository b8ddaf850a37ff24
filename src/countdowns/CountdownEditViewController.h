#pragma once

#include "countdowns/CountdownRecord.h"
#include "ui_kit/RecordEditViewController.h"

class GradientButton;
class LabeledDateField;
class LabeledField;
class LabeledMultiStudentField;
class LabeledOptionField;
class LabeledSwitchRow;
class LabeledTextArea;
class QLabel;
class QPushButton;

// The form of one countdown, new or stored, with a live preview of its days.
// Nothing is written until the teacher saves or deletes.
class CountdownEditViewController : public RecordEditViewController<CountdownRecord> {
    Q_OBJECT
public:
    explicit CountdownEditViewController(const CountdownRecord& item, QWidget* parent = nullptr);

    bool saveBeforeLeaving() override;
    void deleteTap();
    void refreshPreview();

private:
    void buildUI();
    void fill();
    void applyForm();

    LabeledField* titleField_ = nullptr;
    LabeledOptionField* kindField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledSwitchRow* yearlyRow_ = nullptr;
    LabeledSwitchRow* pinnedRow_ = nullptr;
    LabeledMultiStudentField* studentField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
