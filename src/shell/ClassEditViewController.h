#pragma once

#include "storage/SchoolClass.h"
#include "ui_kit/ViewController.h"

#include <optional>

class GradientButton;
class LabeledField;

// Creates a class (no class given) or renames, annotates and deletes one.
class ClassEditViewController : public ViewController {
    Q_OBJECT
public:
    explicit ClassEditViewController(const std::optional<SchoolClass>& item, QWidget* parent = nullptr);

    bool isNew() const { return isNew_; }
    const SchoolClass& item() const { return item_; }

    void saveTap();
    void deleteTap();

private:
    void buildUI();
    void save();

    SchoolClass item_;
    bool isNew_ = false;
    LabeledField* nameField_ = nullptr;
    LabeledField* noteField_ = nullptr;
    GradientButton* saveButton_ = nullptr;
};
