#pragma once

#include "storage/StudentAggregate.h"
#include "storage/StudentCustomField.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class ChipGroupView;
class GradientButton;
class GuardianEditorView;
class LabeledDateField;
class LabeledField;
class LabeledOptionField;
class LabeledSegmentField;
class LabeledTextArea;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
struct GuardianRecord;

// The one form on which a student is created ("新增学生", no id) or edited
// ("编辑学生"): basic data, family with the guardians, health, residence and
// the class's own columns. Saving hands the whole student to the store; the
// records the form does not show come from the student as loaded.
class StudentEditViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentEditViewController(const std::optional<QString>& localId, QWidget* parent = nullptr);

    void saveTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;
    StudentAggregate buildAggregate() const;
    void addGuardianTap();

    const QList<GuardianEditorView*>& guardianEditors() const { return guardianEditors_; }

    void viewDidAppear() override;

private:
    void buildUI();
    QWidget* makeResidenceCard();
    void rebuildCustomCard();
    void loadIfNeeded();
    void fill(const StudentAggregate& aggregate);
    void fillCustom(const StudentAggregate& aggregate);
    void showEthnicity(const QString& ethnicity);
    void addGuardianEditor(const GuardianRecord& record, bool canDelete);
    void removeGuardian(GuardianEditorView* editor);
    void relayoutGuardianStack();
    void orderGuardianTabs();
    void refreshGuardianDeleteButtons();
    void updateDormFieldsVisibility();
    void applyBirthdayFromIdCard(bool overwrite);
    void studentNoChanged(const QString& text);
    StudentProfile readProfile() const;
    HealthRecord readHealth() const;
    ResidenceRecord readResidence() const;
    QList<StudentCustomValue> readCustomValues() const;
    void leave();

    std::optional<QString> editingLocalId_;
    QString studentLocalId_;
    std::optional<StudentAggregate> existing_;
    std::optional<QString> loadError_;
    // The number field's text before the edit being handled (a line edit
    // tells of the edit before the change), to tell a paste from a keystroke.
    QString numberShown_;

    QScrollArea* scrollView_ = nullptr;
    QVBoxLayout* stack_ = nullptr;
    LabeledField* nameField_ = nullptr;
    LabeledSegmentField* genderField_ = nullptr;
    LabeledField* studentNoField_ = nullptr;
    LabeledDateField* birthdayField_ = nullptr;
    LabeledOptionField* ethnicityField_ = nullptr;
    LabeledField* idCardField_ = nullptr;
    LabeledField* phoneField_ = nullptr;
    LabeledField* addressField_ = nullptr;
    ChipGroupView* situationChips_ = nullptr;
    LabeledTextArea* familyNoteArea_ = nullptr;
    LabeledOptionField* bloodField_ = nullptr;
    LabeledField* allergyField_ = nullptr;
    LabeledField* chronicField_ = nullptr;
    LabeledTextArea* healthNoteArea_ = nullptr;
    LabeledOptionField* residenceTypeField_ = nullptr;
    QWidget* dormFieldsStack_ = nullptr;
    LabeledField* dormBuildingField_ = nullptr;
    LabeledField* dormRoomField_ = nullptr;
    LabeledField* bedNoField_ = nullptr;
    LabeledOptionField* mealsField_ = nullptr;
    LabeledOptionField* eveningStudyField_ = nullptr;
    LabeledOptionField* commuteField_ = nullptr;
    LabeledTextArea* residenceNoteArea_ = nullptr;
    QVBoxLayout* guardianStack_ = nullptr;
    QList<GuardianEditorView*> guardianEditors_;
    QPushButton* addGuardianButton_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QList<StudentCustomField> customFields_;
    QList<LabeledField*> customFieldViews_;
    QWidget* customCard_ = nullptr;
    FormInputs inputs_{this};
};
