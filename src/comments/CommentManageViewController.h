#pragma once

#include "comments/CommentBankGroup.h"
#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/ViewController.h"

#include <QHash>

class CommentBankSegment;
class CommentStudentRows;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RecordListView;
class SegmentedControl;

// The root of 评语管理: every student with the latest comment ("学生评语",
// searchable, whole-class generation) and the class's sentence bank
// ("评语库"), with the comment spreadsheets under "表格". A change of student
// data reads again what it touched: a saved comment the comments, a change of
// the bank the bank, anything else the whole screen.
class CommentManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit CommentManageViewController(QWidget* parent = nullptr);

    void reload();
    // Reads again only `part` of the students' data (a StoreNotifications
    // part), of one student when `studentLocalId` is given, or everything
    // for an empty or unknown part.
    void reloadPart(const QString& part, const QString& studentLocalId = QString());
    void segmentChanged(int index);
    void generateTap();
    void sheetTap();

private:
    void buildUI();
    void refreshNav();
    // The latest comment of every student, or of the one given.
    void loadComments(const QString& studentLocalId);
    void loadBank();
    void updateEmpty();
    void fillStudents();
    QList<StudentListItem> visibleStudents() const;
    void openStudent(int row);
    void runGenerate(bool overwrite);
    void share(const std::function<QString()>& write, const QString& failureTitle);
    void importComments();
    void previewImport(FilePicker::Handle file, const QString& classId);
    void runImport(const FilePicker::Handle& file, const QString& classId, const QString& sheet);
    // "没有读到有效评语行。…".
    static QString nothingRead();
    QWidget* barButton(const QString& objectName) const;

    QList<StudentListItem> students_;
    QHash<QString, StudentComment> comments_;
    QString keyword_;
    int segmentIndex_ = 0;
    QList<CommentBankGroup> bankGroups_;

    SegmentedControl* segment_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QStackedWidget* lists_ = nullptr;
    CommentStudentRows* studentRows_ = nullptr;
    RecordListView* studentList_ = nullptr;
    CommentBankSegment* bankList_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
