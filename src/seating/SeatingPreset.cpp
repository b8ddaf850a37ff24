/*
 * Supplies fixed layouts and converts between aisle modes and aisle positions. A position is the
 * zero-based column left of the aisle, so {1, 3} splits six columns into 2-2-2. The mode number
 * ties three places together: the order of the titles, the cases of customAisles() and the results
 * of aisleMode().
 */
#include "seating/SeatingPreset.h"

#include <algorithm>

namespace {

// Stops before the last column, where an aisle would separate nothing. Eight columns from 2 in
// steps of 3 give 2 and 5; 8 is past the end.
QList<qint64> everyNth(qint64 cols, qint64 first, qint64 step)
{
    QList<qint64> aisles;
    for (qint64 value = first; value < cols - 1; value += step) {
        aisles.append(value);
    }
    return aisles;
}

// Here parts is the number of aisles, one less than the groups. Ten columns with two aisles give q
// = 3 and aisles 2 and 5; the leftover column joins the last group, making 3-3-4.
QList<qint64> evenSplit(qint64 cols, int parts)
{
    const qint64 q = cols / (parts + 1);
    QList<qint64> aisles;
    for (int k = 1; k <= parts; ++k) {
        aisles.append(k * q - 1);
    }
    return aisles;
}

} // namespace

const QList<SeatingPreset>& SeatingPreset::all()
{
    static const QList<SeatingPreset> presets{
        {QStringLiteral("8×8 默认"), QStringLiteral("最多容纳 64 人"), 8, 8, {}},
        {QStringLiteral("6×8 常规"), QStringLiteral("大班无过道"), 6, 8, {}},
        {QStringLiteral("6×6 小班"), QStringLiteral("适合人数较少"), 6, 6, {}},
        {QStringLiteral("5×8 浅教室"), QStringLiteral("排数少、列数多"), 5, 8, {}},
        {QStringLiteral("7×7 方形"), QStringLiteral("接近正方形"), 7, 7, {}},
        {QStringLiteral("2-2-2 过道"), QStringLiteral("三组双人桌"), 6, 6, {1, 3}},
        {QStringLiteral("2-2-2-2 过道"), QStringLiteral("四组双人桌、三道过道"), 6, 8, {1, 3, 5}},
        {QStringLiteral("3-2-3 过道"), QStringLiteral("两边三人、中间两人"), 6, 8, {2, 4}},
        {QStringLiteral("4-4 过道"), QStringLiteral("左右两大组"), 6, 8, {3}},
        {QStringLiteral("2-4-2 过道"), QStringLiteral("中间四人、两边两人"), 6, 8, {1, 5}},
        {QStringLiteral("3-3 过道"), QStringLiteral("左右三列"), 6, 6, {2}},
    };
    return presets;
}

const QStringList& SeatingPreset::aisleOptionTitles()
{
    // A title's place is its mode, so inserting or moving one means renumbering the cases below.
    static const QStringList titles{
        QStringLiteral("无过道"),       QStringLiteral("中间一道"),     QStringLiteral("偏左一道"),
        QStringLiteral("偏右一道"),     QStringLiteral("两道（均分）"), QStringLiteral("两道（两边双人）"),
        QStringLiteral("两道（两边三人）"), QStringLiteral("三道（均分）"), QStringLiteral("四道（均分）"),
        QStringLiteral("每两列一道"),   QStringLiteral("每三列一道"),
    };
    return titles;
}

QList<qint64> SeatingPreset::customAisles(qint64 cols, int mode)
{
    const qint64 n = cols;
    switch (mode) {
    case 1:
        return n >= 4 ? QList<qint64>{n / 2 - 1} : QList<qint64>{};
    case 2:
        // One column left of the middle: eight columns give 2, a 3-5 split.
        return n >= 4 ? QList<qint64>{n / 2 - 2} : QList<qint64>{};
    case 3:
        return n >= 4 ? QList<qint64>{std::min(n / 2, n - 2)} : QList<qint64>{};
    case 4:
        return n >= 6 ? evenSplit(n, 2) : QList<qint64>{};
    case 5:
        return n >= 6 ? QList<qint64>{1, n - 3} : QList<qint64>{};
    case 6:
        return n >= 8 ? QList<qint64>{2, n - 4} : QList<qint64>{};
    case 7:
        return n >= 8 ? evenSplit(n, 3) : QList<qint64>{};
    case 8:
        return n >= 10 ? evenSplit(n, 4) : QList<qint64>{};
    case 9:
        return n >= 4 ? everyNth(n, 1, 2) : QList<qint64>{};
    case 10:
        return n >= 6 ? everyNth(n, 2, 3) : QList<qint64>{};
    default:
        return {};
    }
}

int SeatingPreset::aisleMode(const QList<qint64>& aisles, qint64 cols)
{
    QList<qint64> sorted = aisles;
    std::sort(sorted.begin(), sorted.end());
    // Modes can coincide, and the lowest wins: {1, 3, 5} in eight columns fits mode 7 and mode 9,
    // and 7 is returned. An empty list already matches mode 0.
    for (int mode = 0; mode <= 10; ++mode) {
        if (customAisles(cols, mode) == sorted) {
            return mode;
        }
    }
    // No mode fits exactly, so the count alone decides. {0, 5} in eight columns reports mode 4,
    // although that mode itself gives {1, 3}.
    switch (sorted.size()) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 7;
    default:
        return 8;
    }
}
