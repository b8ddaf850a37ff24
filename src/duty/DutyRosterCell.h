#pragma once

#include <QWidget>

struct DutyGroupRoster;
class QLabel;

// One group's roster of the day: its title, its leader and the other roles
// with the members who fill them.
class DutyRosterCell : public QWidget {
    Q_OBJECT
public:
    explicit DutyRosterCell(QWidget* parent = nullptr);

    void bind(const DutyGroupRoster& roster, bool offDuty);

private:
    QLabel* titleLabel_ = nullptr;
    QLabel* leaderLabel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
};
