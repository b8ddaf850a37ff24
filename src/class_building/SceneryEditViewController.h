#pragma once

#include "class_building/SceneryRecord.h"
#include "ui_kit/PhotoRecordEditViewController.h"

class GradientButton;
class LabeledDateField;
class LabeledField;
class LabeledOptionField;
class LabeledTextArea;
class QPushButton;

// The form of one class-building photo record, new or stored: up to nine
// photos, caption, album, day and remark.
class SceneryEditViewController : public PhotoRecordEditViewController<SceneryRecord> {
    Q_OBJECT
public:
    static constexpr int kMaximumPhotos = 9;

    explicit SceneryEditViewController(const SceneryRecord& item, QWidget* parent = nullptr);

    bool saveBeforeLeaving() override;
    void deleteTap();

private:
    void buildUI();
    void fill();
    void applyForm();

    LabeledField* titleField_ = nullptr;
    LabeledOptionField* albumField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
