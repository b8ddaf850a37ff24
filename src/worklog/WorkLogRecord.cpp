/*
 * Creates blank records and derives display texts from a record's current fields on each call,
 * without changing the record. mediaSummary relies on count for its numbers.
 */
#include "worklog/WorkLogRecord.h"

#include "platform/Clock.h"
#include "storage/FreshRecord.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "worklog/WorkLogKindStore.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int kSummaryCharacters = 40;

} // namespace

WorkLogRecord WorkLogRecord::blank(const QString& ownerUserId, const QString& kindRaw)
{
    auto record = freshRecord<WorkLogRecord>();
    record.ownerUserId = ownerUserId;
    record.kindRaw = kindRaw;
    record.occurDate = StudentDateFormat::day(Clock::today());
    return record;
}

QString WorkLogRecord::summaryLine() const
{
    // A title of nothing but spaces counts as empty and falls through to the body.
    if (const auto trimmedTitle = TextCleanup::nonempty(title)) {
        return *trimmedTitle;
    }
    if (const auto trimmedBody = TextCleanup::nonempty(body)) {
        return TextCleanup::firstCharacters(*trimmedBody, kSummaryCharacters);
    }
    return WorkLogKindStore::title(kindRaw);
}

int WorkLogRecord::count(WorkLogMediaKind kind) const
{
    return int(std::count_if(attachments.begin(), attachments.end(),
                             [kind](const WorkLogAttachment& attachment) { return attachment.kind == kind; }));
}

std::optional<QString> WorkLogRecord::mediaSummary() const
{
    // This order sets the order of the parts, whatever the order of the attachments: video, photo,
    // video gives "1 张照片 · 2 个视频". A kind not listed here would go unmentioned.
    static const std::pair<WorkLogMediaKind, const char*> units[] = {
        {WorkLogMediaKind::Photo, " 张照片"},
        {WorkLogMediaKind::Video, " 个视频"},
        {WorkLogMediaKind::Audio, " 段语音"},
        {WorkLogMediaKind::File, " 个文件"},
    };
    QStringList parts;
    for (const auto& [kind, unit] : units) {
        if (const int n = count(kind); n > 0) {
            // The units are plain char literals, so they must be decoded as UTF-8 explicitly.
            parts.append(QString::number(n) + QString::fromUtf8(unit));
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(" · "));
}
