/*
 * Gives the attendance and behavior tests a student store fixture that counts change
 * notifications, together with checks that a call fails with one particular store error.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStoreError.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStoreError.h"

#include <QObject>
#include <functional>
#include <memory>
#include <utility>

// The student store's fixture with the studentDataDidChange posts counted.
class AttendanceStoreTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs before the observer is added, so posts it may cause are not
        // counted.
        StudentStoreFixture::SetUp();
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) { ++posts_; });
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the observer, whose callback writes to this fixture, goes
        // before the base is torn down.
        observer_.reset();
        StudentStoreFixture::TearDown();
    }

    // The posts since the last call.
    int takePosts() { return std::exchange(posts_, 0); }

    static void expectStudentStoreError(const std::function<void()>& call, StudentStoreError::Case errorCase,
                                        const QString& message)
    {
        // A call that returns normally is reported as a failure, but the test goes on. An
        // exception of another type is not caught here and leaves the helper.
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message.toStdString();
        } catch (const StudentStoreError& error) {
            EXPECT_EQ(error.errorCase(), errorCase);
            EXPECT_EQ(error.userMessage(), message);
        }
    }

    static void expectInvalid(const std::function<void()>& call, const QString& message)
    {
        expectStudentStoreError(call, StudentStoreError::Case::Invalid, message);
    }

    static void expectNotFound(const std::function<void()>& call)
    {
        expectStudentStoreError(call, StudentStoreError::Case::NotFound, QStringLiteral("学生不存在"));
    }

    // Needs its own catch because a missing class is reported as a ClassStoreError, not a
    // StudentStoreError.
    static void expectNoClass(const std::function<void()>& call)
    {
        try {
            call();
            ADD_FAILURE() << "no error without a class";
        } catch (const ClassStoreError& error) {
            EXPECT_EQ(error.errorCase(), ClassStoreError::Case::NoClass);
        }
    }

private:
    std::unique_ptr<QObject> observer_;
    // Tests read this right after a store call without running an event loop, so posts have to
    // arrive before the call returns.
    int posts_ = 0;
};
