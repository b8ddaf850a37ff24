/*
 * Answers two questions about a residence record from its own fields: whether anything is filled
 * in, and how a boarder's place reads in one line.
 */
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
    // An unknown type also gives nothing, even when dorm fields are filled.
    if (residenceType != ResidenceType::Boarding) {
        return std::nullopt;
    }
    // "1 号床", as the form's own example reads, is not made "1 号床床".
    QString bed = bedNo.value_or(QString()).trimmed();
    // A blank bed stays empty, so the suffix never stands alone; "2" becomes "2床".
    if (!bed.isEmpty() && !bed.endsWith(QStringLiteral("床"))) {
        bed += QStringLiteral("床");
    }
    return TextCleanup::nonempty(TextCleanup::joinedNonblank(
        {dormBuilding.value_or(QString()), dormRoom.value_or(QString()), bed}, QStringLiteral(" ")));
}
