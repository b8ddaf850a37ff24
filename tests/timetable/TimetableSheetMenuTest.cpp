/*
 * Works through the timetable's sheet menu: template download, export and import. Set-up puts the
 * timetable on screen with a known term, and each test then picks a menu row. Files that go out
 * are caught from the share sheet; files that come in are written to a temporary folder and handed
 * to the picker by its signal. Results are read from the alerts, the store and the visible slots.
 */
#include "TimetableScreenFixture.h"
#include "spreadsheet/ExcelIO.h"
#include "timetable/TimetableSlotButton.h"
#include "timetable/TimetableViewController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ShareSheet.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Today is Wednesday 2025-03-19, week 3 of a term that started on 2025-03-03.
class TimetableSheetMenuTest : public TimetableScreenFixture {
protected:
    void SetUp() override
    {
        TimetableScreenFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 19), QTime(9, 0)));
        // The present settings are read first and one field is changed, so the others are saved
        // back as they were. This happens before the screen is built, which can then load the new
        // term.
        TimetableSettings term = store().currentBoard().settings();
        term.termStartDate = "2025-03-03";
        store().saveSettings(term);
        screen = new TimetableViewController;
        show(screen);
    }
    void TearDown() override
    {
        ShareSheet::closeAll();
        TimetableScreenFixture::TearDown();
    }

    void openMenuAndPick(const QString& row)
    {
        pressBar("timetableSheetButton");
        pickPopoverRow(row);
    }
    // Returns the first path of the first open sheet, or an empty string if none appeared. It
    // closes the sheets afterwards, so that the next call can't pick up an old one.
    static QString sharedFile()
    {
        EXPECT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
        const QString path = ShareSheet::openSheets().value(0)
                                 ? ShareSheet::openSheets().first()->filePaths().value(0)
                                 : QString();
        ShareSheet::closeAll();
        return path;
    }
    // Polls the top-level windows because the picker may open late. The assertion on failure
    // leaves this helper alone, not the calling test.
    void pickFile(const QString& path)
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
        // What the dialog reports when the teacher picks the file (the dialog itself is the kit's).
        Q_EMIT dialog->filesSelected({path});
        // Emitting the signal does not close the dialog. Hidden, it is not mistaken for the next
        // import's picker.
        dialog->hide();
    }
    // Each call overwrites the same file. The QFile closes when the function returns, so the text
    // is written out before the path is used.
    QString csv(const QString& text)
    {
        const QString path = files.filePath("课表.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    TimetableViewController* screen = nullptr;
    QTemporaryDir files;
};

} // namespace

TEST_F(TimetableSheetMenuTest, TemplateAndExportGoToTheShareSheet)
{
    pressBar("timetableSheetButton");
    EXPECT_EQ(popoverTitle(), "课程表表格");
    EXPECT_EQ(popoverRows(), (QStringList{"下载导入模板", "导入 Excel（覆盖已有课程）", "导入 Excel（追加）",
                                          "导出当前课表", "取消"}));
    pickPopoverRow("下载导入模板");
    EXPECT_EQ(QFileInfo(sharedFile()).fileName(), "课程表导入模板.xlsx");

    auto* filter = screen->findChild<SegmentedControl*>("timetableWeekFilter");
    // Segment 2 is the odd-week filter; the export has to follow it, which its first row, ending
    // in 单周, confirms.
    QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(2).center());
    openMenuAndPick("导出当前课表");
    const QString exported = sharedFile();
    EXPECT_EQ(QFileInfo(exported).fileName(), "课程表_2025-03-19.xlsx");
    EXPECT_EQ(ExcelIO::readRows(exported).value(0), QStringList{"班级课表 · 单周"});
}

TEST_F(TimetableSheetMenuTest, ImportRunsBehindTheVeilAndReportsItsSummary)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    openMenuAndPick("导入 Excel（覆盖已有课程）");
    pickFile(csv("星期,节次,科目\n周三,第2节,英语\n周八,第2节,语文\n"));
    // The copy and the import run off the main thread.
    ASSERT_NE(UiTest::waitForMessageBox(20000), nullptr);
    EXPECT_EQ(answerAlert(),
              (QStringList{"导入完成", "写入 1 节课\n跳过 1 行：\n第3行：无法识别星期「周八」"}));
    // The overwriting import must have removed the Monday lesson, though the file never mentions
    // that slot.
    EXPECT_TRUE(store().lessonsAt(TimetableWeekday::Monday, periodTitled("第1节").localId).isEmpty());
    QApplication::processEvents();
    bool shown = false;
    for (TimetableSlotButton* cell : screen->findChildren<TimetableSlotButton*>()) {
        shown |= cell->isVisibleTo(screen) && cell->text() == "英语";
    }
    EXPECT_TRUE(shown);

    openMenuAndPick("导入 Excel（追加）");
    // A file with headings but no lessons is refused with a message instead of reporting zero
    // lessons.
    pickFile(csv("星期,节次,科目\n"));
    ASSERT_NE(UiTest::waitForMessageBox(20000), nullptr);
    EXPECT_EQ(answerAlert(),
              (QStringList{"无法导入", "没有读到有效课程行。请使用带「星期 / 节次 / 科目」的模板。"}));
}
