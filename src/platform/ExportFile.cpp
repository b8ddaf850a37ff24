/*
 * Names export files and writes them into the temporary folder. Both write() forms take one path:
 * pathFor() checks the name, a QSaveFile takes the content, and commit() puts it in place.
 * removePages() rebuilds names with fitName() and pageName(), so it recognises shortened ones too.
 */
#include "platform/ExportFile.h"

#include "platform/AppPaths.h"
#include "platform/ExportFileError.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBoundaryFinder>

namespace {

// A file name takes at most 255 bytes, and QSaveFile first writes beside the
// target under the name plus ".XXXXXX", which must fit too.
constexpr qsizetype kMaxNameBytes = 255 - 7;

QString replaced(const QString& text, QStringView characters)
{
    QString result = text;
    for (QChar& c : result) {
        if (characters.contains(c)) {
            c = u'-';
        }
    }
    return result;
}

} // namespace

namespace ExportFile {

QString replaceReservedCharacters(const QString& text)
{
    return replaced(text, u"/\\:*?\"<>|");
}

QString replaceSlashAndColon(const QString& text)
{
    return replaced(text, u"/:");
}

QString fitName(const QString& base, const QString& suffix)
{
    // Counted in UTF-8 bytes, not characters: ".xlsx" leaves 243 bytes, enough for 81 Chinese
    // characters of three bytes each.
    const qsizetype room = kMaxNameBytes - suffix.toUtf8().size();
    if (base.toUtf8().size() <= room) {
        return base + suffix;
    }
    // Grapheme boundaries keep a surrogate pair or a letter with its combining marks from being
    // cut in two.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, base);
    qsizetype fits = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (base.left(next).toUtf8().size() > room) {
            break;
        }
        fits = next;
    }
    return base.left(fits) + suffix;
}

QString pageName(const QString& base, int pageNumber, int pageCount, const QString& extension)
{
    // Page 3 of 12 for "list" and ".png" is "list_3.png". The mark belongs to the suffix, so
    // shortening the base cannot remove it.
    return fitName(base, pageCount == 1 ? extension : QStringLiteral("_%1").arg(pageNumber) + extension);
}

void removePages(const QString& base, const QString& extension)
{
    QDir folder(AppPaths::temporaryDirectory());
    static const QRegularExpression pageMark(QStringLiteral("_([1-9][0-9]*)\\.[^.]+$"));
    for (const QString& name : folder.entryList({QLatin1Char('*') + extension}, QDir::Files)) {
        const QRegularExpressionMatch mark = pageMark.match(name);
        // The number read from the name must rebuild exactly that name, so numbered files of
        // another base stay. The page count 2 merely selects the numbered form.
        const bool isPage =
            name == fitName(base, extension) ||
            (mark.hasMatch() && name == pageName(base, mark.captured(1).toInt(), 2, extension));
        if (isPage) {
            folder.remove(name);
        }
    }
}

QString pathFor(const QString& fileName)
{
    if (!AppPaths::isSafePathComponent(fileName) || fileName.toUtf8().size() > kMaxNameBytes) {
        throw ExportFileError(ExportFileError::Case::InvalidName, fileName);
    }
    return AppPaths::temporaryDirectory() + QLatin1Char('/') + fileName;
}

QString write(const QString& fileName, const QByteArray& bytes)
{
    return write(fileName, [&bytes](QIODevice& device) {
        // A short write becomes an exception, which makes the other overload cancel the file.
        if (device.write(bytes) != bytes.size()) {
            throw ExportFileError(ExportFileError::Case::WriteFailed, device.errorString());
        }
    });
}

QString write(const QString& fileName, const std::function<void(QIODevice& device)>& writeContent)
{
    const QString path = pathFor(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, file.errorString());
    }
    try {
        writeContent(file);
    } catch (...) {
        // Cancelling leaves an existing file of that name as it was.
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, file.errorString());
    }
    AppPaths::makeFilePrivate(path);
    return path;
}

} // namespace ExportFile
