/*
 * Treats a health record as empty only when all four fields are unfilled.
 */
#include "storage/HealthRecord.h"

#include "storage/TextCleanup.h"

bool HealthRecord::isEmpty() const
{
    using TextCleanup::isNullOrEmpty;
    return bloodType == BloodType::Unknown && isNullOrEmpty(allergies) && isNullOrEmpty(chronicDiseases)
        && isNullOrEmpty(notes);
}
