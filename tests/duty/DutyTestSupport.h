/*
 * Gives duty tests a class of students, a fixed date and a count of the duty change notifications.
 * SetUp has to run before the count or the clock means anything.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "duty/DutyStore.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"

#include <QObject>

// A class with students s1 … sN and a clock held on a Wednesday.
class DutyFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        NotificationCenter::shared().addObserver(StoreNotifications::dutyDidChange, &observer,
                                                 [this](const QVariantMap&) { ++posts; });
    }

    static DutyStore& duty() { return DutyStore::shared(); }

    // Returns the ids in creation order. Numbers are padded to three digits, as 1 becomes "001",
    // so text order and numeric order agree.
    QStringList addStudents(int count)
    {
        QStringList ids;
        for (int i = 1; i <= count; ++i) {
            ids << addStudent(QStringLiteral("s%1").arg(i), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        }
        return ids;
    }

    // The student names of each group, in group and member order.
    QList<QStringList> groupNames()
    {
        QHash<QString, QString> names;
        for (const StudentListItem& s : store().list()) {
            names.insert(s.localId, s.name);
        }
        QList<QStringList> result;
        for (const DutyGroup& group : duty().listGroups()) {
            QStringList members{group.title};
            for (const DutyMember& member : duty().members(group.localId)) {
                // A member whose student isn't in the store list shows as "?" instead of vanishing
                // from the group.
                members << names.value(member.studentLocalId, "?");
            }
            result << members;
        }
        return result;
    }

    // 2025-03-05 is a Wednesday.
    const QDate today{2025, 3, 5};
    QObject observer;
    // Runs on from SetUp without a reset, so compare it with the value before the step under test.
    int posts = 0;
};
