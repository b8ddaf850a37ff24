/*
 * Looks up an album's title and colour in two tables keyed by the enum value, so the order of rows
 * does not matter. A new album needs a row in both.
 */
#include "class_building/SceneryAlbum.h"

#include "storage/CaseTable.h"

QString sceneryAlbumTitle(SceneryAlbum album)
{
    static constexpr std::pair<SceneryAlbum, const char*> titles[] = {
        {SceneryAlbum::Activity, "班级活动"}, {SceneryAlbum::Honor, "荣誉墙"},
        {SceneryAlbum::Board, "板报墙"},      {SceneryAlbum::Classroom, "教室布置"},
        {SceneryAlbum::Ostrel, "文化建设"},   {SceneryAlbum::Other, "其他"},
    };
    return caseText(titles, album);
}

QColor sceneryAlbumTint(SceneryAlbum album)
{
    // SceneryCell writes the badge text in this colour at full strength and fills a missing
    // photo's square with it at 12 percent, so a tint has to stay readable on near-white.
    static const std::pair<SceneryAlbum, QColor> tints[] = {
        {SceneryAlbum::Activity, QColor(234, 88, 12)}, {SceneryAlbum::Honor, QColor(217, 119, 6)},
        {SceneryAlbum::Board, QColor(124, 58, 237)},   {SceneryAlbum::Classroom, QColor(37, 99, 235)},
        {SceneryAlbum::Ostrel, QColor(5, 150, 105)},   {SceneryAlbum::Other, QColor(107, 114, 128)},
    };
    return caseValue(tints, album);
}
