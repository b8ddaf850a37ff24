/*
 * Shared support for work log tests: a fixture that fixes the clock, swaps in a scripted video
 * probe and counts change notifications. SetUp builds on the base fixture, then hands the probe to
 * the media store and registers the observer; TearDown undoes these in reverse. Tests script the
 * probe's answers through `probe`, build records and files with the helpers, and read `changes`
 * and `calls` to see what was triggered.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/VideoProbe.h"
#include "storage/StoreNotifications.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>

// Sits in the global namespace, like QString, so argument-dependent lookup finds it from inside
// test framework code. The text comes out as UTF-8.
inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    return stream << text.toStdString();
}

// A video probe that answers what the test set, and counts its calls.
class FakeVideoProbe : public VideoProbe {
public:
    // Left unset, the probe answers that it has no length; `picture` works the same way for
    // frames.
    std::optional<qint64> length;
    std::optional<QImage> picture;
    // Shared by both methods: one length query and one frame query make 2.
    int calls = 0;

    std::optional<qint64> lengthMs(const QString&) override
    {
        ++calls;
        return length;
    }
    std::optional<QImage> frame(const QString&, qint64) override
    {
        ++calls;
        return picture;
    }
};

// A migrated database with one current class, the time held at Wednesday
// 1 May 2024, 10:00, a fake video probe, and every "kivora.workLogDidChange"
// counted in `changes`.
class WorkLogTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        // The fixture keeps its own reference, so a test can still change the answers after the
        // store has the probe.
        probe = std::make_shared<FakeVideoProbe>();
        WorkLogMediaStore::setVideoProbe(probe);
        observer = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::workLogDidChange, observer.get(),
                                                 [this](const QVariantMap&) { ++changes; });
    }

    void TearDown() override
    {
        observer.reset();
        WorkLogMediaStore::setVideoProbe(nullptr);
        StudentStoreFixture::TearDown();
    }

    static WorkLogStore& logs() { return WorkLogStore::shared(); }

    WorkLogRecord draft(const QString& title, const QString& kind = QStringLiteral("homeVisit")) const
    {
        WorkLogRecord record = WorkLogRecord::blank(classId, kind);
        record.title = title;
        return record;
    }

    // A small picture file stored for the record, as the editor stores one.
    WorkLogAttachment photoFor(const WorkLogRecord& record) const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so the fill makes the content the same on each
        // run.
        image.fill(Qt::red);
        return WorkLogMediaStore::saveImage(image, classId, record.localId);
    }

    static QString absolute(const QString& relativePath)
    {
        return WorkLogMediaStore::mediaDirectory() + QLatin1Char('/') + relativePath;
    }
    static bool exists(const QString& relativePath) { return QFileInfo::exists(absolute(relativePath)); }

    QString classFolder() const { return WorkLogMediaStore::mediaDirectory() + QLatin1Char('/') + classId; }
    // Sorted by name so lists can be compared directly; a folder that does not exist gives an
    // empty list.
    QStringList filesInClassFolder() const { return QDir(classFolder()).entryList(QDir::Files, QDir::Name); }

    // A plain file of `size` bytes in the home folder.
    QString plainFile(const QString& name, qint64 size) const
    {
        const QString path = homePath() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // WriteOnly has already emptied an existing file, so the resize alone sets the length. The
        // file closes when `file` goes out of scope.
        file.resize(size);
        return path;
    }

    std::shared_ptr<FakeVideoProbe> probe;
    std::unique_ptr<QObject> observer;
    int changes = 0;
};
