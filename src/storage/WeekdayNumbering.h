#pragma once

// The one place where weekday numbers change their counting. Qt's
// QDate::dayOfWeek() runs 1 = Monday … 7 = Sunday; some records and spoken
// texts count 1 = Sunday … 7 = Saturday. Numbers outside 1–7 give 0.
namespace WeekdayNumbering {

// 1 = Sunday … 7 = Saturday  →  1 = Monday … 7 = Sunday.
int fromSundayFirst(int sundayFirstDay);
// 1 = Monday … 7 = Sunday  →  1 = Sunday … 7 = Saturday.
int toSundayFirst(int mondayFirstDay);

} // namespace WeekdayNumbering
