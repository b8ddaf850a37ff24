#pragma once

#include "worklog/WorkLogAttachment.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// How many attachments of each kind a record holds at most, what the editor
// says when a kind is full, and how it stores several picks in a row.
namespace WorkLogMediaLimits {

// 9 photos, 3 videos, 5 voice memos, 9 files.
int limit(WorkLogMediaKind kind);
// "照片已满" …
QString fullTitle(WorkLogMediaKind kind);
// "最多 9 张。" …
QString fullMessage(WorkLogMediaKind kind);
// The card's hint, naming the four limits.
QString hint();
// The tile's caption: "照片", "文件", or "视频" / "语音" with the length in
// whole seconds ("视频 12″") when it is known and at least 1 ms.
QString caption(const WorkLogAttachment& attachment);

struct StoreOutcome {
    QList<WorkLogAttachment> added;
    // The first failure's text; the items after it were not stored.
    std::optional<QString> failure;
};

// Stores items 0, 1, … of `count` with `store` until `room` of them are
// stored or one fails (a KivoraError).
StoreOutcome storeInOrder(int count, int room, const std::function<WorkLogAttachment(int index)>& store);

} // namespace WorkLogMediaLimits
