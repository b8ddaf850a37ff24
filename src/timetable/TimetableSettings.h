#pragma once

#include <QDate>
#include <QString>

// The term settings of one board: days per week, the first day of term, the
// number of teaching weeks and a week fixed by hand (0 or less: none).
struct TimetableSettings {
    QString ownerUserId;
    int weekdayCount = 5;
    QString termStartDate;
    int totalWeeks = 20;
    int currentWeekOverride = 0;
    qint64 updatedAt = 0;

    // The term length: 20 when `totalWeeks` is below 1, else at most 40.
    static int termLength(int totalWeeks);
    int termLength() const { return termLength(totalWeeks); }

    // The teaching week of a day, 1 … the term length.
    int resolvedWeekNumber(const QDate& on) const;
    // The first day of the term a day falls in when no start is set:
    // September 1 for August–January, February 1 for February–July.
    static QDate suggestedTermStart(const QDate& on);

private:
    static QDate startOfWeekMonday(const QDate& date);
};
