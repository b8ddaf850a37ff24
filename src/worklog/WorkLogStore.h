#pragma once

#include "storage/SharedStore.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The work-log records of the current class in `work_logs`, and the files
// their rows list. Each successful write posts "kivora.workLogDidChange" once;
// files a write leaves behind are removed only after the row is written.
class WorkLogStore : public SharedStore<WorkLogStore> {
public:
    // Live records of the current class from the range's first day on (of
    // that kind when one is given, even an empty one), latest day first, then
    // the latest change first.
    QList<WorkLogRecord> list(WorkLogRange range, const std::optional<QString>& kindRaw = std::nullopt);
    // Live records of the current class that link the student.
    QList<WorkLogRecord> listLinkedTo(const QString& studentLocalId);
    // The row with that id, of any class and also when marked deleted.
    std::optional<WorkLogRecord> load(const QString& localId);
    // Validates and normalises the record, writes it under the current class
    // and removes the files the edit dropped. Returns what was stored.
    WorkLogRecord save(const WorkLogRecord& record);
    // Removes a never-synced record, marks any other one deleted; then removes its files.
    void deleteRecord(const QString& localId);
    // The workbench's and the widget's line; never fails, writes nothing.
    QString bannerSubtitle();

    // The first day ("yyyy-MM-dd") a range reaches back to from `today`; none for All.
    static std::optional<QString> rangeStart(WorkLogRange range, const QDate& today);

private:
    friend SharedStore;

    WorkLogStore() = default;

    void upsert(const WorkLogRecord& record);
};
