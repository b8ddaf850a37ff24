#pragma once

#include "homework/HomeworkStatus.h"

#include <QColor>
#include <QString>

// The three lists sent to parents; each takes the students whose live check
// has the status of the same name (a late student is in none).
enum class HomeworkRosterKind { Missing, Excellent, Revise };

namespace HomeworkRosterKinds {

HomeworkStatus status(HomeworkRosterKind kind);
QColor accentColor(HomeworkRosterKind kind);
// "未交名单", "优秀名单", "订正名单": the file-name prefix and the sheet's title.
QString listName(HomeworkRosterKind kind);

} // namespace HomeworkRosterKinds
