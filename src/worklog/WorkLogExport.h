#pragma once

#include "worklog/WorkLogExportOptions.h"
#include "worklog/WorkLogExportRoster.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ExportPageBlock;
struct ExportPageStyle;
struct WorkLogRecord;

// Work-log records as files for the share sheet: a zip of text summaries and
// attachment files, one PDF, or JPEG pages. Files are named "工作留痕_<today>"
// and written atomically, owner-only, into the temporary export folder; the
// export keeps nothing and writes nothing to the database. Safe to run off
// the main thread with a roster read beforehand.
namespace WorkLogExport {

// Reports the share done so far, 0 to 1.
using Progress = std::function<void(double fraction)>;

// The files in the order they are to be shared. Throws WorkLogExportError
// (no records, pages that cannot be made), ZipWriterError (an archive beyond
// the format's limits) or ExportFileError; a failed file is never left behind.
QStringList exportFiles(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                        const WorkLogExportRoster& roster, const Progress& progress = {});

QString exportZip(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                  const WorkLogExportRoster& roster, const Progress& progress = {});
QString exportPDF(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                  const WorkLogExportRoster& roster);
QStringList exportImages(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                         const WorkLogExportRoster& roster);

// "工作留痕_<today>", made safe.
QString baseName();
// The text of "摘要.txt" for one record.
QString itemTextSummary(const WorkLogRecord& record, const QHash<QString, QString>& names);

// The page document: title, class line, every record, and the closing note.
QList<ExportPageBlock> makeSegments(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                                    const WorkLogExportRoster& roster);
QList<ExportPageBlock> itemSegments(const WorkLogRecord& record, const WorkLogExportOptions& options,
                                    const QHash<QString, QString>& names);
// The look of work-log pages.
ExportPageStyle pageStyle();

} // namespace WorkLogExport
