#pragma once

#include "grades/GradeAllSubjectsImportMeta.h"
#include "storage/SchoolStage.h"
#include "storage/Subject.h"
#include "ui_kit/ViewController.h"

#include <QSet>
#include <functional>
#include <memory>

class GradeExamKindPicker;
class GradientButton;
class LabeledDateField;
class LabeledField;
class LabeledOptionField;
class PickedFile;
class QLabel;
class QListWidget;

// "全科模板" / "全科导入": one exam written in every subject. The teacher
// picks the stage and the subjects (remembered per class) and downloads the
// template, or enters the exam's name, kind and date and picks the file to
// import. The screen closes only once a file is picked, so a picker closed
// without one leaves the teacher's exam facts where they were.
class GradeAllSubjectsViewController : public ViewController {
    Q_OBJECT
public:
    enum class Mode { Template, ImportGrades };

    explicit GradeAllSubjectsViewController(Mode mode, QWidget* parent = nullptr);

    // Set by the exam list; called once the teacher has picked the file to import.
    std::function<void(const GradeAllSubjectsImportMeta&, const std::shared_ptr<PickedFile>&)> onImport;

private:
    QWidget* buildExamCard();
    QWidget* buildSubjectCard();
    void reloadSubjects();
    void refreshRows();
    void refreshSummary();
    void refreshSelectAllTitle();
    void saveSelection();
    void stageChanged();
    void toggleRow(int row);
    void toggleAll();
    void addCustomSubject();
    void primaryTap();
    GradeAllSubjectsImportMeta buildMeta() const;
    QList<Subject> chosenSubjects() const;

    const Mode mode_;
    SchoolStage stage_ = SchoolStage::Junior;
    QList<Subject> subjects_;
    QSet<QString> selectedCodes_;
    LabeledField* titleField_ = nullptr;
    GradeExamKindPicker* kindPicker_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    QLabel* fullScoreSummaryLabel_ = nullptr;
    LabeledOptionField* stageField_ = nullptr;
    QListWidget* tableView_ = nullptr;
    GradientButton* actionButton_ = nullptr;
};
