#include "storage/HealthRecord.h"

#include "storage/RecordSync.h"

namespace {

bool isBlank(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

} // namespace

HealthRecord HealthRecord::blank(const QString& studentLocalId)
{
    HealthRecord record;
    record.localId = RecordSync::newLocalId();
    record.studentLocalId = studentLocalId;
    record.madeAt(RecordSync::nowMs());
    return record;
}

bool HealthRecord::isEmpty() const
{
    return bloodType == BloodType::Unknown && isBlank(allergies) && isBlank(chronicDiseases) && isBlank(notes);
}
