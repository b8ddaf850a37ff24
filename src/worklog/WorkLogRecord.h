#pragma once

#include "storage/SyncedRecord.h"
#include "worklog/WorkLogAttachment.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// One row of `work_logs`: a piece of evidence of the teacher's class work.
struct WorkLogRecord : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString kindRaw;
    QString title;
    QString body;
    QString occurDate;
    std::optional<QString> place;
    std::optional<qint64> durationMinutes;
    // Linked students' ids joined with "," (LinkedStudentIds).
    std::optional<QString> studentLocalId;
    QList<WorkLogAttachment> attachments;
    std::optional<QString> signaturePath;
    // Student id → relative path of that student's signature.
    QMap<QString, QString> studentSignatures;

    // A new record of that class and kind, dated today, version 0 (kept in memory only).
    static WorkLogRecord blank(const QString& ownerUserId, const QString& kindRaw);

    // The trimmed title; else the first 40 characters of the trimmed body; else the kind's title.
    QString summaryLine() const;
    // "2 张照片 · 1 个视频 · 3 段语音 · 1 个文件" (kinds without any left out); none without attachments.
    std::optional<QString> mediaSummary() const;
    // How many attachments are of that kind.
    int count(WorkLogMediaKind kind) const;

    bool operator==(const WorkLogRecord&) const = default;
};
