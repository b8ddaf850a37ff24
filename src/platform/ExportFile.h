#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Files made for the teacher (workbooks, pages, archives): their names and
// their atomic, owner-only writing into the private temporary export folder.
namespace ExportFile {

// Replaces each of / \ : * ? " < > | by "-"; everything else stays.
QString replaceReservedCharacters(const QString& text);
// Replaces "/" and ":" by "-"; everything else stays.
QString replaceSlashAndColon(const QString& text);
// base + suffix, the base shortened at a character boundary so that the name
// takes at most 248 UTF-8 bytes (255 less the room of the atomic write's
// temporary name); the suffix (page mark, extension) is kept whole.
QString fitName(const QString& base, const QString& suffix);

// The name of page `pageNumber` (from 1) of an export of `pageCount` pages:
// base + extension for a single page, base + "_N" + extension otherwise.
QString pageName(const QString& base, int pageNumber, int pageCount, const QString& extension);
// Removes what an earlier export of `base` left in the temporary folder as
// pages (base + extension, base + "_N" + extension), so that a shorter export
// of the same name leaves none of the old pages beside its own.
void removePages(const QString& base, const QString& extension);

// Where a file of that name goes in AppPaths::temporaryDirectory(). Throws
// ExportFileError when the name is not one safe path component.
QString pathFor(const QString& fileName);

// Writes the file atomically (a half-written file never replaces the old one),
// mode 0600, replacing a file of that name. Returns its path; throws
// ExportFileError. A content writer signals failure by throwing.
QString write(const QString& fileName, const QByteArray& bytes);
QString write(const QString& fileName, const std::function<void(QIODevice& device)>& writeContent);

} // namespace ExportFile
