#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A classroom layout the layout editor offers; the first one is every new
// chart's grid.
struct SeatingPreset {
    QString title;
    QString subtitle;
    qint64 rows = 0;
    qint64 cols = 0;
    QList<qint64> aisles;

    // The eleven layouts, "8×8 默认" first.
    static const QList<SeatingPreset>& all();
    // The labels of the aisle modes 0 to 10, "无过道" first.
    static const QStringList& aisleOptionTitles();
    // The aisles of a mode for `cols` columns; none below the mode's minimum
    // width or for a mode outside 1 to 10.
    static QList<qint64> customAisles(qint64 cols, int mode);
    // The first mode whose aisles equal the sorted list, else a mode chosen by
    // the number of aisles.
    static int aisleMode(const QList<qint64>& aisles, qint64 cols);
};
