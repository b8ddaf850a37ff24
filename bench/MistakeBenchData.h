#pragma once

#include <QDate>
#include <QStringList>

inline const QDate kToday(2026, 3, 5);

// 50 students and 2,000 mistakes spread over five years; returns the student ids.
QStringList fillNotebook();
