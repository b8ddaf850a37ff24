/*
 * Turns free text into safe, unique archive paths. takeFolder() reserves the folder it returns at
 * once, while freePath() only proposes a path: without a take() before the next call, the same
 * name gets the same path again. Both look in one set of case-folded paths.
 */
#include "worklog/WorkLogZipPaths.h"

#include "platform/ExportFile.h"

namespace {

bool isSpaceOrDot(QChar c)
{
    return c.isSpace() || c == QLatin1Char('.');
}

// "name (n).ext", shortened to 255 bytes with the number and extension kept.
QString numbered(const QString& component, int number)
{
    // Only the last dot splits: "a.tar.gz" with number 2 becomes "a.tar (2).gz".
    const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0;
    const QString base = hasExtension ? component.left(dot) : component;
    const QString extension = hasExtension ? component.mid(dot) : QString();
    const QString mark = number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
    return ExportFile::fitName(base, mark + extension);
}

} // namespace

QString WorkLogZipPaths::safeComponent(const QString& text, const QString& standIn)
{
    QString safe = ExportFile::replaceReservedCharacters(text);
    for (QChar& c : safe) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('-');
        }
    }
    qsizetype first = 0;
    qsizetype last = safe.size();
    while (first < last && isSpaceOrDot(safe.at(first))) {
        ++first;
    }
    while (last > first && isSpaceOrDot(safe.at(last - 1))) {
        --last;
    }
    safe = safe.mid(first, last - first);
    return safe.isEmpty() ? standIn : numbered(safe, 1);
}

QString WorkLogZipPaths::takeFolder(const QString& name)
{
    const QString safe = safeComponent(name, QStringLiteral("留痕"));
    for (int number = 1;; ++number) {
        const QString mark = number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
        // The slash is part of the reserved key.
        const QString folder = ExportFile::fitName(safe, mark) + QLatin1Char('/');
        if (!used_.contains(folder.toCaseFolded())) {
            used_.insert(folder.toCaseFolded());
            return folder;
        }
    }
}

QString WorkLogZipPaths::freePath(const QString& folder, const QString& fileName) const
{
    const QString safe = safeComponent(fileName, QStringLiteral("未命名"));
    for (int number = 1;; ++number) {
        const QString path = folder + numbered(safe, number);
        if (!used_.contains(path.toCaseFolded())) {
            return path;
        }
    }
}
