/*
 * Maps each status to its title, its colour and its place in the case list, and reads stored text
 * back with missing as the fallback.
 */
#include "homework/HomeworkStatus.h"

namespace HomeworkStatuses {

QList<HomeworkStatus> all()
{
    return allCases<HomeworkStatus>();
}

QString title(HomeworkStatus status)
{
    static constexpr std::pair<HomeworkStatus, const char*> titles[] = {
        {HomeworkStatus::Submitted, "已交"}, {HomeworkStatus::Missing, "未交"},
        {HomeworkStatus::Late, "迟交"},      {HomeworkStatus::Revise, "订正"},
        {HomeworkStatus::Excellent, "优秀"},
    };
    return caseText(titles, status);
}

QColor color(HomeworkStatus status)
{
    static constexpr std::pair<HomeworkStatus, QRgb> colors[] = {
        {HomeworkStatus::Submitted, 0x16A34A}, {HomeworkStatus::Missing, 0xDC2626},
        {HomeworkStatus::Late, 0xEA580C},      {HomeworkStatus::Revise, 0xD97706},
        {HomeworkStatus::Excellent, 0x7C3AED},
    };
    // QColor built from a QRgb ignores the alpha bits, so these six-digit values come out opaque.
    return QColor(caseValue(colors, status));
}

bool isConcern(HomeworkStatus status)
{
    return status == HomeworkStatus::Missing || status == HomeworkStatus::Late || status == HomeworkStatus::Revise;
}

HomeworkStatus fromStored(const std::optional<QString>& code)
{
    if (!code) {
        return HomeworkStatus::Missing;
    }
    // An unrecognised text such as "abc" reads as Missing, the same result the ELSE branch in
    // statsByAssignment gives.
    return fromStoredCode<HomeworkStatus>(*code).value_or(HomeworkStatus::Missing);
}

} // namespace HomeworkStatuses
