#pragma once

#include <QByteArray>
#include <QString>

// Copies of files the teacher exports or picks: atomic and owner-only.
namespace PrivateFileCopy {

// Copies `source` to `target`. The copy is 0600 from its first byte and
// replaces `target` only when complete. Throws KivoraError when the source
// cannot be read and ExportFileError when the target cannot be written.
void copy(const QString& source, const QString& target);

// Writes `bytes` to `target` the same way: 0600 from the first byte, replacing
// `target` only when complete. Throws ExportFileError when it cannot be written.
void write(const QString& target, const QByteArray& bytes);

// `fileName` when `folder` holds no file of that name, else the first free
// "name (2).ext", "name (3).ext", …
QString freeName(const QString& folder, const QString& fileName);

} // namespace PrivateFileCopy
