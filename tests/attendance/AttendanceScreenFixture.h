/*
 * Plays a teacher's gestures on roll-call screens as real mouse clicks on widgets found by object
 * name, and reads back both what a screen shows and what the store holds. A test adds students,
 * seats them if the screen needs a chart, pushes a screen, and then clicks bar buttons, tiles,
 * popover rows and dialogs. The clock stands at the morning of 2025-03-04, and the lookups by day
 * default to that date. The stores and the screen registry are shared singletons, so students must
 * exist before they are seated or marked, and the registry is replaced around every test.
 */
#pragma once

#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "attendance/AttendanceTileGrid.h"
#include "platform/Clock.h"
#include "seating/SeatingStore.h"
#include "storage/AttendanceRecord.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

// A class with students, a shown navigation stack, and the gestures of a
// teacher on the roll-call screens.
class AttendanceScreenFixture : public NavigationStackFixture {
protected:
    void SetUp() override
    {
        NavigationStackFixture::SetUp();
        // Hooks live in one shared registry, so a fresh one keeps a hook set by an earlier test
        // from answering in this one.
        ScreenRegistry::shared() = ScreenRegistry();
    }

    void TearDown() override
    {
        NavigationStackFixture::TearDown();
        // Reset after the base teardown, so a test's hooks stay in place while the base takes its
        // own state down.
        ScreenRegistry::shared() = ScreenRegistry();
    }

    QSize windowSize() const override { return {1100, 900}; }
    // Must fall on the day today() spells out, because rowsOfDay and the default of markOf look
    // marks up by that string.
    std::optional<QDateTime> fixedNow() const override { return QDateTime(QDate(2025, 3, 4), QTime(8, 30)); }
    bool waitsForActive() const override { return false; }

    ViewController* makeRoot() override { return titledRoot(); }

    // Students named by `names`, numbered 01, 02 … in that order.
    static QStringList addStudents(const QStringList& names)
    {
        QStringList ids;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Pads to at least two digits: index 0 gives 01, index 9 gives 10. The ids come back
            // in the order of the names, so ids[i] belongs to names[i].
            ids.append(addStudent(names[i], QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0'))));
        }
        return ids;
    }

    // The count in the name is not padded while the student number is: addNumbered(11) runs from
    // 学生1 with 01 to 学生11 with 11.
    static QStringList addNumbered(int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            names.append(QStringLiteral("学生%1").arg(i));
        }
        return addStudents(names);
    }

