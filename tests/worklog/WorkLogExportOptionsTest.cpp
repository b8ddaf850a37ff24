/*
 * Checks the sheet that asks how to export records, then the flow that starts it and shares the
 * result. The first tests present the sheet through open(), which collects each confirmed choice
 * in `confirmed`, operate its switches, format control and buttons, and compare the recorded
 * options. The flow test goes through WorkLogExportFlow instead and waits for a share sheet with
 * the file. The last test is about layout only: it shrinks the window and checks that the buttons
 * stay in view and the last rows can be scrolled to.
 */
#include "WorkLogScreenTestSupport.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ToggleSwitch.h"
#include "worklog/WorkLogExportFlow.h"
#include "worklog/WorkLogExportOptionsViewController.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>

using Format = WorkLogExportOptions::Format;

class WorkLogExportOptionsTest : public WorkLogScreenTest {
protected:
    // The order matters: it is that of the six flags following the format in WorkLogExportOptions,
    // so a list from states() lines up with the options expected on confirm.
    const QStringList switches{"workLogExportPhotos", "workLogExportVideos", "workLogExportAudios",
                               "workLogExportFiles", "workLogExportSharedSignature",
                               "workLogExportStudentSignatures"};

    // The sheet for `records`, with what it hands over recorded.
    WorkLogExportOptionsViewController* open(const QList<WorkLogRecord>& records)
    {
        auto* screen = new WorkLogExportOptionsViewController(records);
        // Replaces the export by recording, so confirming in these tests writes no file. The size
        // of `confirmed` also shows whether the callback ran more than once.
        screen->onConfirm = [this](const WorkLogExportOptions& options) { confirmed.append(options); };
        DesktopSheetPresenter::presentScreen(nav.get(), screen);
        // Lets the sheet be shown and laid out before a test clicks at positions inside it.
        QApplication::processEvents();
        return screen;
    }

    // Returns one value per entry of `switches`, in that order: whether it can be used if
    // `enabled` is true, otherwise whether it is on.
    QList<bool> states(QWidget* sheet, bool enabled) const
    {
        QList<bool> result;
        for (const QString& name : switches) {
            auto* toggle = child<ToggleSwitch>(sheet, name);
            result << (enabled ? toggle->isEnabled() : toggle->isChecked());
        }
        return result;
    }

    // Clicks the middle of a segment as a user would. Segment 0 gives Zip and segment 1 gives Pdf.
    static void chooseFormat(QWidget* sheet, int segment)
    {
        auto* control = child<SegmentedControl>(sheet, "workLogExportFormat");
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(segment).center());
    }

    QList<WorkLogExportOptions> confirmed;
};

TEST_F(WorkLogExportOptionsTest, RecordsWithoutMediaGreyEveryRowAndStillExport)
{
    // Searches start at the window and not at the screen, so they also reach widgets that the
    // sheet places around it.
    QWidget* sheet = open({draft("一"), draft("二"), draft("三")})->window();
    bool counted = false;
    // The count label is looked up by its text, so the test doesn't depend on an object name for
    // it.
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        counted = counted || label->text() == "共 3 条留痕";
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(states(sheet, true), QList<bool>(6, false));
    EXPECT_EQ(states(sheet, false), QList<bool>(6, false));

    chooseFormat(sheet, 1);
    click(sheet, "workLogExportConfirm");
    ASSERT_EQ(confirmed.size(), 1);
    // Flags left out are false, so this expects Pdf with all six kinds of media off. Greyed
    // switches don't block the export.
    EXPECT_EQ(confirmed[0], (WorkLogExportOptions{Format::Pdf}));
    EXPECT_EQ(sheetScreen<WorkLogExportOptionsViewController>(), nullptr);
}

