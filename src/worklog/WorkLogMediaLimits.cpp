/*
 * Keeps the attachment limits in one place and builds the editor's texts from them, so that a
 * changed limit shows up in both the message and the hint. It also words the caption of a stored
 * attachment and runs the loop that stores several picks, which stops at the room left or at the
 * first failure.
 */
#include "worklog/WorkLogMediaLimits.h"

#include "platform/KivoraError.h"

namespace WorkLogMediaLimits {

int limit(WorkLogMediaKind kind)
{
    switch (kind) {
    case WorkLogMediaKind::Video:
        return 3;
    case WorkLogMediaKind::Audio:
        return 5;
    case WorkLogMediaKind::Photo:
    case WorkLogMediaKind::File:
        break;
    }
    // Photos and files share this limit.
    return 9;
}

QString fullTitle(WorkLogMediaKind kind)
{
    switch (kind) {
    case WorkLogMediaKind::Photo:
        return QStringLiteral("照片已满");
    case WorkLogMediaKind::Video:
        return QStringLiteral("视频已满");
    case WorkLogMediaKind::Audio:
        return QStringLiteral("语音已满");
    case WorkLogMediaKind::File:
        break;
    }
    return QStringLiteral("文件已满");
}

QString fullMessage(WorkLogMediaKind kind)
{
    QString ending = QStringLiteral(" 个。");
    if (kind == WorkLogMediaKind::Photo) {
        ending = QStringLiteral(" 张。");
    } else if (kind == WorkLogMediaKind::Video) {
        ending = QStringLiteral(" 个，适合保留学习活动片段。");
    } else if (kind == WorkLogMediaKind::Audio) {
        ending = QStringLiteral(" 段。");
    }
    // For videos this gives "最多 3 个，适合保留学习活动片段。", the number coming from limit and the ending from
    // the kind.
    return QStringLiteral("最多 ") + QString::number(limit(kind)) + ending;
}

QString hint()
{
    // The placeholders are filled in the order of the arg calls, which must match the order of the
    // kinds in the text.
    return QStringLiteral("学习活动等可保留视频；语音可留备忘。文件可从「文件」或微信「存储到文件 / 用其他应用打开」选择。"
                          "照片最多 %1 张，视频 %2 个，语音 %3 段，文件 %4 个（单个不超过 50 MB）。")
        .arg(limit(WorkLogMediaKind::Photo))
        .arg(limit(WorkLogMediaKind::Video))
        .arg(limit(WorkLogMediaKind::Audio))
        .arg(limit(WorkLogMediaKind::File));
}

QString caption(const WorkLogAttachment& attachment)
{
    QString title;
    switch (attachment.kind) {
    case WorkLogMediaKind::Photo:
        return QStringLiteral("照片");
    case WorkLogMediaKind::File:
        return QStringLiteral("文件");
    case WorkLogMediaKind::Video:
        title = QStringLiteral("视频");
        break;
    case WorkLogMediaKind::Audio:
        title = QStringLiteral("语音");
        break;
    }
    // An unknown, zero or negative length leaves the bare title.
    if (!attachment.durationMs || *attachment.durationMs < 1) {
        return title;
    }
    // Rounds to whole seconds: 12600 ms becomes 12.6 and is shown as "视频 13″", while 400 ms is
    // shown as 0.
    return title + QString::asprintf(" %.0f", double(*attachment.durationMs) / 1000.0) + QChar(0x2033);
}

StoreOutcome storeInOrder(int count, int room, const std::function<WorkLogAttachment(int index)>& store)
{
    StoreOutcome outcome;
    // With count 5 and room 2, items 0 and 1 are stored and failure stays empty, so stopping for
    // lack of room is not reported. A room of 0 or less stores nothing.
    for (int index = 0; index < count && outcome.added.size() < room; ++index) {
        try {
            outcome.added.append(store(index));
        } catch (const KivoraError& error) {
            // Items stored before the failure stay in added, so the caller can still keep them.
            // Exceptions other than KivoraError pass through, and the outcome is then lost.
            outcome.failure = error.userMessage();
            break;
        }
    }
    return outcome;
}

} // namespace WorkLogMediaLimits
