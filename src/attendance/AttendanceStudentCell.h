#pragma once

#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/StudentListItem.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class ChipRow;
class QLabel;

// One student of the roll-call list: avatar, name, number with the day's
// mark and note, and one chip per attendance kind with the mark's kind lit.
// A click on the row opens the student; a right click offers "恢复正常" and
// "备注".
class AttendanceStudentCell : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const std::optional<AttendanceRecord>& record,
              const QList<AttendanceKind>& kinds);
    const StudentListItem& student() const { return student_; }

    // A chip was clicked, the lit one included.
    std::function<void(const AttendanceKind& kind)> onPick;
    std::function<void()> onOpen;
    std::function<void()> onRestore;
    std::function<void()> onNote;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void chipTap(int index);

    StudentListItem student_;
    QList<AttendanceKind> kinds_;
    QStringList chipKeys_;
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    ChipRow* chipRow_ = nullptr;
};
