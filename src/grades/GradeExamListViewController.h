#pragma once

#include "grades/GradeAllSubjectsViewController.h"
#include "grades/GradeExamFilter.h"
#include "storage/ScoreExam.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/ViewController.h"

struct GradeAllSubjectsImportPreview;
class ExamListModel;
class FloatingTextButton;
class RecordListView;

// "成绩管理": the current class's exams with their subject filter, the hub of
// the exam form, score entry and the grade spreadsheets. A row opens its score
// entry; its context menu edits or removes it, Delete asks first.
class GradeExamListViewController : public ViewController {
    Q_OBJECT
public:
    explicit GradeExamListViewController(QWidget* parent = nullptr);

    void viewWillAppear() override;
    void reload();

    // The "确认导入" text of an all-subjects file.
    static QString allSubjectsConfirmation(const GradeAllSubjectsImportPreview& preview,
                                           const GradeAllSubjectsImportMeta& meta);

private:
    void buildList();
    void loadExams();
    void applyFilter();
    void filterTap();
    void chooseFilter(const GradeExamFilter& filter);
    void addTap();
    void sheetTap();
    void openColumnSettings();
    void openAllSubjectsTemplate();
    void openAllSubjectsImport();
    void openAllSubjects(GradeAllSubjectsViewController::Mode mode);
    void shareTemplate();
    void exportAll();
    void pickMixedImport();
    void previewMixed(const FilePicker::Handle& file);
    void previewAllSubjects(const FilePicker::Handle& file, const GradeAllSubjectsImportMeta& meta);
    void editExam(const ScoreExam& exam);
    void openAnalysis(const std::optional<QString>& examLocalId);
    void openClassRank();
    void deleteExam(const QString& localId);
    QWidget* barButton(const QString& objectName) const;

    QList<ScoreExam> allExams_;
    int classSize_ = 0;
    GradeExamFilter filter_;
    ExamListModel* model_ = nullptr;
    RecordListView* list_ = nullptr;
    FloatingTextButton* floatingFilterButton_ = nullptr;
};
