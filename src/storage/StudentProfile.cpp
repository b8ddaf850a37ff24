/*
 * Builds a new student record and assigns it to its owner.
 */
#include "storage/StudentProfile.h"

#include "storage/FreshRecord.h"

StudentProfile StudentProfile::blank(const QString& ownerUserId)
{
    auto profile = freshRecord<StudentProfile>();
    profile.ownerUserId = ownerUserId;
    return profile;
}
