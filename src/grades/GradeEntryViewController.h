#pragma once

#include "grades/ScoreEntryCell.h"
#include "grades/ScoreEntryDraft.h"
#include "storage/ScoreExam.h"
#include "storage/StudentListItem.h"
#include "storage/StudentScore.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <optional>

class GradientButton;
class QLabel;
class RowListView;
class ScoreEntryRows;

// "录入成绩": the scores of one exam for every student of the class, typed
// into a draft, ordered by number or by this exam's score with ranks, and
// written into the students' records on "保存".
class GradeEntryViewController : public ViewController {
    Q_OBJECT
public:
    explicit GradeEntryViewController(const QString& examLocalId, QWidget* parent = nullptr);

    const QString& examLocalId() const { return examLocalId_; }

    // Typed scores that differ from the stored ones.
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;
    // Back on the screen, score order takes in what was typed.
    void viewWillAppear() override;
    // The keys start in the first empty score field, ready for digits.
    void viewDidAppear() override;

protected:
    // Enter outside a score field goes to the first empty score, never to
    // the save that closes the screen (Ctrl+S saves).
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class EntrySort { StudentNo, ScoreDesc };

    void buildLayout();
    void reload();
    void refreshHeader();
    // Puts the students in the order chosen, with ranks in score order.
    void arrangeStudents();
    // Re-sorts the rows in place; typing alone never does.
    void applyEntrySort();
    RowListView* makeList();
    void textChanged(const QString& studentLocalId, const QString& text);
    // The score field of the row at `row`, focused with its text selected.
    void editField(int row);
    // The first row without a score, or -1 when every student has one.
    int firstEmptyRow() const;
    bool editsScore() const;
    // The list scrolled: a score field out of sight gives up the keys.
    void fieldScrolled();
    // Enter or Tab in a score field: on to the next student's field, as in a
    // spreadsheet (Shift+Tab: the previous one); false when there is none.
    bool leaveField(const QString& studentLocalId, ScoreEntryCell::Leave leave);
    void moreTap();
    void sortTap();
    void pickImport();
    void confirmImport(const FilePicker::Handle& file);
    void runImport(const FilePicker::Handle& file, const QString& sheet);
    void chooseSort(EntrySort sort);
    void saveTap();
    // "无法保存" naming the student whose score is refused ("「刘洋」的" +
    // `refusal`); the keys then go to her field.
    void refuseScore(const StudentListItem& student, const QString& refusal);
    void giveKeysToField(const QString& studentLocalId);
    QWidget* moreAnchor() const;

    const QString examLocalId_;
    std::optional<ScoreExam> exam_;
    QList<StudentListItem> students_;
    ScoreEntryDraft draft_;
    QHash<QString, StudentScore> existing_;
    EntrySort entrySort_ = EntrySort::StudentNo;
    QHash<QString, int> rankByStudent_;
    // The row whose score field is open.
    QPersistentModelIndex editing_;
    // While the list scrolls to the open field, not away from it.
    bool followingField_ = false;

    QLabel* titleLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QLabel* statLabel_ = nullptr;
    ScoreEntryRows* rows_ = nullptr;
    RowListView* tableView_ = nullptr;
    GradientButton* saveButton_ = nullptr;
};
