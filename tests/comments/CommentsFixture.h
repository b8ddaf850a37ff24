/*
 * Prepares the storage, the time and the comment composer that comment tests run against, and lets
 * a test check through a counter how many data changes were announced. The base fixture is set up
 * first and torn down last, so this layer's observer and composer come and go within its lifetime.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "comments/BankCommentComposer.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "storage/CommentComposer.h"
#include "storage/StoreNotifications.h"

#include <QObject>
#include <memory>

// A class with the bank composer installed, as the running program has it,
// the clock held on a school day, and studentDataDidChange posts counted.
class CommentsFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        CommentComposer::install(std::make_shared<BankCommentComposer>());
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) { ++notifications; });
    }

    void TearDown() override
    {
        // Goes first: the handler registered with this object increments a member of the fixture,
        // so it must not outlive the test.
        observer_.reset();
        CommentComposer::install(nullptr);
        StudentStoreFixture::TearDown();
    }

    static QString addStudent(const QString& name, const QString& number, Gender gender = Gender::Male)
    {
        StudentAggregate student = newStudent(name, number);
        student.profile.gender = gender;
        store().save(student);
        return student.profile.localId;
    }

    static void leaveNoClassCurrent() { UserDefaults::standard().setValue(ClassStore::currentClassKey, ""); }

    int notifications = 0;

private:
    std::unique_ptr<QObject> observer_;
};
