#pragma once

#include <QString>

// Copies of files the teacher exports or picks: atomic and owner-only.
namespace PrivateFileCopy {

// Copies `source` to `target`. The copy is 0600 from its first byte and
// replaces `target` only when complete. Throws KivoraError when the source
// cannot be read and ExportFileError when the target cannot be written.
void copy(const QString& source, const QString& target);

// `fileName` when `folder` holds no file of that name, else the first free
// "name (2).ext", "name (3).ext", …
QString freeName(const QString& folder, const QString& fileName);

} // namespace PrivateFileCopy
