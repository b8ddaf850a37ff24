#include "attendance/BehaviorRows.h"

#include "ui_kit/AppTheme.h"

#include <QStringList>

BehaviorRows::BehaviorRows(QObject* parent)
    : RecordRowsModel(parent)
{
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        const quint32 rgb = AppTheme::behaviorTint(storedCode(kind)).rgb() & 0xFFFFFF;
        chips_.append({behaviorKindTitle(kind), storedCode(kind), AdaptiveColor{rgb, rgb}, true});
    }
}

void BehaviorRows::reset(const QList<StudentListItem>& students,
                         const QHash<QString, QList<BehaviorRecord>>& notes)
{
    resetRecords(students, [&] { notes_ = notes; });
}

qsizetype BehaviorRows::count(const QString& studentLocalId, BehaviorKind kind) const
{
    const QList<BehaviorRecord> notes = notes_.value(studentLocalId);
    return std::count_if(notes.cbegin(), notes.cend(),
                         [kind](const BehaviorRecord& note) { return note.kind == kind; });
}

bool BehaviorRows::chipLit(int row, int chip) const
{
    const QList<BehaviorKind> kinds = allCases<BehaviorKind>();
    return chip >= 0 && chip < kinds.size() && count(record(row).localId, kinds.at(chip)) > 0;
}

QVariant BehaviorRows::recordData(const StudentListItem& student, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case MetaTextRole: {
        QStringList counts;
        for (BehaviorKind kind : allCases<BehaviorKind>()) {
            if (const qsizetype notes = count(student.localId, kind); notes > 0) {
                counts << behaviorKindTitle(kind) + QString::number(notes);
            }
        }
        return QStringLiteral("学号 ") + student.studentNo + QStringLiteral("  ·  ") +
               (counts.isEmpty() ? QStringLiteral("今日未记") : counts.join(QLatin1Char(' ')));
    }
    default:
        return {};
    }
}
