#include "class_building/SceneryRecord.h"

#include "platform/Clock.h"
#include "storage/RecordSync.h"
#include "storage/StudentDateFormat.h"

SceneryRecord SceneryRecord::blank(const QString& ownerUserId, SceneryAlbum album)
{
    SceneryRecord record;
    record.localId = RecordSync::newLocalId();
    record.ownerUserId = ownerUserId;
    record.album = album;
    record.occurDate = StudentDateFormat::day(Clock::today());
    record.madeAt(Clock::nowMs());
    return record;
}
