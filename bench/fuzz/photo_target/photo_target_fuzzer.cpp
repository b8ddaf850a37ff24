/*
 * Decodes arbitrary bytes as UTF-8, normalizes them as an entry name, maps the result to a photo
 * target, and traps when an accepted result breaks a path rule. A name refused at either step ends
 * the run normally.
 */
#include "backup/BackupFormat.h"

#include <QDir>
#include <cstddef>
#include <cstdint>

// Whatever an entry is named, the file it restores to lies inside its folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString raw = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> name = BackupFormat::normalizedEntryName(raw);
    if (!name) {
        return 0;
    }
    if (name->startsWith(u'/') || name->endsWith(u'/') || name->contains(u'\\')) {
        __builtin_trap();
    }
    const auto target = BackupFormat::photoTarget(*name);
    if (!target) {
        return 0;
    }
    const QString root = QStringLiteral("/documents/") + target->first;
    const QString path = QDir::cleanPath(root + u'/' + target->second);
    // Cleaning must change nothing: a second part of "a/../b" would clean to "b", differ from the
    // joined path and trap.
    if (!path.startsWith(root + u'/') || path != root + u'/' + target->second ||
        target->second.contains(QChar(0))) {
        __builtin_trap();
    }
    for (const QString& part : target->second.split(u'/')) {
        // Counted in UTF-8 bytes, not characters: 86 three-byte characters make 258 and trap.
        if (part.toUtf8().size() > 255) {
            __builtin_trap();
        }
    }
    return 0;
}
