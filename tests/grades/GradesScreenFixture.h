#pragma once

#include "GradesFixture.h"
#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QToolButton>
#include <memory>

// A shown navigation stack for the grade screens, with helpers that click the
// way a teacher does: bar buttons, popovers and alerts.
class GradesScreenFixture : public NavigationStackOver<GradesFixture> {
protected:
    void SetUp() override
    {
        NavigationStackOver::SetUp();
        ScreenRegistry::shared() = ScreenRegistry();
    }

    void TearDown() override
    {
        if (PopoverHost* host = PopoverHost::current()) {
            host->dismiss();
        }
        NavigationStackOver::TearDown();
    }

    // Active, as the teacher's window is (the default): a popover that closes
    // hands the activation back to it instead of leaving the application inactive.
    QSize windowSize() const override { return {1000, 900}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    ViewController* makeRoot() override { return titledRoot(); }

    static void press(QWidget* scope, const QString& objectName)
    {
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    static QString labelText(QWidget* scope, const QString& objectName)
    {
        auto* label = scope->findChild<QLabel*>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }

    static QListWidget* popoverList()
    {
        UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }, 1000);
        PopoverHost* host = PopoverHost::current();
        return host ? host->findChild<QListWidget*>() : nullptr;
    }
    static QStringList popoverRows()
    {
        QStringList rows;
        QListWidget* list = popoverList();
        for (int row = 0; list && row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
        return rows;
    }
    // The title and message of the action popover on screen.
    static QStringList popoverHeader()
    {
        PopoverHost* host = PopoverHost::current();
        if (!host) {
            return {};
        }
        auto* title = host->findChild<QLabel*>(QStringLiteral("desktopActionsTitle"));
        auto* message = host->findChild<QLabel*>(QStringLiteral("desktopActionsMessage"));
        return {title ? title->text() : QString(), message ? message->text() : QString()};
    }
    static bool pickPopoverRow(const QString& text)
    {
        QListWidget* list = popoverList();
        for (int row = 0; list && row < list->count(); ++row) {
            if (list->item(row)->text() == text) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
                QApplication::processEvents();
                return true;
            }
        }
        ADD_FAILURE() << "no popover row " << text.toStdString();
        return false;
    }
    static void pickOption(LabeledOptionField* field, const QString& text)
    {
        QTest::mouseClick(field->desktopBox(), Qt::LeftButton);
        pickPopoverRow(text);
    }

    // Types `text` at the cursor as a teacher would: keys for ASCII, the input
    // method's commit for anything else.
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar character : text) {
            if (character.unicode() < 0x80) {
                QTest::keyClicks(field, QString(character));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(character));
                QApplication::sendEvent(field, &commit);
            }
        }
    }

    // Answers the file dialog on screen with `path`.
    static void pickFile(const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("filePicker") && widget->isVisible()) {
                    dialog = qobject_cast<QFileDialog*>(widget);
                }
            }
            return dialog != nullptr;
        }));
        Q_EMIT dialog->filesSelected({path});
        dialog->hide();
    }

    // The files of the share sheet that opens, after it opened.
    static QStringList sharedFiles()
    {
        if (!UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }, 20000)) {
            return {};
        }
        const QStringList files = ShareSheet::openSheets().first()->filePaths();
        ShareSheet::closeAll();
        return files;
    }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            ADD_FAILURE() << "no alert";
            return {};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

};
