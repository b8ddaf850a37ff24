#include "storage/StudentProfile.h"

#include "storage/FreshRecord.h"
#include "storage/TextCleanup.h"

StudentProfile StudentProfile::blank(const QString& ownerUserId)
{
    auto profile = freshRecord<StudentProfile>();
    profile.ownerUserId = ownerUserId;
    return profile;
}

QString StudentProfile::cleanedName(const QString& name)
{
    return TextCleanup::withoutInvisible(name).trimmed();
}
