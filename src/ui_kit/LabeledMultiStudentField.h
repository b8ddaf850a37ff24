#pragma once

#include "ui_kit/LabeledBoxField.h"

#include <QList>
#include <QStringList>
#include <functional>

struct StudentListItem;

// A titled choice of any number of the class's students: the box shows the
// chosen names joined with "、" (or noneTitle), a click opens the checklist.
class LabeledMultiStudentField : public LabeledBoxField {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(QStringList selectedIds READ selectedIds USER true)
public:
    LabeledMultiStudentField(const QString& title, const QString& noneTitle, QWidget* parent = nullptr);
    ~LabeledMultiStudentField() override;

    // Runs after the teacher changes the choice.
    std::function<void()> onChange;

    // Replaces the candidates (kept in student-number order) and the choice;
    // ids of no candidate are dropped. onChange does not run.
    void bind(const QList<StudentListItem>& students, const QStringList& selectedIds);
    // Binds the current class's roster. When the roster cannot be read the
    // stored ids are kept as they are, so saving the form does not unlink
    // anyone, and the picker reads the roster again when opened.
    void bindRoster(const QStringList& selectedIds);
    // Replaces the choice, keeping ids of candidates only; runs onChange.
    void setSelectedIds(const QStringList& ids);

    QStringList selectedIds() const { return selectedIds_; }
    QString noneTitle() const { return noneTitle_; }
    const QList<StudentListItem>& students() const { return students_; }
    bool isRosterUnavailable() const { return rosterUnavailable_; }

    void openPicker();

private:
    QStringList candidateIds(const QStringList& ids) const;
    void refreshSummary();

    QString noneTitle_;
    QList<StudentListItem> students_;
    QStringList selectedIds_;
    bool rosterUnavailable_ = false;
};
