/*
 * Writes and reads the link inside a student's code. encode joins two escaped values; decode goes
 * the other way, checking first the scheme and place name, then the two query items, and gives up
 * unless both ids are present. The query is split while still encoded, so separators inside an id
 * survive the round trip.
 */
#include "homework/StudentQRPayload.h"

#include <QUrl>

namespace {

const QString scheme = QStringLiteral("kivora.ostrel");

// For example a&b=c becomes a%26b%3Dc, so firstValue cannot take part of an id for a new item.
QString encodedValue(const QString& value)
{
    // What RFC 3986 allows in a query, less the item and value separators.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "!$'()*,;:@/?"));
}

QString trimmedSlashes(QString path)
{
    while (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

bool namesStudentCode(const QUrl& url)
{
    if (url.scheme().toLower() != scheme) {
        return false;
    }
    if (url.host().toLower() == QLatin1String("s")) {
        return true;
    }
    return trimmedSlashes(url.path()) == QLatin1String("s");
}

// The value of the first item named exactly `name`, decoded and trimmed; empty
// when there is none or it has no value.
QString firstValue(const QString& query, const QString& name)
{
    for (const QString& item : query.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString itemName = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
        if (itemName != name) {
            continue;
        }
        if (equals < 0) {
            // A bare c ends the search with an empty value, even if c=5 follows.
            return {};
        }
        // Cut at the first equals sign, so later ones stay in the value.
        return QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()).trimmed();
    }
    return {};
}

} // namespace

namespace StudentQRPayload {

QString encode(const QString& classId, const QString& studentLocalId)
{
    return scheme + QStringLiteral("://s?c=") + encodedValue(classId) + QStringLiteral("&u=") +
           encodedValue(studentLocalId);
}

std::optional<Hit> decode(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !namesStudentCode(url)) {
        return std::nullopt;
    }
    const QString query = url.query(QUrl::FullyEncoded);
    Hit hit{firstValue(query, QStringLiteral("c")), firstValue(query, QStringLiteral("u"))};
    if (hit.classId.isEmpty() || hit.studentLocalId.isEmpty()) {
        return std::nullopt;
    }
    return hit;
}

} // namespace StudentQRPayload
