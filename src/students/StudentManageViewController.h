#pragma once

#include "students/StudentRosterModel.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class PickedFile;
class StudentListCell;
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
    void confirmDelete(const StudentListItem& item);
    void call(const std::optional<QString>& phone);

    // The spreadsheet menu and its import: read the picked file behind the
    // overlay, confirm the count, import behind the overlay, report.
    void sheetTap();
    void openClassQR();
    void importPickedFile(std::shared_ptr<PickedFile> file);
    void performImport(const SheetTable& table);

    const StudentRosterModel& model() const { return model_; }
    QListWidget* tableView() const { return tableView_; }
    QWidget* emptyView() const { return emptyView_; }
    // The shown rows; the table keeps unused rows hidden for reuse.
    int rowCount() const;
    StudentListCell* cellAt(int row) const;

private:
    void buildUI();
    QWidget* makeEmptyView();
    void keywordChanged(const QString& text);
    void listAgain();
    void fillRows();
    void fitRowWidths();
    // Shows the row the keys act on; every other row on the plain card.
    void markCurrentRow(int current);
    void openRow(int row);
    void showRowMenu(const QPoint& position);
    QWidget* barButton(const QString& objectName) const;
    void openColumnSettings();
    void shareTemplate();
    void shareExport();
    void shareWritten(QString (*write)(), const QString& failureTitle);
    void pickImportFile();

    StudentRosterModel model_;
    QString keyword_;
    CoalescedReload reloading_;
    QLineEdit* searchBar_ = nullptr;
    QListWidget* tableView_ = nullptr;
    int markedRow_ = -1;
    QWidget* emptyView_ = nullptr;
    QLabel* emptyText_ = nullptr;
};
