/*
 * Turns mistake records into what the list's cells draw. setRecords works out the subject badge,
 * colour, meta line and thumbnail path once per record, and recordData later hands them out by
 * role together with fields read straight from the record. The cached rows and the records share
 * one index, so they have to be replaced together.
 */
#include "mistakes/MistakeListModel.h"

#include "mistakes/MistakePhotoStore.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"

#include <QColor>

MistakeListModel::MistakeListModel(QObject* parent)
    : RecordRowsModel(parent)
{
}

// A record for which no names come back is labelled as a whole-class mistake. Photo count and
// mastered mark are added only when they apply, so a mastered record with two photos ends in "2 张
// ·  已掌握".
QString MistakeListModel::metaText(const MistakeRecord& record, const QHash<QString, QString>& studentNames)
{
    QStringList parts{LinkedStudentIds::names(record.studentLocalId, studentNames).value_or(QStringLiteral("全班共性")),
                      mistakeSourceTitle(record.source), mistakeWrongTypeTitle(record.wrongType),
                      StudentDateFormat::shortForm(record.occurDate)};
    if (!record.photos.isEmpty()) {
        parts << QStringLiteral("%1 张").arg(record.photos.size());
    }
    if (record.masteredAt) {
        parts << QStringLiteral("已掌握");
    }
    return parts.join(QStringLiteral("  ·  "));
}

void MistakeListModel::setRecords(const QList<MistakeRecord>& records, const QHash<QString, QString>& studentNames)
{
    // The rows are refilled within the reset, in record order, because recordData looks up rows_
    // with the record's index.
    resetRecords(records, [&] {
        rows_.clear();
        rows_.reserve(records.size());
        for (const MistakeRecord& record : records) {
            Row row;
            row.badge = SubjectCatalog::title(record.subject.code());
            row.color = QColor::fromRgb(SubjectCatalog::colorHex(record.subject.code()));
            row.meta = metaText(record, studentNames);
            // A path that cannot be resolved leaves thumbPath empty, just as for a record without
            // photos.
            if (!record.photos.isEmpty()) {
                row.thumbPath =
                    MistakePhotoStore::files().absolutePath(record.photos.first()).value_or(QString());
            }
            rows_.append(row);
        }
    });
}

QVariant MistakeListModel::recordData(const MistakeRecord& record, int index, int role) const
{
    const Row& row = rows_.at(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return record.title;
    case BadgeTextRole:
        return row.badge;
    case BadgeColorRole:
        return row.color;
    case MetaTextRole:
        return row.meta;
    case MasteredRole:
        return record.masteredAt.has_value();
    case ThumbPathRole:
        return row.thumbPath;
    case LocalIdRole:
        return record.localId;
    default:
        return {};
    }
}
