/*
 * Chooses the message to show for a raw error text. Keyword rules come first, then text that
 * already has Chinese passes through, then technical English words give a general message, and
 * anything else is returned trimmed. sanitizeDatabaseMessage() takes the same path but replaces a
 * result that has no Chinese.
 */
#include "storage/KivoraErrorMessage.h"

#include <QList>

namespace KivoraErrorMessage {
namespace {

bool hasCjkIdeograph(const QString& text)
{
    for (const char32_t scalar : text.toUcs4()) {
        // This range covers ideographs only, so Chinese punctuation such as "，" (U+FF0C) does not
        // count as Chinese text.
        if (scalar >= 0x4E00 && scalar <= 0x9FFF) {
            return true;
        }
    }
    return false;
}

// The keyword rules, in the order they are tried; the first match decides.
QString keywordMessage(const QString& lower)
{
    auto has = [&lower](const char* word) { return lower.contains(QLatin1String(word)); };
    // The specific rules must stay above the last one: SQLite's "FOREIGN KEY constraint failed"
    // also contains "constraint failed" and would otherwise get the vaguer message.
    if (has("foreign key")) {
        return QStringLiteral("相关数据仍被引用，无法完成操作。请先清空关联课程或记录后再试。");
    }
    if (has("not null")) {
        return QStringLiteral("有必填项未填写完整，请检查后重试。");
    }
    if (has("unique constraint") || (has("unique") && has("constraint"))) {
        return QStringLiteral("已有重复数据，请修改后再试。");
    }
    if (has("no such table") || has("no such column")) {
        return QStringLiteral("本地数据异常，请尝试重启应用。");
    }
    if (has("database is locked") || has("busy")) {
        return QStringLiteral("数据正忙，请稍后再试。");
    }
    if (has("disk") && (has("full") || has("i/o"))) {
        return QStringLiteral("存储空间不足，请清理后重试。");
    }
    if (has("constraint failed")) {
        return QStringLiteral("数据校验未通过，请检查填写内容后再试。");
    }
    return QString();
}

} // namespace

QString sanitize(const QString& raw)
{
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("操作失败，请稍后重试");
    }
    const QString lower = trimmed.toLower();
    // Keywords win over Chinese text, so a Chinese message that contains "busy" is replaced too.
    if (const QString message = keywordMessage(lower); !message.isEmpty()) {
        return message;
    }
    if (hasCjkIdeograph(trimmed)) {
        return trimmed;
    }
    for (const char* word : {"sqlite", "error", "failed", "exception"}) {
        if (lower.contains(QLatin1String(word))) {
            return QStringLiteral("操作失败，请稍后重试。");
        }
    }
    return trimmed;
}

QString sanitizeDatabaseMessage(const QString& raw)
{
    const QString message = sanitize(raw);
    return hasCjkIdeograph(message) ? message : QStringLiteral("操作失败，请稍后重试。");
}

} // namespace KivoraErrorMessage
