#include "class_building/SceneryAlbum.h"

QString sceneryAlbumTitle(SceneryAlbum album)
{
    switch (album) {
    case SceneryAlbum::Activity:
        return QStringLiteral("班级活动");
    case SceneryAlbum::Honor:
        return QStringLiteral("荣誉墙");
    case SceneryAlbum::Board:
        return QStringLiteral("板报墙");
    case SceneryAlbum::Classroom:
        return QStringLiteral("教室布置");
    case SceneryAlbum::Ostrel:
        return QStringLiteral("文化建设");
    case SceneryAlbum::Other:
        break;
    }
    return QStringLiteral("其他");
}

QColor sceneryAlbumTint(SceneryAlbum album)
{
    switch (album) {
    case SceneryAlbum::Activity:
        return QColor(234, 88, 12);
    case SceneryAlbum::Honor:
        return QColor(217, 119, 6);
    case SceneryAlbum::Board:
        return QColor(124, 58, 237);
    case SceneryAlbum::Classroom:
        return QColor(37, 99, 235);
    case SceneryAlbum::Ostrel:
        return QColor(5, 150, 105);
    case SceneryAlbum::Other:
        break;
    }
    return QColor(107, 114, 128);
}
