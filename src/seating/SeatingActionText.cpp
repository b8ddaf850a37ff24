#include "seating/SeatingActionText.h"

namespace SeatingActionText {

QString modeTitle(SeatingArrange::Mode mode)
{
    switch (mode) {
    case SeatingArrange::Mode::Smart:
        return QStringLiteral("智能综合（推荐）");
    case SeatingArrange::Mode::ByStudentNo:
        return QStringLiteral("按学号入座");
    case SeatingArrange::Mode::ByName:
        return QStringLiteral("按姓名入座");
    case SeatingArrange::Mode::GenderAlternate:
        return QStringLiteral("男女间隔");
    case SeatingArrange::Mode::WeakInFront:
        return QStringLiteral("成绩弱的靠前");
    case SeatingArrange::Mode::CareInFront:
        return QStringLiteral("需关注靠前");
    }
    return {};
}

QString modeDescription(SeatingArrange::Mode mode)
{
    switch (mode) {
    case SeatingArrange::Mode::Smart:
        return QStringLiteral("前排安排需关注/弱科，同时男女间隔，并遵守避免相邻");
    case SeatingArrange::Mode::ByStudentNo:
        return QStringLiteral("按学号从前排左到右、再向后排");
    case SeatingArrange::Mode::ByName:
        return QStringLiteral("按姓名从前到后入座");
    case SeatingArrange::Mode::GenderAlternate:
        return QStringLiteral("尽量男女相邻，减少同性别扎堆");
    case SeatingArrange::Mode::WeakInFront:
        return QStringLiteral("均分较低的坐前排，方便辅导");
    case SeatingArrange::Mode::CareInFront:
        return QStringLiteral("结合家庭情况、近期考勤、纪律，需关注的坐前排");
    }
    return {};
}

QString shiftTitle(SeatingShift::Direction direction)
{
    switch (direction) {
    case SeatingShift::Direction::ColumnsRight:
        return QStringLiteral("整体右移（列循环）");
    case SeatingShift::Direction::ColumnsLeft:
        return QStringLiteral("整体左移（列循环）");
    case SeatingShift::Direction::RowsForward:
        return QStringLiteral("整体前移（靠讲台）");
    case SeatingShift::Direction::RowsBackward:
        return QStringLiteral("整体后移（靠后排）");
    }
    return {};
}

QString shiftDescription(SeatingShift::Direction direction)
{
    switch (direction) {
    case SeatingShift::Direction::ColumnsRight:
        return QStringLiteral("每排 A B C D → D A B C");
    case SeatingShift::Direction::ColumnsLeft:
        return QStringLiteral("每排 A B C D → B C D A");
    case SeatingShift::Direction::RowsForward:
        return QStringLiteral("每列从上到下循环前移一格");
    case SeatingShift::Direction::RowsBackward:
        return QStringLiteral("每列从上到下循环后移一格");
    }
    return {};
}

QString arrangeMessage(SeatingArrange::Mode mode, const SeatingRandom::Result& result, bool grew, bool hasAvoid)
{
    QString message = QStringLiteral("已按「") + modeTitle(mode) + QStringLiteral("」排好。") + modeDescription(mode) +
                      QStringLiteral("。");
    if (grew) {
        message += QStringLiteral(" 教室已按人数自动加到 %1 排 × %2 列。").arg(result.chart.rows).arg(result.chart.cols);
    }
    if (result.unseated > 0) {
        message += QStringLiteral(" 还有 %1 人没有座位，可再加大布局。").arg(result.unseated);
    }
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
    if (studentCount == 0) {
        return QStringLiteral("下方可循环平移当前座位；录入学生后还可按学号、成绩等自动排座。");
    }
    return QStringLiteral("当前 %1 名学生，可用座位 %2 个。人多时会自动加排。").arg(studentCount).arg(openSeats);
}

} // namespace SeatingActionText
