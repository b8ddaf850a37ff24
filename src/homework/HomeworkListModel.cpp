/*
 * Supplies the homework list with its texts and colours, from the assignments and a separate table
 * of hand-in counts keyed by assignment local id. Both are replaced together in reset().
 */
#include "homework/HomeworkListModel.h"

#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"

#include <QColor>

HomeworkListModel::HomeworkListModel(QObject* parent)
    : RecordRowsModel(parent)
{
}

void HomeworkListModel::reset(const QList<HomeworkAssignment>& items, const QHash<QString, HomeworkStats>& stats)
{
    // The counts are swapped in a callback of the reset, so new rows are not paired with old
    // counts.
    resetRecords(items, [&] { stats_ = stats; });
}

QVariant HomeworkListModel::recordData(const HomeworkAssignment& assignment, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return assignment.title;
    case BadgeTextRole:
        // The spaces are the badge's side padding; the cell measures this string to size the
        // badge.
        return QStringLiteral("  %1  ").arg(SubjectCatalog::title(assignment.subject.code()));
    case BadgeColorRole:
        return QColor::fromRgb(SubjectCatalog::colorHex(assignment.subject.code()));
    case MetaTextRole: {
        const auto stats = stats_.constFind(assignment.localId);
        // An assignment without counts passes null and shows its due day alone.
        return metaText(assignment, stats == stats_.cend() ? nullptr : &*stats);
    }
    default:
        return {};
    }
}

QString HomeworkListModel::metaText(const HomeworkAssignment& assignment, const HomeworkStats* stats)
{
    QStringList parts{StudentDateFormat::shortForm(assignment.dueDate)};
    if (stats) {
        parts.append(stats->summary());
        // The excellent count is added only above zero, so it never reads as 0.
        if (stats->excellent > 0) {
            parts.append(QStringLiteral("优秀 %1").arg(stats->excellent));
        }
    }
    return parts.join(QStringLiteral("  ·  "));
}
