#pragma once

#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/StudentRow.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class ChipRow;

// One student of the roll-call list: the student row with the day's mark and
// note, and one chip per attendance kind with the mark's kind lit. A click on
// the row opens the student; a right click offers "恢复正常" and "备注".
class AttendanceStudentCell : public StudentRow {
    Q_OBJECT
public:
    explicit AttendanceStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const std::optional<AttendanceRecord>& record,
              const QList<AttendanceKind>& kinds);
    const StudentListItem& student() const { return student_; }

    // A chip was clicked, the lit one included.
    std::function<void(const AttendanceKind& kind)> onPick;
    std::function<void()> onRestore;
    std::function<void()> onNote;

private:
    void chipTap(int index);

    StudentListItem student_;
    QList<AttendanceKind> kinds_;
    QStringList chipKeys_;
    ChipRow* chipRow_ = nullptr;
};
