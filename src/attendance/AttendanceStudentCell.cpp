#include "attendance/AttendanceStudentCell.h"

#include "ui_kit/ChipRow.h"

AttendanceStudentCell::AttendanceStudentCell(QWidget* parent)
    : StudentRow(QStringLiteral("student"), parent)
{
    setObjectName(QStringLiteral("attendanceStudentCell"));
    chipRow_ = new ChipRow(ChipRowStyle::studentMarks(), this);
    chipRow_->setObjectName(QStringLiteral("kindChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });
    setBelow(chipRow_);
    menuName = QStringLiteral("attendanceStudentActions");
    actions = [this] {
        return QList<RecordRowAction>{{QStringLiteral("恢复正常"), onRestore},
                                      {QStringLiteral("备注"), onNote}};
    };
}

void AttendanceStudentCell::bind(const StudentListItem& item, const std::optional<AttendanceRecord>& record,
                                 const QList<AttendanceKind>& kinds)
{
    student_ = item;
    showStudent(item.name, item.gender);
    QString meta = QStringLiteral("学号 ") + item.studentNo + QStringLiteral("  ·  ");
    if (!record) {
        meta += QStringLiteral("正常（不记档）");
    } else {
        meta += record->kind.displayTitle();
        if (record->note && !record->note->isEmpty()) {
            meta += QStringLiteral(" · ") + *record->note;
        }
    }
    setMeta(meta);

    QList<ChipItem> chips;
    QStringList keys;
    for (const AttendanceKind& kind : kinds) {
        const AdaptiveColor tint = AppTheme::attendanceTint(kind);
        chips.append({kind.displayTitle(), kind.rawValue, tint, true});
        keys.append(kind.rawValue + QLatin1Char('|') + chips.last().title + QLatin1Char('|') +
                    QString::number(tint.light));
    }
    // Rebuilt only when a kind, its title or its colour changed.
    if (keys != chipKeys_) {
        kinds_ = kinds;
        chipKeys_ = keys;
        chipRow_->setItems(chips, -1);
    }
    chipRow_->setSelectedIndex(record ? int(kinds.indexOf(record->kind)) : -1);
}

void AttendanceStudentCell::chipTap(int index)
{
    if (index >= 0 && index < kinds_.size() && onPick) {
        onPick(kinds_.at(index));
    }
}
