/*
 * Writes files through a QSaveFile, which gathers the bytes in a temporary file and puts it in the
 * target's place on commit. Both copy and write open the output with owner-only access, write all
 * bytes, then commit; an error before that leaves an existing target as it was. freeName only
 * picks a name and creates nothing.
 */
#include "platform/PrivateFileCopy.h"

#include "platform/ExportFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

namespace {

constexpr qint64 kChunkBytes = 1 << 20;

void openPrivately(QSaveFile& output)
{
    // The mode is set on the open descriptor before any content goes in, so the bytes never sit in
    // a file with a wider default mode.
    if (!output.open(QIODevice::WriteOnly) || ::fchmod(output.handle(), S_IRUSR | S_IWUSR) != 0) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, output.errorString());
    }
}

void commit(QSaveFile& output)
{
    if (!output.commit()) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, output.errorString());
    }
}

} // namespace

namespace PrivateFileCopy {

void copy(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        throw KivoraError(QStringLiteral("无法读取文件：") + QFileInfo(source).fileName());
    }
    QSaveFile output(target);
    openPrivately(output);
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kChunkBytes);
        // An empty read alone can just mean the end of the file; it ends the copy only when an
        // error is set too.
        if (chunk.isEmpty() && input.error() != QFile::NoError) {
            output.cancelWriting();
            throw KivoraError(QStringLiteral("无法读取文件：") + QFileInfo(source).fileName());
        }
        if (output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            throw ExportFileError(ExportFileError::Case::WriteFailed, output.errorString());
        }
    }
    commit(output);
}

void write(const QString& target, const QByteArray& bytes)
{
    QSaveFile output(target);
    openPrivately(output);
    if (output.write(bytes) != bytes.size()) {
        output.cancelWriting();
        throw ExportFileError(ExportFileError::Case::WriteFailed, output.errorString());
    }
    commit(output);
}

QString freeName(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(fileName))) {
        return fileName;
    }
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    // Only the last extension goes behind the number: "notes.tar.gz" splits into "notes.tar" and
    // ".gz" and becomes "notes.tar (2).gz".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
        if (!QFileInfo::exists(dir.filePath(candidate))) {
            return candidate;
        }
    }
}

} // namespace PrivateFileCopy
