#pragma once

#include "points/PointEntry.h"
#include "points/PointStudentSummary.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>

class PointPetIconView;
class RowStack;
class QLabel;

// One student's ledger ("流水"): the standing with the pet on top, every entry
// newest first. "记分" adds an entry by rule or a custom amount, "换宠物" (or a
// click on the pet) changes the pet, and an entry's "撤销" removes it.
class PointStudentViewController : public ViewController {
    Q_OBJECT
public:
    explicit PointStudentViewController(const PointStudentSummary& summary, QWidget* parent = nullptr);

    void reload();
    const PointStudentSummary& summary() const { return summary_; }
    const QList<PointEntry>& entries() const { return entries_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void addTap();
    void promptCustom();
    bool applyEntry(const QString& title, qint64 delta, const std::optional<QString>& ruleLocalId);
    void undo(const QString& entryLocalId);
    void changePetTap();

    PointStudentSummary summary_;
    QList<PointEntry> entries_;
    CoalescedReload reloader_;
    PointPetIconView* petIcon_ = nullptr;
    QLabel* header_ = nullptr;
    RowStack* rows_ = nullptr;
};
