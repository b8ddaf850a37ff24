#pragma once

#include "KivoraTest.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A fresh home with the catalogues back in their launch state; classes are
// created on demand and studentDataDidChange posts are counted.
class CatalogTest : public KivoraTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the schema when needed and a new class (current when it is the
    // first); the notification count starts again from zero.
    QString createClass();
    void switchToClass(const QString& classId);
    int rowCount(const QString& table) const;
    int notificationCount() const { return notifications_; }

    static void expectInvalid(const std::function<void()>& call, const QString& message);
    static void expectNoClass(const std::function<void()>& call);

private:
    std::unique_ptr<QObject> observer_;
    int notifications_ = 0;
    int classes_ = 0;
};
