#pragma once

#include "students/StudentListCell.h"
#include "students/StudentRosterModel.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class PickedFile;
class RecordListView;
struct RecordDeletion;
class StudentRosterRows;
struct SheetTable;

// "学生管理": the current class's students as a searchable list in the order
// the teacher chose, with ranks in the point and score orders. From here a
// student is added, opened, called or deleted. Reloads fully whenever student
// data or points change; a search keystroke lists again with the scores and
// points of the last full reload.
class StudentManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentManageViewController(QWidget* parent = nullptr);
    ~StudentManageViewController() override;

    void reload();
    void addTap();
    void sortTap();
    void applySort(StudentRosterSort sort);
    void pickSubjectThenSort();
    // "班级排名", ranked by the roster's order.
    void openClassRank();
    void viewWillAppear() override;
    void confirmDelete(const StudentListItem& item);
    void call(const std::optional<QString>& phone);

    // The spreadsheet menu and its import: read the picked file behind the
    // overlay, confirm the count, import behind the overlay, report.
    void sheetTap();
    void openClassQR();
    void importPickedFile(std::shared_ptr<PickedFile> file);
    void performImport(const SheetTable& table);

    const StudentRosterModel& model() const { return model_; }
    QListView* tableView() const;
    QWidget* emptyView() const { return emptyView_; }
    int rowCount() const;
    // The row as the list paints it; none past the last row.
    std::optional<StudentListCell> cellAt(int row) const;

private:
    void buildUI();
    QWidget* makeEmptyView();
    void keywordChanged(const QString& text);
    RecordListView* makeList();
    // What deleting the student means: the question, then the deletion.
    RecordDeletion deletionOf(const StudentListItem& item);
    void listAgain();
    void openRow(int row);
    QWidget* barButton(const QString& objectName) const;
    void openColumnSettings();
    void shareTemplate();
    void shareExport();
    void shareWritten(QString (*write)(), const QString& failureTitle);
    void pickImportFile();

    StudentRosterModel model_;
    // The subject the rows were last ordered by, for the subject-score order.
    QString shownSubject_;
    QString keyword_;
    CoalescedReload reloading_;
    QLineEdit* searchBar_ = nullptr;
    StudentRosterRows* rows_ = nullptr;
    RecordListView* list_ = nullptr;
    QWidget* emptyView_ = nullptr;
    QLabel* emptyText_ = nullptr;
};
