/*
 * Prepares a new record for the given owner and album, dated today; writing it is left to
 * SceneryStore::save().
 */
#include "class_building/SceneryRecord.h"

#include "platform/Clock.h"
#include "storage/FreshRecord.h"
#include "storage/StudentDateFormat.h"

SceneryRecord SceneryRecord::blank(const QString& ownerUserId, SceneryAlbum album)
{
    auto record = freshRecord<SceneryRecord>();
    record.ownerUserId = ownerUserId;
    record.album = album;
    record.occurDate = StudentDateFormat::day(Clock::today());
    return record;
}
