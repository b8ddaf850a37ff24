/*
 * Drives the seating screen as a user would, with mouse events on its seats, buttons and lists,
 * and reads back what menus, popovers, alerts and the file dialog show. Students and the working
 * chart go in through the static helpers; openScreen() then builds the window, and it has to run
 * before seat(), top(), press() or pickForImport(), which dereference `screen` or `window_`
 * unchecked. Menus and dialogs are separate top-level widgets, so they are searched for across the
 * application and polled until visible. Helpers that find nothing report a test failure or return
 * an empty or marker value.
 */
#pragma once

#include "SeatingTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/UserDefaults.h"
#include "seating/SeatingGridView.h"
#include "seating/SeatingListView.h"
#include "seating/SeatingSeatButton.h"
#include "seating/SeatingStore.h"
#include "seating/SeatingViewController.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ShareSheet.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>
#include <memory>

using namespace SeatingTest;

// The seating screen at the root of a shown navigation stack, over a class
// whose students the test adds.
class SeatingScreenTest : public SeatingStoreFixture {
protected:
    void SetUp() override
    {
        SeatingStoreFixture::SetUp();
        UserDefaults::standard().setValue(QString::fromLatin1(SeatingViewController::didPromptLayoutKey), true);
    }

    void TearDown() override
    {
        // Menus and dialogs a test left open are top-level widgets of their own and would stay
        // visible for the next test. The main window is skipped because the reset below destroys
        // it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != window_.get()) {
                widget->close();
            }
        }
        // The window goes before the base fixture is torn down, and the event pass between them
        // delivers what closing and destruction have posted.
        window_.reset();
        QApplication::processEvents();
        SeatingStoreFixture::TearDown();
    }

    // The fixed size and the wait for exposure give the seats real positions before mouse
    // coordinates are computed from them. A window that is not exposed in time records a failure,
    // but the screen is still returned.
    SeatingViewController* openScreen()
    {
        screen = new SeatingViewController;
        window_ = std::make_unique<NavigationController>(screen);
        window_->resize(1100, 800);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return screen;
    }

    NavigationController* nav() const { return window_.get(); }
    // Needs openScreen() first, while nav() simply returns null before it.
    ViewController* top() const { return window_->topViewController(); }

    // Students 学生<first> … numbered from `first`, every third one a girl; their ids.
    static QStringList addStudents(int count, int first = 1)
    {
        QStringList ids;
        for (int i = first; i < first + count; ++i) {
            // The gender follows the number, not the position in the batch: addStudents(3, 4)
            // makes 学生4 and 学生5 boys and 学生6 a girl.
            ids.append(addStudent(QStringLiteral("学生%1").arg(i), QString::number(i),
                                  i % 3 == 0 ? Gender::Female : Gender::Male));
        }
        return ids;
    }

    // Stores the working chart with the given text rows (see chartOf).
    static void storeWorking(const QStringList& rows, const QList<qint64>& aisles = {})
    {
        // Starting from the stored chart keeps its id, title and note, so the save updates the
        // working chart. Only the size, aisles and seats come from the text layout.
        SeatingChart chart = SeatingStore::shared().current();
        const SeatingChart layout = SeatingTest::chartOf(rows, aisles);
        chart.rows = layout.rows;
        chart.cols = layout.cols;
        chart.aisles = aisles;
        chart.seats = layout.seats;
        SeatingStore::shared().save(chart);
    }

    SeatingSeatButton* seat(qint64 row, qint64 col) const { return screen->grid()->seatButton(row, col); }

    // Holds `source` for 0.4 s and carries it over `target`. The pressed seat
    // keeps the mouse, so moves and the release reach it, as on the desktop.
    void holdAndCarry(SeatingSeatButton* source, SeatingSeatButton* target)
    {
        QTest::mousePress(source, Qt::LeftButton);
        QTest::qWait(400);
        // The event is delivered to `source`, so the centre of `target` is converted to global
        // coordinates and back into those of `source`. For two different seats the point lies
        // outside the rectangle of `source`.
        const QPoint over = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        QTest::mouseMove(source, over);
    }

    // Ends the drag that holdAndCarry() leaves with the button still down, using the same
    // coordinate conversion. Keeping the two apart lets a test look at the screen in mid-drag.
    static void release(SeatingSeatButton* source, SeatingSeatButton* target)
    {
        QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(target->mapToGlobal(target->rect().center())));
    }

    void press(const QString& objectName)
    {
        auto* button = window_->findChild<QAbstractButton*>(objectName);
        // A fatal assertion leaves only this helper, so the calling test carries on after a
        // missing button.
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The visible menu with that name.
    static QMenu* waitForMenu(const QString& objectName)
    {
        QMenu* found = nullptr;
        // `found` is set only by a match, so the caller gets null when no such menu turns up while
        // polling.
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* menu = qobject_cast<QMenu*>(widget);
                    menu && menu->isVisible() && menu->objectName() == objectName) {
                    found = menu;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    static QString menuTitle(QMenu* menu)
    {
        auto* label = menu->findChild<QLabel*>(QStringLiteral("seatingMenuTitle"));
        return label ? label->text() : QString();
    }

    static QStringList menuEntries(QMenu* menu)
    {
        QStringList entries;
        for (QAction* action : menu->actions()) {
            // Separators and embedded widgets are not choices, so they are left out and the list
            // holds just the plain entries, in menu order.
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
                entries.append(action->text());
            }
        }
        return entries;
    }

    static void chooseEntry(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // The menu is closed before the action fires, so a dialog opened by the action
                // does not appear while the popup is still up. Triggering the action directly
                // needs no click position.
                menu->close();
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // The action popover's message and row titles.
    static QStringList popoverRows(QString* message = nullptr)
    {
        PopoverHost* host = nullptr;
        // The poll stores the host as it tests it. If none appears, the result is an empty list
        // and `message` is left untouched.
        UiTest::waitUntil([&] { return (host = PopoverHost::current()) != nullptr; });
        if (host == nullptr) {
            return {};
        }
        if (message) {
            auto* label = host->findChild<QLabel*>(QStringLiteral("desktopActionsMessage"));
            *message = label ? label->text() : QString();
        }
        QStringList rows;
        auto* list = host->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            rows.append(list->item(i)->text());
        }
        return rows;
    }

    // Takes the popover that is open now and does not wait for one, so call popoverRows() first
    // when it may still be on its way.
    static void choosePopoverRow(const QString& text)
    {
        PopoverHost* host = PopoverHost::current();
        ASSERT_NE(host, nullptr);
        auto* list = host->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == text) {
                // Item views receive mouse events on their viewport, and visualItemRect() is given
                // in viewport coordinates, so the click has to go there and not to the list
                // itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
    }

    // Title and message of the alert on screen, answered with `button`.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {QStringLiteral("no alert")};
        }
        // The texts are copied before the click, because answering may close and destroy the box.
        const QStringList texts{box->text(), box->informativeText()};
        EXPECT_TRUE(UiTest::clickMessageBoxButton(box, button)) << button.toStdString();
        QApplication::processEvents();
        return texts;
    }

    static bool noAlert()
    {
        // Pending events run first, so an alert that is already queued gets its chance to appear.
        // The check is made once, without waiting for later ones.
        QApplication::processEvents();
        return UiTest::visibleMessageBox() == nullptr;
    }

    // Chooses "导入 Excel" in the sheet menu and picks `path` in the file dialog.
    void pickForImport(const QString& path)
    {
        press("seatingSheetButton");
        chooseEntry(waitForMenu("seatingSheetMenu"), "导入 Excel");
        QFileDialog* dialog = nullptr;
        // The file dialog is recognised by its object name among the top-level widgets, and the
        // poll ends only once the cast to QFileDialog has succeeded.
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "filePicker" && widget->isVisible()) {
                    dialog = qobject_cast<QFileDialog*>(widget);
                }
            }
            return dialog != nullptr;
        });
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    }

    static QStringList listTitles(SeatingListView* list)
    {
        QStringList titles;
        for (const auto& row : list->rows()) {
            titles.append(row.title);
        }
        return titles;
    }

    // `row` counts from 0 and must exist in the list.
    static void clickListRow(SeatingListView* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Null until openScreen(); afterwards it points into the window held by `window_` and must not
    // be used once that is reset.
    SeatingViewController* screen = nullptr;

private:
    std::unique_ptr<NavigationController> window_;
};
