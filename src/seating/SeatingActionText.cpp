/*
 * Turns arrangement modes, shift directions and seating results into Chinese text. Two constant
 * tables pair each enum value with a title and a description, and the small lookup functions
 * convert the chosen cell from UTF-8. The message functions build on those lookups and append one
 * sentence for each outcome that applies, so the wording of a choice is kept in its table row
 * alone. Nothing here holds state or changes a chart.
 */
#include "seating/SeatingActionText.h"

#include "storage/CaseTable.h"

#include <array>

namespace {

// A choice the seating screen offers: its title and the line that says what it does.
template <typename E>
struct SeatingChoiceText {
    E value;
    const char* title;
    const char* description;
};

// The rows stand in a different order from the Mode enum (Smart is first here, last there), so a
// row must be found by its value and not by using the mode as an index.
constexpr std::array<SeatingChoiceText<SeatingArrange::Mode>, 6> seatingModeTexts{{
    {SeatingArrange::Mode::Smart, "智能综合（推荐）", "前排安排需关注/弱科，同时男女间隔，并遵守避免相邻"},
    {SeatingArrange::Mode::ByStudentNo, "按学号入座", "按学号从前排左到右、再向后排"},
    {SeatingArrange::Mode::ByName, "按姓名入座", "按姓名从前到后入座"},
    {SeatingArrange::Mode::GenderAlternate, "男女间隔", "尽量男女相邻，减少同性别扎堆"},
    {SeatingArrange::Mode::WeakInFront, "成绩弱的靠前", "均分较低的坐前排，方便辅导"},
    {SeatingArrange::Mode::CareInFront, "需关注靠前", "结合家庭情况、近期考勤、纪律，需关注的坐前排"},
}};

constexpr std::array<SeatingChoiceText<SeatingShift::Direction>, 4> seatingShiftTexts{{
    {SeatingShift::Direction::ColumnsRight, "整体右移（列循环）", "每排 A B C D → D A B C"},
    {SeatingShift::Direction::ColumnsLeft, "整体左移（列循环）", "每排 A B C D → B C D A"},
    {SeatingShift::Direction::RowsForward, "整体前移（靠讲台）", "每列从上到下循环前移一格"},
    {SeatingShift::Direction::RowsBackward, "整体后移（靠后排）", "每列从上到下循环后移一格"},
}};

} // namespace

namespace SeatingActionText {

QString modeTitle(SeatingArrange::Mode mode)
{
    return QString::fromUtf8(rowOf(seatingModeTexts, mode).title);
}

QString modeDescription(SeatingArrange::Mode mode)
{
    return QString::fromUtf8(rowOf(seatingModeTexts, mode).description);
}

QString shiftTitle(SeatingShift::Direction direction)
{
    return QString::fromUtf8(rowOf(seatingShiftTexts, direction).title);
}

QString shiftDescription(SeatingShift::Direction direction)
{
    return QString::fromUtf8(rowOf(seatingShiftTexts, direction).description);
}

QString arrangeMessage(SeatingArrange::Mode mode, const SeatingRandom::Result& result, bool grew, bool hasAvoid)
{
    // The descriptions in the table carry no closing "。", so it is added here; a full stop in a
    // table row would show up twice.
    QString message = QStringLiteral("已按「") + modeTitle(mode) + QStringLiteral("」排好。") + modeDescription(mode) +
                      QStringLiteral("。");
    if (grew) {
        message += QStringLiteral(" 教室已按人数自动加到 %1 排 × %2 列。").arg(result.chart.rows).arg(result.chart.cols);
    }
    if (result.unseated > 0) {
        message += QStringLiteral(" 还有 %1 人没有座位，可再加大布局。").arg(result.unseated);
    }
    // hasAvoid matters only when no pair is left: with 2 violations the text reports 2 pairs
    // whatever hasAvoid says, with 0 it confirms the rules, and without rules it says nothing
    // about them.
    if (result.violations > 0) {
        message += QStringLiteral(" 仍有 %1 对需避免相邻的同学坐在一起，可再微调。").arg(result.violations);
    } else if (hasAvoid) {
        message += QStringLiteral(" 避免相邻规则已满足。");
    }
    return message;
}

QString shiftMessage(SeatingShift::Direction direction)
{
    return QStringLiteral("已") + shiftTitle(direction) + QStringLiteral("。") + shiftDescription(direction);
}

QString randomMessage(const SeatingRandom::Result& result, bool hasAvoid)
{
    QString message = QStringLiteral("已完成随机排座。");
    if (result.unseated > 0) {
        message += QStringLiteral(" 还有 %1 人没有座位。").arg(result.unseated);
    }
    if (result.violations > 0) {
        message +=
            QStringLiteral(" 仍有 %1 对需避免相邻的同学坐在一起，可再点一次随机，或调整布局。").arg(result.violations);
    } else if (hasAvoid) {
        message += QStringLiteral(" 避免相邻规则已全部满足。");
    }
    return message;
}

QString arrangeListMessage(int studentCount, int openSeats)
{
    // Without students the counts would say nothing useful, so the text points to the shifts,
    // which work on the current seats, and to what becomes possible once students are entered.
    if (studentCount == 0) {
        return QStringLiteral("下方可循环平移当前座位；录入学生后还可按学号、成绩等自动排座。");
    }
    return QStringLiteral("当前 %1 名学生，可用座位 %2 个。人多时会自动加排。").arg(studentCount).arg(openSeats);
}

} // namespace SeatingActionText
