#include "platform/DesktopApplications.h"

#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <functional>

namespace {

const QString kAnyData = QStringLiteral("application/octet-stream");

// The file's type, its other names and every type it is a kind of. Any file
// is data, so a program for bare data counts only for a file of no known type.
QStringList typesOf(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{type.name()};
    types += type.aliases();
    for (const QString& ancestor : type.allAncestors()) {
        if (ancestor != kAnyData) {
            types.append(ancestor);
        }
    }
    return types;
}

// Calls `entry` with the group, key and value of each line of a desktop-entry
// style file until it returns true; whether one did.
bool anyEntry(const QString& path,
              const std::function<bool(const QString&, const QString&, const QString&)>& entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream lines(&file);
    QString group;
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || equals <= 0) {
            continue;
        }
        if (entry(group, line.left(equals).trimmed(), line.mid(equals + 1).trimmed())) {
            return true;
        }
    }
    return false;
}

bool namesAny(const QString& list, const QStringList& types)
{
    const QStringList named = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(named.cbegin(), named.cend(),
                       [&](const QString& type) { return types.contains(type); });
}

// A user's or system's choice (or addition) of a program for one of the types.
bool associates(const QString& folder, const QStringList& types)
{
    return anyEntry(folder + QStringLiteral("/mimeapps.list"), [&](const QString& group, const QString& key,
                                                                   const QString& value) {
        const bool chosen =
            group == QLatin1String("Default Applications") || group == QLatin1String("Added Associations");
        return chosen && types.contains(key) && !value.split(QLatin1Char(';'), Qt::SkipEmptyParts).isEmpty();
    });
}

// An application's desktop entry that names one of the types.
bool entryOpens(const QString& path, const QStringList& types)
{
    bool application = false;
    bool hidden = false;
    bool opens = false;
    anyEntry(path, [&](const QString& group, const QString& key, const QString& value) {
        if (group != QLatin1String("Desktop Entry")) {
            return false;
        }
        if (key == QLatin1String("Type")) {
            application = value == QLatin1String("Application");
        } else if (key == QLatin1String("Hidden")) {
            hidden = value == QLatin1String("true");
        } else if (key == QLatin1String("MimeType")) {
            opens = namesAny(value, types);
        }
        return false;
    });
    return application && !hidden && opens;
}

} // namespace

namespace DesktopApplications {

bool canOpen(const QString& path)
{
    return opensAnyOf(typesOf(path), QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
                      QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation));
}

bool opensAnyOf(const QStringList& types, const QStringList& applicationFolders,
                const QStringList& configFolders)
{
    for (const QString& folder : configFolders + applicationFolders) {
        if (associates(folder, types)) {
            return true;
        }
    }
    for (const QString& folder : applicationFolders) {
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            if (entryOpens(entries.next(), types)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace DesktopApplications
