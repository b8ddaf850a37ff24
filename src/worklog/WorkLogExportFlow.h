#pragma once

#include "worklog/WorkLogRecord.h"

#include <QList>

class QWidget;

// The one way the work log exports: "导出选项" for the records, then the
// export off the main thread behind the progress overlay, then the files to
// the share sheet, or "无法导出" with the reason. The class and its roster
// are read when the teacher confirms.
namespace WorkLogExportFlow {

void start(QWidget* presenter, const QList<WorkLogRecord>& records);

} // namespace WorkLogExportFlow
