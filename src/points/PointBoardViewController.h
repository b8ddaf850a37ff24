#pragma once

#include "points/PointRule.h"
#include "points/PointStudentSummary.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <QPointer>
#include <optional>

class ChipRow;
class ListFootFloat;
class PointBoardRows;
class RecordListView;
class QLabel;
class QPushButton;
class QTimer;
class SegmentedControl;
class QPropertyAnimation;

// "学生积分": in "点名加分" the teacher picks a rule chip, then clicks students
// one after another, each click recording one entry (the last one can be
// undone for five seconds); "积分榜" ranks the class. Rows open the ledger
// and the pet picker; "自定义分" gives one student any amount; "设置" opens
// the point settings.
class PointBoardViewController : public ViewController {
    Q_OBJECT
public:
    enum Mode { Scoring = 0, Leaderboard = 1 };

    explicit PointBoardViewController(QWidget* parent = nullptr);

    void reload();
    Mode mode() const { return mode_; }
    const QList<PointStudentSummary>& summaries() const { return summaries_; }
    const QList<PointRule>& rules() const { return rules_; }
    QString selectedRuleId() const { return selectedRuleId_; }
    // The undo bar's countdown, 5 s unless a test shortens it.
    QTimer* undoHideTimer() const { return undoHideTimer_; }

    // Back from another feature, the ranking shows its top again.
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    RecordListView* makeList();
    // The students again, then the rest.
    void reloadRoster();
    void load();
    bool loadSettings();
    void applyLeaderboardSwitch();
    void rebuildRules();
    void applyModeUI();
    void bindRows();
    void modeChanged(int index);
    void showTopOfRanking();
    void rowTapped(int row);
    void applySelectedRule(const PointStudentSummary& summary);
    void customTap();
    void pickStudentForCustom();
    void promptCustom(const PointStudentSummary& summary);
    // The student's row becomes current, with the keys.
    void takeKeysTo(const QString& studentLocalId);
    void showUndo(const QString& entryLocalId, const QString& text);
    void hideUndoBar();
    void undoTap();
    void openLedger(const PointStudentSummary& summary);
    QWidget* barButton(const QString& objectName);

    Mode mode_ = Scoring;
    // The class's students as last read; none when they are to be read again.
    std::optional<QList<StudentListItem>> roster_;
    QList<PointStudentSummary> summaries_;
    QList<PointRule> rules_;
    QString selectedRuleId_;
    bool showLeaderboard_ = true;
    bool showTier_ = false;
    bool showPet_ = false;
    QString undoEntryId_;
    bool leftItsStack_ = false;
    CoalescedReload reloader_;

    SegmentedControl* modeControl_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    ChipRow* ruleRow_ = nullptr;
    PointBoardRows* boardRows_ = nullptr;
    RecordListView* rows_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QWidget* undoBar_ = nullptr;
    QLabel* undoLabel_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QTimer* undoHideTimer_ = nullptr;
    ListFootFloat* undoPlace_ = nullptr;
    QPointer<QPropertyAnimation> undoFade_;
};
