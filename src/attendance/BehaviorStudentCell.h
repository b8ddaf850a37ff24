#pragma once

#include "storage/BehaviorKind.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
struct BehaviorRecord;
struct StudentListItem;

// One student of the daily behaviour screen: avatar, name, the day's counts
// and six kind chips, lit for the kinds the day already has.
class BehaviorStudentCell : public QWidget {
    Q_OBJECT
public:
    explicit BehaviorStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const QList<BehaviorRecord>& notes);

    // A chip was clicked.
    std::function<void(BehaviorKind)> onPick;
    // The row itself was clicked (or Enter pressed on it).
    std::function<void()> onOpen;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QList<QPushButton*> chipButtons_;
};
