#pragma once

#include "duty/DutyGroup.h"
#include "duty/DutyManageScreen.h"

#include <QHash>
#include <QList>

// "值日小组": the class's duty groups with their sizes; add a group, split the
// class, delete a group (at once from its menu, asked first from the keys),
// open a group in the editor.
class DutyGroupsViewController : public DutyManageScreen {
    Q_OBJECT
public:
    explicit DutyGroupsViewController(QWidget* parent = nullptr);

    void reload() override;
    void viewWillAppear() override;
    void addTap();
    void splitTap();

    const QList<DutyGroup>& items() const { return items_; }

private:
    qsizetype itemCount() const override { return items_.size(); }
    QString itemKey(int row) const override;
    void openItem(int row) override;
    // The group's editor; the group she saves there becomes the current row.
    void openEditor(const DutyGroup& group, bool isNew);
    RecordDeletion deletionOf(int row) override;

    QList<DutyGroup> items_;
    QHash<QString, qsizetype> memberCounts_;
};
