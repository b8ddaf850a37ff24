/*
 * Gives the mistake tests their common ground: the held clock makes default days and titles
 * predictable, and the helpers build, save and reload records in the fixture's class.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "mistakes/MistakeRecord.h"
#include "mistakes/MistakeStore.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"

#include <QImage>

// A class with a clock held on Tuesday 2024-03-05 and a counter of change posts.
class MistakeFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        // The base goes first, then the clock and the observer, so posts counts from here on.
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        NotificationCenter::shared().addObserver(StoreNotifications::mistakeDidChange, &observer,
                                                 [this](const QVariantMap&) { ++posts; });
    }

    static MistakeStore& mistakes() { return MistakeStore::shared(); }

    MistakeRecord record(const QString& title, const std::optional<QString>& students = std::nullopt,
                         const QString& subject = "math")
    {
        MistakeRecord r = MistakeRecord::blank(classId, students, Subject(subject));
        r.title = title;
        return r;
    }

    // Returns the row as stored, with what the save filled in, which the caller's own record need
    // not show. The row must exist, since the loaded value is used unchecked.
    MistakeRecord saved(MistakeRecord r)
    {
        mistakes().save(r);
        return *mistakes().load(r.localId);
    }

    static QImage image(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture;
    }

    // Stored photo paths are relative, such as the class id followed by "/p.jpg".
    QString photoPath(const QString& stored) const
    {
        return documentsPath() + "/mistake_photos/" + stored;
    }

    QObject observer;
    int posts = 0;
};
