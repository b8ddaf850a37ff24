#include "storage/ResidenceRecord.h"

#include "storage/TextCleanup.h"

bool ResidenceRecord::isEmpty() const
{
    using TextCleanup::isNullOrEmpty;
    return residenceType == ResidenceType::Unknown && mealsAtSchool == TriState::Unknown
        && eveningStudy == TriState::Unknown && commuteMode == CommuteMode::Unknown && isNullOrEmpty(dormBuilding)
        && isNullOrEmpty(dormRoom) && isNullOrEmpty(bedNo) && isNullOrEmpty(notes);
}

std::optional<QString> ResidenceRecord::dormSummary() const
{
    if (residenceType != ResidenceType::Boarding) {
        return std::nullopt;
    }
    const QString bed = bedNo ? *bedNo + QStringLiteral("床") : QString();
    return TextCleanup::nonempty(TextCleanup::joinedNonblank(
        {dormBuilding.value_or(QString()), dormRoom.value_or(QString()), bed}, QStringLiteral(" ")));
}
