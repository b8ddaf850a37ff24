/*
 * Sends an export to the writer its options name, and supplies the file name and plain-text
 * summary that go with it. exportFiles turns away an empty list before any file work, then returns
 * the result as one list whichever format ran. The zip writer calls itemTextSummary for each
 * record, while baseName serves all three formats.
 */
#include "worklog/WorkLogExport.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "worklog/WorkLogExportError.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogRecord.h"

namespace WorkLogExport {

QStringList exportFiles(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                        const WorkLogExportRoster& roster, const Progress& progress)
{
    if (records.isEmpty()) {
        throw WorkLogExportError(WorkLogExportError::Case::Empty);
    }
    switch (options.format) {
    case WorkLogExportOptions::Format::Pdf:
        return {exportPDF(records, options, roster)};
    case WorkLogExportOptions::Format::Image:
        return exportImages(records, options, roster);
    case WorkLogExportOptions::Format::Zip:
        // Zip leaves the switch so the last return serves it. Only that path is given progress;
        // the PDF and image exports report no fraction.
        break;
    }
    return {exportZip(records, options, roster, progress)};
}

QString baseName()
{
    return ExportFile::replaceReservedCharacters(QStringLiteral("工作留痕_") + StudentDateFormat::day(Clock::today()));
}

QString itemTextSummary(const WorkLogRecord& record, const QHash<QString, QString>& names)
{
    QStringList lines{record.occurDate + QStringLiteral("  ") + WorkLogKindStore::title(record.kindRaw)
                      + QStringLiteral("  ") + record.summaryLine()};
    if (const auto linked = LinkedStudentIds::names(record.studentLocalId, names)) {
        lines.append(QStringLiteral("关联学生：") + *linked);
    }
    if (record.place && !record.place->isEmpty()) {
        lines.append(QStringLiteral("地点：") + *record.place);
    }
    // A stored duration of 0 counts as none, so the line appears from 1 minute up.
    if (record.durationMinutes && *record.durationMinutes > 0) {
        lines.append(QStringLiteral("时长：%1 分钟").arg(*record.durationMinutes));
    }
    if (const auto media = record.mediaSummary()) {
        lines.append(*media);
    }
    // A body equal to the title is not printed. The empty string becomes a blank line between the
    // facts and the body once the lines are joined.
    if (!record.body.isEmpty() && record.body != record.title) {
        lines.append(QString());
        lines.append(record.body);
    }
    if (record.signaturePath) {
        lines.append(QStringLiteral("含整条签字"));
    }
    QStringList signers;
    for (const QString& id : LinkedStudentIds::parse(record.studentLocalId)) {
        // A signer is listed only when linked, signed and named: a signature under an id outside
        // studentLocalId, or for a student the roster does not name, adds nothing to this line.
        if (record.studentSignatures.contains(id) && !names.value(id).isEmpty()) {
            signers.append(names.value(id));
        }
    }
    if (!signers.isEmpty()) {
        lines.append(QStringLiteral("含学生签字：") + signers.join(QStringLiteral("、")));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace WorkLogExport
