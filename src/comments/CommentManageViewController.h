#pragma once

#include "comments/CommentBankGroup.h"
#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"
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
// ("评语库"), with the comment spreadsheets under "表格". Reloads on every
// change of student data.
class CommentManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit CommentManageViewController(QWidget* parent = nullptr);

    void reload();
    void segmentChanged(int index);
    void generateTap();
    void sheetTap();

private:
    void buildUI();
    void refreshNav();
    void updateEmpty();
    void fillStudents();
    QList<StudentListItem> visibleStudents() const;
    void openStudent(int row);
    void runGenerate(bool overwrite);
    void share(const std::function<QString()>& write, const QString& failureTitle);
    void importComments();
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
