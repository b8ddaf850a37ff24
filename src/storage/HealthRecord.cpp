#include "storage/HealthRecord.h"

#include "storage/FreshRecord.h"
#include "storage/TextCleanup.h"

HealthRecord HealthRecord::blank(const QString& studentLocalId)
{
    auto record = freshRecord<HealthRecord>();
    record.studentLocalId = studentLocalId;
    return record;
}

bool HealthRecord::isEmpty() const
{
    using TextCleanup::isNullOrEmpty;
    return bloodType == BloodType::Unknown && isNullOrEmpty(allergies) && isNullOrEmpty(chronicDiseases)
        && isNullOrEmpty(notes);
}
