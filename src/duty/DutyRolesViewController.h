#pragma once

#include "duty/DutyRole.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class DutyGroupedList;

// "值日分工": the class's duty roles, the leader first; add, rename, and
// delete any role but the leader.
class DutyRolesViewController : public ViewController {
    Q_OBJECT
public:
    explicit DutyRolesViewController(QWidget* parent = nullptr);

    void reload();
    void addTap();
    void editRole(const std::optional<DutyRole>& role);

    const QList<DutyRole>& items() const { return items_; }

private:
    void save(const std::optional<DutyRole>& role, const QString& title);
    void deleteRow(int row);

    QList<DutyRole> items_;
    DutyGroupedList* tableView_ = nullptr;
};
