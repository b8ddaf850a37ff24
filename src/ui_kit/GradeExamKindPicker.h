#pragma once

#include "storage/ExamKind.h"

#include <QWidget>
#include <functional>

class LabeledOptionField;
class QPushButton;

// Picks the kind of an exam from the built-in kinds and the class's own, with
// a button to add an own kind. Reloads on every student-data change.
class GradeExamKindPicker : public QWidget {
    Q_OBJECT
public:
    explicit GradeExamKindPicker(QWidget* parent = nullptr);
    ~GradeExamKindPicker() override;

    // Runs after the teacher picks a kind or adds one.
    std::function<void()> onChanged;

    void prepare(const ExamKind& selected);
    // The kind whose title is shown; unit when none matches.
    ExamKind selectedKind() const;

    LabeledOptionField* kindField() const { return kindField_; }

private:
    void reloadOptions();
    void addTap();
    // Shows a kind just added as the one chosen.
    void pick(const ExamKind& added);

    LabeledOptionField* kindField_ = nullptr;
    QPushButton* addButton_ = nullptr;
};
