#include "storage/ResidenceRecord.h"

#include "storage/RecordSync.h"

#include <QStringList>

namespace {

bool isBlank(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

} // namespace

ResidenceRecord ResidenceRecord::blank(const QString& studentLocalId)
{
    ResidenceRecord record;
    record.localId = RecordSync::newLocalId();
    record.studentLocalId = studentLocalId;
    record.madeAt(RecordSync::nowMs());
    return record;
}

bool ResidenceRecord::isEmpty() const
{
    return residenceType == ResidenceType::Unknown && mealsAtSchool == TriState::Unknown
        && eveningStudy == TriState::Unknown && commuteMode == CommuteMode::Unknown && isBlank(dormBuilding)
        && isBlank(dormRoom) && isBlank(bedNo) && isBlank(notes);
}

std::optional<QString> ResidenceRecord::dormSummary() const
{
    if (residenceType != ResidenceType::Boarding) {
        return std::nullopt;
    }
    const QString bed = bedNo ? *bedNo + QStringLiteral("床") : QString();
    QStringList parts;
    for (const QString& part : {dormBuilding.value_or(QString()), dormRoom.value_or(QString()), bed}) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            parts.append(trimmed);
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QLatin1Char(' '));
}
