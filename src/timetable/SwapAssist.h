#pragma once

#include <QString>

struct SwapChange;
struct TimetableSnapshot;

// The texts of a lesson-swap record: the parent notice and the list's summary,
// naming each lesson by day, period and subject as the snapshot shows them.
namespace SwapAssist {

// "3/5 周三"; a text that is no day comes back as it is.
QString displayDay(const QString& date);
// "3/5 周三 第2节 08:50–09:30 数学", with "节次" and "空堂" for what is missing.
QString slotLabel(const QString& date, const QString& periodId, const TimetableSnapshot& snapshot);
// "【调课通知】<班级>" and the change on the second line.
QString notice(const SwapChange& change, const TimetableSnapshot& snapshot);
// One line: "F ↔ T", "F → T", "F → 李代数学" or "F".
QString summary(const SwapChange& change, const TimetableSnapshot& snapshot);

} // namespace SwapAssist
