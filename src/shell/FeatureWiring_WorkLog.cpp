/*
 * Registers the work log list and offers an editor for a stored record, looked up by id.
 */
#include "shell/FeatureWiringParts.h"

#include "platform/KivoraError.h"
#include "shell/FeatureRouter.h"
#include "ui_kit/ScreenRegistry.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogListViewController.h"
#include "worklog/WorkLogStore.h"

void FeatureWiring::wireWorkLog()
{
    FeatureRouter::registerModule(QStringLiteral("工作留痕"), [] { return new WorkLogListViewController; });
    // The return type is spelled out because nullptr and an editor pointer would not deduce to one
    // type. Callers must expect null: the record may be absent or its load may have thrown
    // KivoraError.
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
