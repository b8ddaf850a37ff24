/*
 * Moves a weekday number one place round the week, so Sunday-first 1 becomes 7, 2 becomes 1, and
 * toSundayFirst() undoes it.
 */
#include "storage/WeekdayNumbering.h"

namespace WeekdayNumbering {

int fromSundayFirst(int sundayFirstDay)
{
    if (sundayFirstDay < 1 || sundayFirstDay > 7) {
        return 0;
    }
    return sundayFirstDay == 1 ? 7 : sundayFirstDay - 1;
}

int toSundayFirst(int mondayFirstDay)
{
    if (mondayFirstDay < 1 || mondayFirstDay > 7) {
        return 0;
    }
    return mondayFirstDay == 7 ? 1 : mondayFirstDay + 1;
}

} // namespace WeekdayNumbering
