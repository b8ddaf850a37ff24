/*
 * Keeps the code and the title of each week rule together in one row, and passes the whole array
 * to CodedCases as a template argument.
 */
#pragma once

#include "storage/CodedCases.h"

#include <array>

// In which teaching weeks a lesson takes place.
enum class TimetableWeekRule { Every, Odd, Even, Custom };

inline constexpr std::array<CodedCase<TimetableWeekRule>, 4> timetableWeekRuleCases{{
    {TimetableWeekRule::Every, "every", "每周"},
    {TimetableWeekRule::Odd, "odd", "单周"},
    {TimetableWeekRule::Even, "even", "双周"},
    {TimetableWeekRule::Custom, "custom", "自定义周次"},
}};

struct TimetableWeekRules : CodedCases<timetableWeekRuleCases> {};
