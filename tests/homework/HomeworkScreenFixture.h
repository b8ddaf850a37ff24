#pragma once

#include "HomeworkFixture.h"
#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>

// A shown navigation stack over a placeholder root, for pushing one screen
// and pressing its controls as a teacher would.
class HomeworkScreenFixture : public NavigationStackOver<HomeworkFixture> {
protected:
    QSize windowSize() const override { return {1000, 760}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    bool waitsForActive() const override { return false; }
    ViewController* makeRoot() override { return titledRoot(); }

    static void press(QWidget* scope, const QString& objectName)
    {
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        ASSERT_TRUE(button->isEnabled()) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void pressBar(const QString& objectName) { press(nav->navigationBar(), objectName); }

    bool barButtonEnabled(const QString& objectName) const
    {
        auto* button = nav->navigationBar()->findChild<QAbstractButton*>(objectName);
        return button && button->isEnabled();
    }

    static QString labelText(QWidget* scope, const QString& objectName)
    {
        auto* label = scope->findChild<QLabel*>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

    // The files of the share sheet that opens, after it opened.
    static QStringList sharedFiles()
    {
        if (!UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }, 20000)) {
            return {};
        }
        return ShareSheet::openSheets().first()->filePaths();
    }

};
