#pragma once

#include "duty/DutyGroup.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QList>

class DutyGroupedList;

// "值日小组": the class's duty groups with their sizes; add a group, split the
// class, delete a group (at once), open a group in the editor.
class DutyGroupsViewController : public ViewController {
    Q_OBJECT
public:
    explicit DutyGroupsViewController(QWidget* parent = nullptr);

    void reload();
    void viewWillAppear() override;
    void addTap();
    void splitTap();

    const QList<DutyGroup>& items() const { return items_; }

private:
    void deleteRow(int row);

    QList<DutyGroup> items_;
    QHash<QString, qsizetype> memberCounts_;
    DutyGroupedList* tableView_ = nullptr;
};
