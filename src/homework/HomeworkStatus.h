#pragma once

#include "storage/StoredCodes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// How one student's homework came back. Only the exceptions are stored: a
// student without a live check has handed the work in.
enum class HomeworkStatus { Submitted, Missing, Late, Revise, Excellent };

template <> struct StoredCodes<HomeworkStatus> {
    static constexpr std::pair<HomeworkStatus, const char*> table[] = {
        {HomeworkStatus::Submitted, "submitted"}, {HomeworkStatus::Missing, "missing"},
        {HomeworkStatus::Late, "late"},           {HomeworkStatus::Revise, "revise"},
        {HomeworkStatus::Excellent, "excellent"},
    };
};

namespace HomeworkStatuses {

QList<HomeworkStatus> all();
// "已交", "未交", "迟交", "订正", "优秀".
QString title(HomeworkStatus status);
// The same opaque colour in light and dark appearance.
QColor color(HomeworkStatus status);
// Missing, late and to be corrected need the teacher's attention.
bool isConcern(HomeworkStatus status);
// The stored text; NULL or an unknown text reads as missing.
HomeworkStatus fromStored(const std::optional<QString>& code);

} // namespace HomeworkStatuses
