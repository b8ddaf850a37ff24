#pragma once

#include "storage/StoredCodes.h"

#include <QColor>
#include <QString>

// The album a class-building photo record is filed in.
enum class SceneryAlbum { Activity, Honor, Board, Classroom, Ostrel, Other };

template <>
struct StoredCodes<SceneryAlbum> {
    static constexpr std::pair<SceneryAlbum, const char*> table[] = {
        {SceneryAlbum::Activity, "activity"},   {SceneryAlbum::Honor, "honor"},   {SceneryAlbum::Board, "board"},
        {SceneryAlbum::Classroom, "classroom"}, {SceneryAlbum::Ostrel, "ostrel"}, {SceneryAlbum::Other, "other"},
    };
};

// "班级活动", "荣誉墙", "板报墙", "教室布置", "文化建设", "其他".
QString sceneryAlbumTitle(SceneryAlbum album);
QColor sceneryAlbumTint(SceneryAlbum album);
