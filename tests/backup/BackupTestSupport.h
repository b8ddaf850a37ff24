#pragma once

#include "StudentStoreFixture.h"
#include "platform/AppPaths.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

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

    // A small picture in the given format ("JPG", "PNG").
    static QByteArray picture(const char* format)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // A readable JPEG photo that `rest` follows after its end, so that photos
    // of one test differ and still show.
    static QByteArray jpeg(const QByteArray& rest)
    {
        static const QByteArray picture = BackupFixture::picture("JPG");
        return picture + rest;
    }

    static QJsonObject manifest(const QJsonValue& version = 1)
    {
        return {{"format", "kivora.ostrel.backup"}, {"formatVersion", version}};
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    // Every folder, file (with its bytes) and link under the three photo
    // folders of a Documents folder, in a fixed order.
    static QStringList photoTree(const QString& documents)
    {
        QStringList lines;
        for (const char* folder : {"mistake_photos", "scenery_photos", "worklog_media"}) {
            const QString root = documents + "/" + folder;
            const QFileInfo top(root);
            if (top.isSymLink()) {
                lines << QStringLiteral("link %1 -> %2").arg(folder, top.symLinkTarget());
                continue;
            }
            if (!top.exists()) {
                continue;
            }
            lines << QStringLiteral("folder %1").arg(folder);
            QDirIterator items(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            while (items.hasNext()) {
                const QString path = items.next();
                const QFileInfo info = items.fileInfo();
                const QString name = QString::fromLatin1(folder) + path.mid(root.size());
                if (info.isSymLink()) {
                    lines << QStringLiteral("link %1 -> %2").arg(name, info.symLinkTarget());
                } else if (info.isDir()) {
                    lines << QStringLiteral("folder %1").arg(name);
                } else {
                    lines << QStringLiteral("file %1 = %2").arg(name, QString::fromUtf8(readFile(path)));
                }
            }
        }
        lines.sort();
        return lines;
    }

    // The work folders and journal a restore leaves while it runs.
    static QStringList restoreLeftovers(const QString& documents)
    {
        return QDir(documents).entryList({".backup-*", "*.restore"},
                                         QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Changes the central-directory record of one entry of a zip held in memory.
    static void patchCentralRecord(QByteArray& zip, const QByteArray& name,
                                   const std::function<void(char*)>& patch)
    {
        for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
            const auto nameLength = ZipBytes::read16(zip, at + 28);
            if (zip.mid(at + 46, nameLength) == name) {
                patch(zip.data() + at);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << name.constData();
    }

    static void put16(char* at, std::uint16_t value)
    {
        at[0] = char(value & 0xFF);
        at[1] = char(value >> 8);
    }

    static void put32(char* at, std::uint32_t value)
    {
        put16(at, std::uint16_t(value & 0xFFFF));
        put16(at + 2, std::uint16_t(value >> 16));
    }

    // Every file under a folder with its bytes, links not followed.
    static QStringList filesUnder(const QString& root)
    {
        QStringList lines;
        QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            lines << path.mid(root.size()) + " = " + QString::fromUtf8(readFile(path));
        }
        lines.sort();
        return lines;
    }

    static QString writeZip(const QString& path, const QByteArray& bytes)
    {
        writeFile(path, bytes);
        return path;
    }
};
