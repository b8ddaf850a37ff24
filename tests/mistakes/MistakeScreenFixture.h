#pragma once

#include "MistakeTestSupport.h"
#include "NavigationStackFixture.h"
#include "ScreenTestHelpers.h"
#include "mistakes/MistakeOCR.h"
#include "mistakes/MistakePhotoStore.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>

// A shown navigation stack over a placeholder root, with the class's photo
// folder at hand, for driving the mistake screens as a teacher would.
class MistakeScreenFixture : public NavigationStackOver<MistakeFixture> {
protected:
    void SetUp() override
    {
        NavigationStackOver::SetUp();
        ScreenRegistry::shared() = ScreenRegistry();
    }

    void TearDown() override
    {
        NavigationStackOver::TearDown();
        MistakeOCR::setEngine({});
        ScreenRegistry::shared() = ScreenRegistry();
    }

    QSize windowSize() const override { return {1000, 760}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    bool waitsForActive() const override { return false; }

    ViewController* makeRoot() override { return titledRoot(); }

    // Goes back as the back button does, and lets the popped screen go.
    void goBack()
    {
        nav->pop();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    static void press(QWidget* scope, const QString& objectName)
    {
        QApplication::processEvents();
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        ASSERT_TRUE(button->isVisible()) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    static bool isShown(QWidget* scope, const QString& objectName)
    {
        QApplication::processEvents();
        auto* widget = scope->findChild<QWidget*>(objectName);
        return widget && widget->isVisible();
    }

    // The photo files of the class folder.
    QStringList photoFiles() const
    {
        return QDir(documentsPath() + "/mistake_photos/" + classId).entryList(QDir::Files);
    }

    QString storedPhoto(const QString& recordId, const QColor& colour = Qt::darkCyan)
    {
        QImage picture = image(400, 300);
        picture.fill(colour);
        return MistakePhotoStore::files().save(picture, classId, recordId);
    }

    // An image file the file dialog can pick.
    QString imageFile(const QString& name, const QColor& colour = Qt::darkGreen)
    {
        QImage picture = image(200, 150);
        picture.fill(colour);
        const QString path = pickable.filePath(name);
        picture.save(path);
        return path;
    }

    QTemporaryDir pickable;
};
