/*
 * Maps each list kind to the status it collects, its accent colour and its name. listName() goes
 * through status(), so a list is named after its status.
 */
#include "homework/HomeworkRosterKind.h"

#include "storage/CaseTable.h"

namespace HomeworkRosterKinds {

HomeworkStatus status(HomeworkRosterKind kind)
{
    static constexpr std::pair<HomeworkRosterKind, HomeworkStatus> statuses[] = {
        {HomeworkRosterKind::Missing, HomeworkStatus::Missing},
        {HomeworkRosterKind::Excellent, HomeworkStatus::Excellent},
        {HomeworkRosterKind::Revise, HomeworkStatus::Revise},
    };
    // All three kinds are in the table; the last argument covers a value outside it. A new kind
    // needs a row in both tables.
    return caseValue(statuses, kind, HomeworkStatus::Revise);
}

QColor accentColor(HomeworkRosterKind kind)
{
    static constexpr std::pair<HomeworkRosterKind, QRgb> accents[] = {
        {HomeworkRosterKind::Missing, 0xC2410C},
        {HomeworkRosterKind::Excellent, 0x7C3AED},
        {HomeworkRosterKind::Revise, 0xD97706},
    };
    // QColor ignores the alpha byte of a QRgb, so these six-digit values come out opaque.
    return QColor(caseValue(accents, kind));
}

QString listName(HomeworkRosterKind kind)
{
    return HomeworkStatuses::title(status(kind)) + QStringLiteral("名单");
}

} // namespace HomeworkRosterKinds
