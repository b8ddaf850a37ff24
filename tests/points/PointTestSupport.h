/*
 * Gives tests a store set up by the base fixture, a clock stopped at ten in the morning of today,
 * and a count of point change posts. The observer joins last, so nothing posted during the base
 * set-up is counted. The setting helpers read, change and save the whole settings value, which
 * keeps the other settings as they were.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "points/PointStore.h"
#include "storage/StoreNotifications.h"

#include <QObject>

// A class held on a fixed morning, counting the point notifications.
class PointFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(today, QTime(10, 0)));
        NotificationCenter::shared().addObserver(StoreNotifications::pointDidChange, &observer,
                                                 [this](const QVariantMap&) { ++posts; });
    }

    static PointStore& points() { return PointStore::shared(); }

    static void setFloorZero(bool on)
    {
        PointSettings settings = points().settings();
        settings.floorZero = on;
        points().saveSettings(settings);
    }

    static void setShowPet(bool on)
    {
        PointSettings settings = points().settings();
        settings.showPet = on;
        points().saveSettings(settings);
    }

    // Stores an empty text under the key and does not remove the key itself.
    static void clearCurrentClass() { UserDefaults::standard().setValue(ClassStore::currentClassKey, QString()); }

    const QDate today{2025, 3, 5};
    QObject observer;
    int posts = 0;
};
