#pragma once

#include "duty/DutyManageScreen.h"
#include "duty/DutyRole.h"

#include <QList>
#include <optional>

// "值日分工": the class's duty roles, the leader first; add, rename, and
// delete any role but the leader.
class DutyRolesViewController : public DutyManageScreen {
    Q_OBJECT
public:
    explicit DutyRolesViewController(QWidget* parent = nullptr);

    void reload() override;
    void addTap();
    void editRole(const std::optional<DutyRole>& role);

    const QList<DutyRole>& items() const { return items_; }

private:
    // A refusal shows over `prompt`, which keeps the name typed.
    bool save(QWidget* prompt, const std::optional<DutyRole>& role, const QString& title);
    qsizetype itemCount() const override { return items_.size(); }
    QString itemKey(int row) const override;
    void openItem(int row) override;
    RecordDeletion deletionOf(int row) override;

    QList<DutyRole> items_;
};