TEST_F(WorkLogExportOptionsTest, WhatOneRecordHoldsIsOnAndASwitchTurnedOffStaysOff)
{
    WorkLogRecord plain = draft("一");
    WorkLogRecord withVideo = draft("二");
    // No files are written at these paths. The switches depend on what the records list, not on
    // what is on disk.
    withVideo.attachments = {{"v", WorkLogMediaKind::Video, "c/v.mp4", "v.mp4", 1000},
                             {"p", WorkLogMediaKind::Photo, "c/p.jpg", "p.jpg", std::nullopt}};
    withVideo.signaturePath = "c/s.png";
    QWidget* sheet = open({plain, withVideo})->window();
    // One record holding a kind of media is enough: photo, video and shared signature light up
    // positions 0, 1 and 4, although the first record has none.
    EXPECT_EQ(states(sheet, true), QList<bool>({true, true, false, false, true, false}));
    EXPECT_EQ(states(sheet, false), QList<bool>({true, true, false, false, true, false}));

    QTest::mouseClick(child<ToggleSwitch>(sheet, "workLogExportPhotos"), Qt::LeftButton);
    // Going to another format and back must not turn the photo switch on again.
    chooseFormat(sheet, 2);
    chooseFormat(sheet, 0);
    click(sheet, "workLogExportConfirm");
    ASSERT_EQ(confirmed.size(), 1);
    // Reads as photos off by hand, videos on, audios and files off, shared signature on, student
    // signatures off.
    EXPECT_EQ(confirmed[0], (WorkLogExportOptions{Format::Zip, false, true, false, false, true, false}));
}

TEST_F(WorkLogExportOptionsTest, CancelExportsNothing)
{
    QWidget* sheet = open({draft("一")})->window();
    click(sheet, "workLogExportCancel");
    EXPECT_TRUE(confirmed.isEmpty());
    EXPECT_EQ(sheetScreen<WorkLogExportOptionsViewController>(), nullptr);
}

TEST_F(WorkLogExportOptionsTest, TheFlowSharesTheFilesOrExplainsTheFailure)
{
    // An empty list ends in an alert, and the options sheet never opens.
    WorkLogExportFlow::start(nav.get(), {});
    EXPECT_EQ(answerAlert(), "无法导出 / 这段时间没有可导出的留痕");
    EXPECT_EQ(sheetScreen<WorkLogExportOptionsViewController>(), nullptr);

    WorkLogExportFlow::start(nav.get(), {draft("家访")});
    auto* sheet = sheetScreen<WorkLogExportOptionsViewController>();
    ASSERT_NE(sheet, nullptr);
    click(sheet->window(), "workLogExportConfirm");
    // The share sheet may appear some time after the click, so the test polls for up to ten
    // seconds instead of checking at once.
    ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }, 10000));
    const QStringList files = ShareSheet::openSheets().first()->filePaths();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "工作留痕_2024-05-01.zip");
}

TEST_F(WorkLogExportOptionsTest, InTheSmallestWindowTheSheetFitsAndScrollsToItsLastRow)
{
    // Given records with student signatures, in an 800 × 520 window at the top of the screen
    nav->setGeometry(0, 30, 800, 520);
    WorkLogRecord signedRecord = draft("家访");
    // This signature enables the student switch, which is near the bottom and therefore the hard
    // one to reach in a low window.
    signedRecord.studentSignatures.insert(QStringLiteral("s1"), QStringLiteral("sig.png"));
    WorkLogExportOptionsViewController* screen = open({signedRecord});
    QWidget* sheet = screen->window();

    // Then the sheet lies inside the window, its 取消 and 导出 in view
    EXPECT_TRUE(nav->geometry().contains(sheet->frameGeometry()))
        << sheet->frameGeometry().height() << " in " << nav->geometry().height();
    for (const char* name : {"workLogExportCancel", "workLogExportConfirm"}) {
        auto* button = child<QWidget>(sheet, name);
        ASSERT_NE(button, nullptr) << name;
        // isVisible() stays true for a widget that its parent clips, so the button's centre is
        // also mapped into the sheet and checked against its bounds.
        EXPECT_TRUE(button->isVisible() &&
                    sheet->rect().contains(button->mapTo(sheet, button->rect().center())))
            << name;
    }

    // And scrolling inside it reaches 学生签字 and the footnote
    auto* scroll = child<QScrollArea>(sheet, "workLogExportScroll");
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Lets the scrolled content settle before positions are measured.
    QApplication::processEvents();
    for (const char* name : {"workLogExportStudentSignatures", "workLogExportHint"}) {
        QWidget* shown = child<QWidget>(sheet, name);
        // Takes the widget's full rectangle in viewport coordinates, so a row that is cut off at
        // an edge fails, not just one that is out of sight.
        const QRect inView(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << name;
    }
    auto* toggle = child<ToggleSwitch>(sheet, "workLogExportStudentSignatures");
    EXPECT_TRUE(toggle->isEnabled());
}
