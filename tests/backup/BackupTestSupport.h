#pragma once

#include "StudentStoreFixture.h"
#include "platform/AppPaths.h"
#include "spreadsheet/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// A class with students and a photo, and builders of hand-made packages.
class BackupFixture : public StudentStoreFixture {
protected:
    QString photosFolder() const { return documentsPath() + "/mistake_photos/" + classId; }

    QString addPhoto(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(photosFolder());
        const QString path = photosFolder() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A zip of the given entries, written where a picked file would be.
    QString package(const QList<std::pair<QString, QByteArray>>& entries, const QString& name = "pack.zip")
    {
        ZipWriter zip;
        for (const auto& [path, data] : entries) {
            zip.add(path, data);
        }
        const QString path = homePath() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(zip.finalize());
        return path;
    }

    static QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

    static QJsonObject manifest(const QJsonValue& version = 1)
    {
        return {{"format", "kivora.ostrel.backup"}, {"formatVersion", version}};
    }
};
