#include "shell/FeatureWiringParts.h"

#include "platform/KivoraError.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"
#include "students/StudentArchiveSources.h"
#include "ui_kit/ScreenRegistry.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogListViewController.h"
#include "worklog/WorkLogStore.h"

namespace {

// The archive's work-log card: "2025-03-05  ·  家访  ·  <summary>", newest first.
QList<StudentArchiveSources::WorkLogLine> linkedWorkLogs(const QString& studentLocalId)
{
    QList<StudentArchiveSources::WorkLogLine> lines;
    for (const WorkLogRecord& record : WorkLogStore::shared().listLinkedTo(studentLocalId)) {
        lines.append({record.localId, record.occurDate + QStringLiteral("  ·  ") + WorkLogKindStore::title(record.kindRaw)
                                          + QStringLiteral("  ·  ") + record.summaryLine()});
    }
    return lines;
}

} // namespace

void FeatureWiring::wireWorkLog()
{
    WorkbenchStatusSources::shared().workLogBanner = [] { return WorkLogStore::shared().bannerSubtitle(); };
    StudentArchiveSources::shared().linkedWorkLogs = linkedWorkLogs;
    FeatureRouter::registerModule(QStringLiteral("工作留痕"), [] { return new WorkLogListViewController; });
    ScreenRegistry::shared().workLogEdit = [](const QString& localId) -> ViewController* {
        std::optional<WorkLogRecord> record;
        try {
            record = WorkLogStore::shared().load(localId);
        } catch (const KivoraError&) {
            return nullptr;
        }
        return record ? new WorkLogEditViewController(*record) : nullptr;
    };
}
