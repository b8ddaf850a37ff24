#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

// The database side of an export, read in one transaction so the package is
// one moment's data: "data.json" and the readable sheets are streamed table by
// table into files of a work folder, never all held at once.
struct BackupTableDump {
    QString dataPath;
    // Entry name ("查看/….csv") and file, in the order of the sheets.
    QList<std::pair<QString, QString>> sheetFiles;
    qint64 classCount = 0;
    qint64 studentCount = 0;
    int tableCount = 0;

    static BackupTableDump write(const QJsonObject& settings, const QString& workFolder);
};
