#pragma once

#include "class_building/SceneryRecord.h"
#include "storage/UnsavedPhotoSweep.h"
#include "ui_kit/RecordEditViewController.h"

class GradientButton;
class ImagePickHelper;
class LabeledDateField;
class LabeledField;
class LabeledOptionField;
class LabeledTextArea;
class PhotoStripView;
class QImage;
class QPushButton;

// The form of one class-building photo record, new or stored: up to nine
// photos, caption, album, day and remark. Photos picked here are written only
// when the record is saved; leaving without saving removes the files the
// stored row does not list.
class SceneryEditViewController : public RecordEditViewController<SceneryRecord> {
    Q_OBJECT
public:
    static constexpr int kMaximumPhotos = 9;

    explicit SceneryEditViewController(const SceneryRecord& item, QWidget* parent = nullptr);

    int photoCount() const;

    void saveTap() override;
    void deleteTap();
    void addPhotoTap();
    void appendPhoto(const QImage& image);
    void openPhoto(int index);

    void viewDidDisappear() override;

private:
    void buildUI();
    void fill();
    void applyForm();

    UnsavedPhotoSweep unsavedPhotos_;
    ImagePickHelper* imagePicker_ = nullptr;

    PhotoStripView* photoStrip_ = nullptr;
    LabeledField* titleField_ = nullptr;
    LabeledOptionField* albumField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledTextArea* noteArea_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
