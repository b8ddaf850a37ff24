/*
 * Drives the duty screens by mouse clicks and reads back what they show as plain strings, so that
 * a test can compare whole sections, popovers and alerts. Widgets are found by object name, and
 * the helpers that meet a popover, alert, prompt, file picker or share sheet wait for it before
 * they touch it. A test first triggers the thing and then calls the matching helper. Reading the
 * action titles leaves the popover open, so a pick or a close has to follow. Rows and clicks go
 * through DutyGroupedList, which is addressed by section and row.
 */
#pragma once

#include "DutyTestSupport.h"
#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "duty/DutyGroupedList.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

// A class with students on a shown navigation stack, and the gestures of a
// teacher on the duty screens.
class DutyScreenFixture : public NavigationStackOver<DutyFixture> {
protected:
    QSize windowSize() const override { return {1000, 900}; }
    // No time is given here because DutyFixture::SetUp already holds the clock at 2025-03-05
    // 09:00.
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    bool waitsForActive() const override { return false; }

    ViewController* makeRoot() override { return titledRoot(); }

    static QString labelText(QWidget* scope, const QString& objectName)
    {
        auto* label = scope ? scope->findChild<QLabel*>(objectName) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }

    // The rows of a section as "title|detail" (or "title|leader|detail" for roster rows).
    static QStringList rows(DutyGroupedList* list, int section)
    {
        QStringList shown;
        for (int r = 0; r < list->rowCount(section); ++r) {
            QWidget* row = list->rowWidget(section, r);
            // A row without a widget of its own is read from the list's title and detail. An empty
            // detail adds no bar, so the result is "title" and not "title|".
            if (!row) {
                const QString detail = list->rowDetail(section, r);
                shown << (detail.isEmpty() ? list->rowTitle(section, r) : list->rowTitle(section, r) + '|' + detail);
                continue;
            }
            QStringList parts{labelText(row, "rowTitle")};
            // Here the presence of the label counts, not its text: title "s1" with an empty leader
            // and detail "x" gives "s1||x".
            if (row->findChild<QLabel*>("rowLeader")) {
                parts << labelText(row, "rowLeader");
            }
            if (row->findChild<QLabel*>("rowDetail")) {
                parts << labelText(row, "rowDetail");
            }
            shown << parts.join('|');
        }
        return shown;
    }

    // Clicks the centre of the row's rectangle in viewport coordinates. The assertion ends this
    // helper alone; the calling test runs on after the failure is recorded.
    static void activate(DutyGroupedList* list, int section, int row)
    {
        const QRect rect = list->rowRect(section, row);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // The titles of the action popover on screen.
    static QStringList actionTitles()
    {
        // An empty result can mean that no popover came up in time or that the popover has no
        // action list.
        if (!UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }, 1500)) {
            return {};
        }
        QStringList titles;
        QListWidget* list = PopoverHost::current()->findChild<QListWidget*>("desktopActionList");
        for (int row = 0; list && row < list->count(); ++row) {
            titles << list->item(row)->text();
        }
        return titles;
    }

    // Clicks the first action whose text equals the title exactly. With no match the test fails
    // and the popover stays open.
    static void pickAction(const QString& title)
    {
        ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
        QListWidget* list = PopoverHost::current()->findChild<QListWidget*>("desktopActionList");
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text() == title) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
                // The old popover should be gone before the next gesture, or a later wait on
                // PopoverHost::current() would be met by it at once.
                UiTest::waitUntil([] { return PopoverHost::current() == nullptr; });
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no action " << title.toStdString();
    }

    // Does nothing when no popover is open, so it can be called without checking first.
    static void closePopover()
    {
        if (PopoverHost* host = PopoverHost::current()) {
            host->close();
            QApplication::processEvents();
        }
    }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox(1500);
        if (!box) {
            return {};
        }
        // The texts are copied before the click, since the box may not outlive its answer.
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; });
        return shown;
    }

    // Returns null instead of failing when the prompt doesn't come up, so callers have to check
    // the result.
    static QDialog* openPrompt()
    {
        QDialog* prompt = nullptr;
        UiTest::waitUntil(
            [&] {
                prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return prompt && prompt->objectName() == "textPromptAlert";
            },
            1500);
        // The name is tested again because a wait that runs out can leave some other modal dialog
        // in the variable.
        return prompt && prompt->objectName() == "textPromptAlert" ? prompt : nullptr;
    }

    // Fills the open prompt's fields (the second only when given) and accepts it.
    static void answerPrompt(const QString& first, const std::optional<QString>& second = std::nullopt)
    {
        QDialog* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        prompt->findChild<QLineEdit*>("textPromptField")->setText(first);
        if (second) {
            prompt->findChild<QLineEdit*>("textPromptSecondField")->setText(*second);
        }
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
        QApplication::processEvents();
    }

    // Emits the dialog's signal directly, so the path reaches the connected slots without passing
    // through the dialog's own controls and checks. Hiding the dialog afterwards keeps the next
    // call from finding it still visible.
    static void pickFile(const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("filePicker") && widget->isVisible()) {
                    // A widget of that name which is no QFileDialog casts to null, and the wait
                    // goes on.
                    dialog = qobject_cast<QFileDialog*>(widget);
                }
            }
            return dialog != nullptr;
        }));
        Q_EMIT dialog->filesSelected({path});
        dialog->hide();
    }

    // Returns the paths of the first open sheet, or an empty list if none opens in time. All
    // sheets are closed afterwards, so a second export in the same test isn't answered with the
    // files of the first.
    static QStringList sharedFiles()
    {
        if (!UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }, 5000)) {
            return {};
        }
        const QStringList files = ShareSheet::openSheets().first()->filePaths();
        ShareSheet::closeAll();
        return files;
    }

};
