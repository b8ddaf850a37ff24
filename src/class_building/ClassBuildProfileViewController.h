/*
 * Declares the editor page, which keeps its own copy of the profile and compares the inputs with
 * their last saved state.
 */
#pragma once

#include "class_building/ClassBuildProfile.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

class LabeledField;
class LabeledTextArea;

// The class card's editor: motto, style, goal and rules, every one optional.
class ClassBuildProfileViewController : public ViewController {
    Q_OBJECT
public:
    explicit ClassBuildProfileViewController(const ClassBuildProfile& profile, QWidget* parent = nullptr);

    void saveTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    ClassBuildProfile profile_;
    LabeledTextArea* mottoArea_ = nullptr;
    LabeledField* styleField_ = nullptr;
    LabeledTextArea* goalArea_ = nullptr;
    LabeledTextArea* rulesArea_ = nullptr;
    // Initialized before the constructor body creates the fields, so its saved state has to be set
    // later with keepAsSaved().
    FormInputs inputs_{this};
};
