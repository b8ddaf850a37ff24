/*
 * Feeds the daily list with one row per student, joining the student to that day's notes and
 * answering what the row's text and chips show. Chips are built once, in the order of allCases,
 * and are later addressed by that position. Both the meta line and the lit state are counted from
 * the row's own notes, so refresh() is enough to bring them up to date together.
 */
#include "attendance/BehaviorRows.h"

#include "ui_kit/AppTheme.h"

#include <QStringList>

BehaviorRows::BehaviorRows(QObject* parent)
    : RecordRowsModel(parent)
{
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        // rgb() carries the alpha in its top byte; the mask leaves the plain 0xRRGGBB. The same
        // value goes into both fields of the AdaptiveColor.
        const quint32 rgb = AppTheme::behaviorTint(storedCode(kind)).rgb() & 0xFFFFFF;
        chips_.append({behaviorKindTitle(kind), storedCode(kind), AdaptiveColor{rgb, rgb}, true});
    }
}

void BehaviorRows::refresh(const QList<StudentListItem>& students,
                           const QHash<QString, QList<BehaviorRecord>>& notes)
{
    // The first lambda gives a row's identity, the second tells whether its content still matches
    // what is shown.
    refreshRecords(
        withRecordsOf(students, notes), [](const Row& row) { return row.student.localId; },
        [](const Row& now, const Row& shown) {
            return now.showsSameStudentAs(shown) && now.detail == shown.detail;
        });
}

qsizetype BehaviorRows::count(const std::optional<QList<BehaviorRecord>>& notes, BehaviorKind kind)
{
    if (!notes) {
        return 0;
    }
    return std::count_if(notes->cbegin(), notes->cend(),
                         [kind](const BehaviorRecord& note) { return note.kind == kind; });
}

bool BehaviorRows::chipLit(int row, int chip) const
{
    const QList<BehaviorKind> kinds = allCases<BehaviorKind>();
    // The chip's range is tested first, so kinds.at() is not reached with a bad index; the row
    // must already be valid.
    return chip >= 0 && chip < kinds.size() && count(record(row).detail, kinds.at(chip)) > 0;
}

QVariant BehaviorRows::recordData(const Row& row, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return row.student.name;
    case MetaTextRole: {
        QStringList counts;
        for (BehaviorKind kind : allCases<BehaviorKind>()) {
            if (const qsizetype notes = count(row.detail, kind); notes > 0) {
                counts << behaviorKindTitle(kind) + QString::number(notes);
            }
        }
        // Kinds without notes are left out: two notes of one kind and one of another give two
        // entries, such as "A2 B1".
        return QStringLiteral("学号 ") + row.student.studentNo + QStringLiteral("  ·  ") +
               (counts.isEmpty() ? QStringLiteral("今日未记") : counts.join(QLatin1Char(' ')));
    }
    default:
        return {};
    }
}
