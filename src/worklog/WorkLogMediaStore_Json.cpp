/*
 * Converts a record's attachment list and signature map to compact JSON text for the database and
 * back. Both decoders share one parse step and are all-or-nothing: absent or malformed text, the
 * wrong top-level type or a single bad entry gives an empty result, not a partial one or an error.
 * The encoders write the keys that the decoders look up, so a key renamed on one side must be
 * renamed on the other.
 */
#include "worklog/WorkLogMediaStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonDocument> parsed(const std::optional<QString>& json)
{
    if (!json) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return document;
}

// One attachment; none when a required key is missing or of the wrong type.
std::optional<WorkLogAttachment> decodeAttachment(const QJsonValue& value)
{
    // toObject() gives an empty object for a value of another type, so these lookups may run
    // before the isObject() test in the combined check below.
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue kind = object.value(QLatin1String("kind"));
    const QJsonValue path = object.value(QLatin1String("path"));
    const QJsonValue fileName = object.value(QLatin1String("fileName"));
    const QJsonValue duration = object.value(QLatin1String("durationMs"));
    if (!value.isObject() || !id.isString() || !kind.isString() || !path.isString() || !fileName.isString()) {
        return std::nullopt;
    }
    // An unknown kind code is kept as File instead of rejecting the entry; encoding it again then
    // writes File's code in its place.
    WorkLogAttachment attachment{id.toString(),
                                 fromStoredCode<WorkLogMediaKind>(kind.toString()).value_or(WorkLogMediaKind::File),
                                 path.toString(), fileName.toString(), std::nullopt};
    // The cast drops a fraction, so 1500.9 becomes 1500. A missing or null duration means none,
    // but another type, such as the string "1500", rejects the attachment.
    if (duration.isDouble()) {
        attachment.durationMs = qint64(duration.toDouble());
    } else if (!duration.isUndefined() && !duration.isNull()) {
        return std::nullopt;
    }
    return attachment;
}

} // namespace

namespace WorkLogMediaStore {

QString encode(const QList<WorkLogAttachment>& attachments)
{
    QJsonArray array;
    for (const WorkLogAttachment& attachment : attachments) {
        QJsonObject object{{"id", attachment.id},
                           {"kind", storedCode(attachment.kind)},
                           {"path", attachment.path},
                           {"fileName", attachment.fileName}};
        // Without a duration the key is left out, which decodeAttachment reads back as none.
        if (attachment.durationMs) {
            object.insert(QStringLiteral("durationMs"), *attachment.durationMs);
        }
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString encodeSignatures(const QMap<QString, QString>& signatures)
{
    // An empty map becomes {}, which decodes to an empty map again.
    QJsonObject object;
    for (auto it = signatures.begin(); it != signatures.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QList<WorkLogAttachment> decode(const std::optional<QString>& json)
{
    const std::optional<QJsonDocument> document = parsed(json);
    if (!document || !document->isArray()) {
        return {};
    }
    QList<WorkLogAttachment> attachments;
    for (const QJsonValue& value : document->array()) {
        const std::optional<WorkLogAttachment> attachment = decodeAttachment(value);
        if (!attachment) {
            return {};
        }
        attachments.append(*attachment);
    }
    return attachments;
}

QMap<QString, QString> decodeSignatures(const std::optional<QString>& json)
{
    const std::optional<QJsonDocument> document = parsed(json);
    if (!document || !document->isObject()) {
        return {};
    }
    QMap<QString, QString> signatures;
    const QJsonObject object = document->object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            return {};
        }
        signatures.insert(it.key(), it.value().toString());
    }
    return signatures;
}

} // namespace WorkLogMediaStore
