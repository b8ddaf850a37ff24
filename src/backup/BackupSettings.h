#pragma once

#include <QJsonObject>

// The preferences that travel with the data in a package's "settings" object.
namespace BackupSettings {

QJsonObject exportSettings();
// Writes every present, usable key over the local value; never removes one.
void restoreSettings(const QJsonObject& settings);

} // namespace BackupSettings
