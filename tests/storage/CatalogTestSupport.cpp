/*
 * Gives catalogue tests a clean start and shared checks. Set-up empties what three catalogues
 * remember between calls, which could otherwise leak from one test into the next, and subscribes a
 * counter to student data changes. Creating or switching a class resets that counter, so a test
 * counts only the posts its own later steps cause.
 */
#include "CatalogTestSupport.h"

#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/ClassStoreError.h"
#include "storage/ExamKindCatalog.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"

void CatalogTest::SetUp()
{
    KivoraTest::SetUp();
    SubjectCatalog::resetCustomCache();
    ExamKindCatalog::resetCustomCache();
    GuardianRelationCatalog::forgetRemembered();
    observer_ = std::make_unique<QObject>();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                             [this](const QVariantMap&) { ++notifications_; });
}

void CatalogTest::TearDown()
{
    // The handler captures this fixture, so its context object goes before the base class tears
    // down the rest.
    observer_.reset();
    KivoraTest::TearDown();
}

QString CatalogTest::createClass()
{
    // The counter is both a first-call check and the number in the name: the first call migrates
    // the schema and makes 班级1, the second makes 班级2 without migrating.
    if (classes_ == 0) {
        StudentStore::shared().migrate();
    }
    SchoolClass schoolClass = SchoolClass::blank();
    schoolClass.name = QStringLiteral("班级%1").arg(++classes_);
    const QString id = ClassStore::shared().save(schoolClass).localId;
    notifications_ = 0;
    return id;
}

void CatalogTest::switchToClass(const QString& classId)
{
    ClassStore::shared().switchTo(classId);
    notifications_ = 0;
}

int CatalogTest::rowCount(const QString& table) const
{
    return static_cast<int>(SQLiteDatabase::shared().query(QStringLiteral("SELECT COUNT(*) FROM ") + table, {},
                                                           mapFirstColumnInt).value(0));
}

void CatalogTest::expectInvalid(const std::function<void()>& call, const QString& message)
{
    try {
        call();
        // A call that returns normally reaches no catch, so the missing error is recorded here; an
        // error of another type passes through to the test framework.
        ADD_FAILURE() << "no error for " << message.toStdString();
    } catch (const StudentStoreError& error) {
        EXPECT_EQ(error.errorCase(), StudentStoreError::Case::Invalid);
        EXPECT_EQ(error.userMessage(), message);
    }
}

void CatalogTest::expectNoClass(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error without a class";
    } catch (const ClassStoreError& error) {
        EXPECT_EQ(error.errorCase(), ClassStoreError::Case::NoClass);
        EXPECT_EQ(error.userMessage(), "请先创建班级");
    }
}
