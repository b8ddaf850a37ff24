/*
 * Keeps one process-wide composer behind a mutex and derives the default titles of comments.
 * Callers get their own shared pointer, so a composer in use outlives its replacement by
 * install(). Title recognition rebuilds the possible titles through defaultTitle() instead of
 * parsing the text.
 */
#include "storage/CommentComposer.h"

#include "platform/Clock.h"

#include "storage/CommentKind.h"

#include <mutex>

namespace {

std::mutex& composerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const CommentComposer>& installedComposer()
{
    static std::shared_ptr<const CommentComposer> composer;
    return composer;
}

} // namespace

CommentComposer::~CommentComposer() = default;

void CommentComposer::install(std::shared_ptr<const CommentComposer> composer)
{
    std::lock_guard lock(composerMutex());
    installedComposer() = std::move(composer);
}

std::shared_ptr<const CommentComposer> CommentComposer::installed()
{
    std::lock_guard lock(composerMutex());
    return installedComposer();
}

QString CommentComposer::defaultTitle(CommentKind kind)
{
    return defaultTitle(kind, today());
}

QString CommentComposer::defaultTitle(CommentKind kind, const QDate& today)
{
    // The school year starts in August; January still ends the first term and
    // February to July make up the second.
    const int month = today.month();
    // Months before August belong to the year that began the previous calendar year: January 2026
    // gives 2025-2026, first term.
    const int firstYear = month >= 8 ? today.year() : today.year() - 1;
    const QString term = month >= 8 || month == 1 ? QStringLiteral("第一学期") : QStringLiteral("第二学期");
    return QString::number(firstYear) + QLatin1Char('-') + QString::number(firstYear + 1) +
           QStringLiteral("学年") + term + commentKindTitle(kind);
}

bool CommentComposer::isDefaultTitle(CommentKind kind, const QString& title)
{
    bool isYear = false;
    const int firstYear = title.left(4).toInt(&isYear);
    // One date inside each term is enough: for 2025, September 1, 2025 yields the first term's
    // title and March 1, 2026 the second's.
    return isYear && (title == defaultTitle(kind, QDate(firstYear, 9, 1)) ||
                      title == defaultTitle(kind, QDate(firstYear + 1, 3, 1)));
}

QDate CommentComposer::today()
{
    return Clock::today();
}
