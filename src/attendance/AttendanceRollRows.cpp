/*
 * Turns one day's marks into roll-call rows. reset takes students, marks and kinds together;
 * markOf then finds a row's mark by the student's localId, and both chipLit and recordData go
 * through it, so the chips and the meta line rest on the same mark. A student without an entry
 * counts as normal.
 */
#include "attendance/AttendanceRollRows.h"

#include "ui_kit/AppTheme.h"

void AttendanceRollRows::reset(const QList<StudentListItem>& students,
                               const QHash<QString, AttendanceRecord>& marks,
                               const QList<AttendanceKind>& kinds)
{
    resetRecords(students, [&] {
        marks_ = marks;
        kinds_ = kinds;
        // Rebuilt in the order of kinds_, because chipLit uses a chip's index to look up its kind.
        chips_.clear();
        for (const AttendanceKind& kind : kinds) {
            chips_.append({kind.displayTitle(), kind.rawValue, AppTheme::attendanceTint(kind), true});
        }
    });
}

std::optional<AttendanceRecord> AttendanceRollRows::markOf(int row) const
{
    if (row < 0 || row >= records().size()) {
        return std::nullopt;
    }
    const auto mark = marks_.constFind(record(row).localId);
    return mark == marks_.cend() ? std::nullopt : std::optional(*mark);
}

bool AttendanceRollRows::chipLit(int row, int chip) const
{
    const std::optional<AttendanceRecord> mark = markOf(row);
    // A mark whose kind is not among the current kinds lights no chip, though the meta line still
    // names it.
    return mark && chip < kinds_.size() && kinds_.at(chip) == mark->kind;
}

QVariant AttendanceRollRows::recordData(const StudentListItem& student, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case MetaTextRole: {
        QString meta = QStringLiteral("学号 ") + student.studentNo + QStringLiteral("  ·  ");
        const std::optional<AttendanceRecord> mark = markOf(row);
        if (!mark) {
            return meta + QStringLiteral("正常（不记档）");
        }
        meta += mark->kind.displayTitle();
        if (mark->note && !mark->note->isEmpty()) {
            meta += QStringLiteral(" · ") + *mark->note;
        }
        return meta;
    }
    default:
        return {};
    }
}
