#pragma once

#include "duty/DutyGroupRoster.h"
#include "duty/DutySettings.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <QStringList>
#include <memory>

class DutyGroupedList;
class PickedFile;
class QLabel;

// "值日安排": today's duty of the current class (the header row with the day,
// the schedule mode and the rotation; the groups on duty; the others), and
// the way to the group and role screens, the split, the roster workbook, its
// import and the exports.
class DutyListViewController : public ViewController {
    Q_OBJECT
public:
    explicit DutyListViewController(QWidget* parent = nullptr);

    void reload();
    void viewWillAppear() override;

    void manageTap();
    void autoSplitPrompt();
    void shareImportTemplate();
    void openRosterImporter();
    void exportTap();
    void copyTodayText();
    void shareRosterExcel();
    void presentScheduleSheet();
    void headerRotate();

    const DutySettings& settings() const { return settings_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void placeEmptyNote();
    QWidget* makeHeaderRow();
    QWidget* makePlaceholderRow() const;
    void rowActivated(int section, int row);
    void share(const QStringList& files);
    void importPicked(std::shared_ptr<PickedFile> file);
    void runImport(const std::shared_ptr<PickedFile>& file, const QString& classId, const QString& sheet);
    void rotate();
    void setMode(DutyScheduleMode mode);
    void setAutoByDay(bool autoByDay);
    QWidget* manageButton() const;

    QList<DutyGroupRoster> rosters_;
    QList<DutyGroupRoster> otherRosters_;
    DutySettings settings_;
    DutyGroupedList* tableView_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
