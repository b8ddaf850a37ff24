#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One choice of the colour rows of the period and lesson editors; 0 stands for
// "no colour of its own".
struct TimetableColorChoice {
    QString title;
    quint32 rgb = 0;

    // The eleven choices: `automaticTitle` with 0, then the ten shared colours.
    static QList<TimetableColorChoice> palette(const QString& automaticTitle);
    // An opaque colour from 0xRRGGBB.
    static QColor color(quint32 rgb);
};
