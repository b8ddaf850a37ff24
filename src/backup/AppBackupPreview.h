#pragma once

#include <QString>

// What a package says about itself, shown before it is restored.
struct AppBackupPreview {
    QString appName;
    QString exportedAt;
    QString platform;
    qint64 classCount = 0;
    qint64 studentCount = 0;
    qint64 photoCount = 0;
};
