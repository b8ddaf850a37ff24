/*
 * Converts between a comma-joined id column and a list of ids, and derives names, numbers and
 * counts from the stored form. names(), nos() and uniqueCount() all read through parse(), so they
 * treat missing and blank entries alike. Ids absent from the given map are skipped without notice.
 */
#include "storage/LinkedStudentIds.h"

#include "storage/StudentListItem.h"
#include "storage/TextCleanup.h"

#include <QSet>

namespace LinkedStudentIds {

namespace {

QString joinedNonEmpty(const QStringList& texts)
{
    QStringList kept;
    for (const QString& text : texts) {
        if (!text.isEmpty()) {
            kept.append(text);
        }
    }
    return kept.join(QStringLiteral("、"));
}

} // namespace

QStringList parse(const std::optional<QString>& stored)
{
    QStringList ids;
    if (!stored) {
        return ids;
    }
    for (const QString& piece : stored->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // SkipEmptyParts keeps pieces made of spaces, so emptiness is tested again after trimming:
        // "a,, b, " gives "a" and "b". Order and duplicates are kept.
        const QString id = piece.trimmed();
        if (!id.isEmpty()) {
            ids.append(id);
        }
    }
    return ids;
}

std::optional<QString> encode(const QStringList& ids)
{
    return TextCleanup::nonempty(TextCleanup::joinedNonblank(ids, QStringLiteral(",")));
}

std::optional<QString> names(const std::optional<QString>& stored, const QHash<QString, QString>& nameById)
{
    QStringList found;
    for (const QString& id : parse(stored)) {
        const auto it = nameById.constFind(id);
        if (it != nameById.cend()) {
            found.append(*it);
        }
    }
    // A known student whose name is empty is dropped here, so no stray "、" appears; if nothing
    // remains, the result is no value.
    const QString joined = joinedNonEmpty(found);
    if (joined.isEmpty()) {
        return std::nullopt;
    }
    return joined;
}

QString nos(const std::optional<QString>& stored, const QHash<QString, StudentListItem>& students)
{
    QStringList found;
    for (const QString& id : parse(stored)) {
        const auto it = students.constFind(id);
        if (it != students.cend()) {
            found.append(it->studentNo);
        }
    }
    return joinedNonEmpty(found);
}

int uniqueCount(const QList<std::optional<QString>>& storedLists)
{
    // The set counts an id once across all lists: "a,b" and "b,c" give 3.
    QSet<QString> ids;
    for (const auto& stored : storedLists) {
        for (const QString& id : parse(stored)) {
            ids.insert(id);
        }
    }
    return static_cast<int>(ids.size());
}

} // namespace LinkedStudentIds
