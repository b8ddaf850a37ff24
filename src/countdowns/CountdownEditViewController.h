#pragma once

#include "countdowns/CountdownRecord.h"
#include "ui_kit/ViewController.h"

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
class CountdownEditViewController : public ViewController {
    Q_OBJECT
public:
    explicit CountdownEditViewController(const CountdownRecord& item, QWidget* parent = nullptr);

    bool isNew() const { return isNew_; }

    void saveTap();
    void deleteTap();
    void refreshPreview();

private:
    void buildUI();
    void fill();
    void applyForm();

    CountdownRecord item_;
    bool isNew_ = true;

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