    // Seats `ids` in row 0 from column 0 of a rows × cols chart.
    static void seat(const QStringList& ids, qint64 rows, qint64 cols, const QList<qint64>& aisles = {})
    {
        // A local copy of the chart; the changes reach the store through the save at the end.
        SeatingChart chart = SeatingStore::shared().current();
        chart.rows = rows;
        chart.cols = cols;
        chart.aisles = aisles;
        // Has to follow the new size and aisles and precede the loop, which writes straight
        // through chart.seat(0, i). For the same reason ids should hold no more entries than cols.
        chart.ensureSeats();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            chart.seat(0, i)->studentLocalId = ids[i];
        }
        SeatingStore::shared().save(chart);
    }

    static QString today() { return QStringLiteral("2025-03-04"); }

    // A student without an entry on that day gives nullopt, which keeps "no mark" apart from a
    // mark of any kind.
    static std::optional<AttendanceRecord> markOf(const QString& id, const QString& day = today())
    {
        const auto marks = store().attendanceMap(day);
        return marks.contains(id) ? std::optional(marks.value(id)) : std::nullopt;
    }

    // Counts table rows directly, so a second row for one student and day shows up here; the map
    // behind markOf holds one record per student and could not reveal it.
    static qint64 rowsOfDay(const QString& id)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM student_attendance WHERE student_local_id = ? "
                                    "AND occur_date = ?"),
                     {SQLiteValue::text(id), SQLiteValue::text(today())});
    }

    static QString labelText(QWidget* scope, const QString& objectName)
    {
        for (QLabel* label : scope->findChildren<QLabel*>(objectName)) {
            // Labels may share an object name, so hidden ones are passed over. Visibility is
            // judged relative to scope, and an empty result means either no visible label or one
            // without text.
            if (label->isVisibleTo(scope)) {
                return label->text();
            }
        }
        return QString();
    }

    static void press(QWidget* scope, const QString& objectName)
    {
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        // A failed assertion leaves this helper but not the calling test, which runs on; the
        // printed name tells which button was absent.
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void pressBar(const QString& objectName) { press(nav->navigationBar(), objectName); }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox(1500);
        if (!box) {
            // An empty list makes a comparison with the expected title and message fail instead of
            // crashing when no alert appears.
            return {};
        }
        // Read before the click, since the box may be gone once it is answered.
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; });
        return shown;
    }

    static QDialog* openPrompt()
    {
        QDialog* prompt = nullptr;
        UiTest::waitUntil(
            [&] {
                prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return prompt && prompt->objectName() == "textPromptAlert";
            },
            1500);
        // The name is checked again because the wait can run out with some other modal dialog
        // stored in prompt.
        return prompt && prompt->objectName() == "textPromptAlert" ? prompt : nullptr;
    }

    // Types into the open one-field prompt and confirms it.
    static void answerPrompt(const QString& text)
    {
        QDialog* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        // Emptying the field first makes the result exactly `text`, whatever the prompt was
        // prefilled with.
        field->selectAll();
        field->del();
        field->insert(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        // Waits for no modal widget at all, so an alert raised by accepting the prompt keeps this
        // condition unmet; a test expecting a refusal needs another way to answer.
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    // Picks a row of the action popover on screen.
    static void pickAction(const QString& title)
    {
        ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
        QListWidget* list = PopoverHost::current()->findChild<QListWidget*>("desktopActionList");
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text() == title) {
                // visualItemRect is in viewport coordinates, so the click goes to the viewport
                // rather than to the list.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
                UiTest::waitUntil([] { return PopoverHost::current() == nullptr; });
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no action " << title.toStdString();
    }

    // The tile grids of the board, top to bottom.
    static QList<AttendanceTileGrid*> grids(QWidget* screen)
    {
        QList<AttendanceTileGrid*> shown;
        for (AttendanceTileGrid* grid : screen->findChildren<AttendanceTileGrid*>()) {
            if (grid->isVisibleTo(screen)) {
                shown.append(grid);
            }
        }
        // findChildren follows the object tree, not the layout, so the grids are sorted by the
        // height of their top edge within the screen. Two grids at the same height have no
        // promised order.
        std::sort(shown.begin(), shown.end(), [screen](QWidget* a, QWidget* b) {
            return a->mapTo(screen, QPoint()).y() < b->mapTo(screen, QPoint()).y();
        });
        return shown;
    }

    // The grid holding the student's tile and the tile's index there.
    static std::pair<AttendanceTileGrid*, int> tileOf(QWidget* screen, const QString& id)
    {
        // Searches visible grids alone, so a student whose tile sits in a hidden grid gives the
        // same {nullptr, -1} as one with no tile.
        for (AttendanceTileGrid* grid : grids(screen)) {
            if (const int index = grid->indexOf(id); index >= 0) {
                return {grid, index};
            }
        }
        return {nullptr, -1};
    }

    static void clickTile(AttendanceTileGrid* grid, int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid, button, {}, grid->tileRect(index).center());
        QApplication::processEvents();
    }

    static void tapStudent(QWidget* screen, const QString& id, Qt::MouseButton button = Qt::LeftButton)
    {
        // Looked up anew for each tap, so a grid or index from before an earlier tap is not
        // reused.
        const auto [grid, index] = tileOf(screen, id);
        ASSERT_NE(grid, nullptr);
        clickTile(grid, index, button);
    }

};
