#pragma once

#include "timetable/TimetableColorChoice.h"

#include <QColor>
#include <QList>
#include <QString>

// One period (节次) of a board: a row of the weekly grid.
struct TimetablePeriod {
    QString localId;
    QString ownerUserId;
    QString boardLocalId;
    int sortOrder = 0;
    QString title;
    QString startTime;
    QString endTime;
    // 0xRRGGBB; 0 takes the tint of the period's part of the day.
    quint32 colorHex = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    QColor tintColor() const;
    // "第1节  08:00–08:40", as the editors list periods.
    QString label() const;

    // "跟时段" followed by the ten shared colours.
    static QList<TimetableColorChoice> colorPalette();
};
