#pragma once

#include <QJsonObject>

// The preferences that travel with the data in a package's "settings" object.
namespace BackupSettings {

QJsonObject exportSettings();
// Writes every present, usable key over the local value; never removes one.
void restoreSettings(const QJsonObject& settings);
// After a restore: the class of that id becomes current, else the first class.
void activateClass(const QString& preferredId);

} // namespace BackupSettings
