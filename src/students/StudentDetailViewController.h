#pragma once

#include "storage/StudentAggregate.h"
#include "students/StudentArchiveSources.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;
struct AttendanceKind;

// "学生档案": everything recorded about one student of the current class,
// rebuilt each time it comes on screen and whenever points or work-log
// entries change; quick actions write through the stores and reload.
class StudentDetailViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentDetailViewController(const QString& localId, QWidget* parent = nullptr);

    // The student edit form for a local id; set by the roster.
    static std::function<ViewController*(const QString& localId)>& editorFactory();

    const QString& localId() const { return localId_; }
    void reload();

    void viewWillAppear() override;

private:
    void load();
    void render();
    QString studentName() const;
    // The name as the sheets and screens opened from this page give it: with
    // the number where another student of the class bears it too.
    QString shownName() const;
    QWidget* makeHeader() const;
    QWidget* makeQRCard();
    QWidget* makeFooter() const;
    QList<QWidget*> makeInfoCards();
    QWidget* makeAttendanceCard();
    QWidget* makeBehaviorCard();
    QWidget* makePointsCard();
    QWidget* makePointsSummary(const StudentArchivePoints& points);
    QWidget* makeScoreCard();
    QWidget* makeMistakeCard();
    QWidget* makeCommentCard();
    QWidget* makeWorkLogCard();

    void push(ViewController* screen);
    void callFromValue(const QString& value);
    void editTap();
    void exportTap();
    void openQRTap();
    void openBehaviorList();
    void openScoreChart();
    void openMistake();
    void openComment();
    void openPointLedger();
    void openWorkLog(int index);

    void registerToday();
    void saveToday(const AttendanceKind& kind);
    void restoreToday();
    void addBehaviorTap();
    void addPointTap();
    // Records the entry, throwing the refusal.
    void recordPoints(const QString& title, qint64 delta, const std::optional<QString>& ruleLocalId);
    void applyPoints(const QString& title, qint64 delta, const std::optional<QString>& ruleLocalId);
    void promptCustomPoint();
    void changePetTap();

    QString localId_;
    std::optional<StudentAggregate> record_;
    QList<StudentArchiveSources::WorkLogLine> linkedWorkLogs_;
    QVBoxLayout* stack_ = nullptr;
    CoalescedReload reloads_;
    bool leaving_ = false;
};
