/*
 * Declares one form for two jobs, told apart by whether the constructor receives a class.
 * saveTap() goes through saveBeforeLeaving() to store the fields, while deleteTap() acts on the
 * stored class and ignores them.
 */
#pragma once

#include "storage/SchoolClass.h"
#include "ui_kit/RecordEditViewController.h"

#include <optional>

class GradientButton;
class LabeledField;

// Creates a class (no class given) or renames, annotates and deletes one.
class ClassEditViewController : public RecordEditViewController<SchoolClass> {
    Q_OBJECT
public:
    explicit ClassEditViewController(const std::optional<SchoolClass>& item, QWidget* parent = nullptr);

    void saveTap() override;
    bool saveBeforeLeaving() override;
    void deleteTap();

private:
    void buildUI();

    LabeledField* nameField_ = nullptr;
    LabeledField* noteField_ = nullptr;
    GradientButton* saveButton_ = nullptr;
};
