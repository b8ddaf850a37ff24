/*
 * Drives the share sheet by clicks and keys and checks what reaches the disk, the desktop and the
 * screen. A test shows the main window, writes files through ExportFile, hands their paths to
 * present() and finds the sheet's widgets by object name. Saving goes on in a separate top-level
 * QFileDialog, so a helper polls for it before the test accepts or rejects it. StandInDesktop
 * takes the place of the desktop's programs and records the paths they are asked to open. The
 * fixture counts the runs of the completion callback across all sheets of one test.
 */
#include "ui_kit/ShareSheet.h"

#include "ScreenTestHelpers.h"
#include "StandInDesktop.h"
#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "platform/ExportFile.h"
#include "ui_kit/FilePicker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Replaces whatever the file held, as WriteOnly truncates. The bytes are flushed when the QFile is
// destroyed on return, so a caller can read them at once. A failed ASSERT leaves only this
// function; the test itself runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Polls the application's top-level windows for a visible one with the save dialog's object name.
// Returns null when the wait runs out, so callers assert on the result before using it.
QFileDialog* waitForSaveDialog()
{
    QFileDialog* dialog = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("shareSheetSaveDialog") && widget->isVisible()) {
                dialog = qobject_cast<QFileDialog*>(widget);
            }
        }
        return dialog != nullptr;
    });
    return dialog;
}

} // namespace

class ShareSheetTest : public UiKitTest {
protected:
    // Opens a sheet and takes it from openSheets(), expecting it to be the only one. A test that
    // presents again must therefore wait until the earlier sheet has closed. value(0) gives null
    // rather than reading past the end if no sheet opened.
    ShareSheet* present(const QStringList& paths)
    {
        ShareSheet::present(window(), paths, [this] { ++completions_; });
        EXPECT_EQ(ShareSheet::openSheets().size(), 1);
        return ShareSheet::openSheets().value(0);
    }

    static void click(ShareSheet* sheet, const QString& button)
    {
        QTest::mouseClick(sheet->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Goes only as far as accepting the dialog: it does not wait for the copy. What comes next
    // depends on the target, a new file or a question about replacing one, so the caller waits for
    // whichever it expects.
    void saveOneTo(ShareSheet* sheet, const QString& target)
    {
        click(sheet, QStringLiteral("shareSheetSaveButton"));
        QFileDialog* dialog = waitForSaveDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(target);
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        QApplication::processEvents();
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, removed
    // afterwards, and a count of 0.
    QTemporaryDir chosen_;
    int completions_ = 0;
};

TEST_F(ShareSheetTest, OneFileIsSavedAsAnOwnerOnlyCopyAndReplacedOnlyAfterAsking)
{
    showWindow();
    const QString exported =
        ExportFile::write(QStringLiteral("三年级2班成绩单.xlsx"), QByteArray("sheet v1"));
    ShareSheet* sheet = present({exported});
    EXPECT_EQ(sheet->findChild<QListWidget*>(QStringLiteral("shareSheetFileList"))->item(0)->text(),
              QStringLiteral("三年级2班成绩单.xlsx"));

    // The save dialog offers the exported file's name
    click(sheet, QStringLiteral("shareSheetSaveButton"));
    QFileDialog* dialog = waitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // It takes the room of the main window, not only that of the small share window
    EXPECT_GT(dialog->height(), sheet->height());
    EXPECT_TRUE(window()->geometry().contains(dialog->frameGeometry()));
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith(QStringLiteral("/三年级2班成绩单.xlsx")));

    // When the teacher names a place, an owner-only copy lands there
    const QString target = chosen_.filePath(QStringLiteral("成绩.xlsx"));
    dialog->selectFile(target);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(UiTest::waitUntil([&] { return QFile::exists(target); }));
    EXPECT_EQ(UiTest::contentOf(target), QByteArray("sheet v1"));
    // The mode is octal: read and write for the owner, nothing for group and others.
    EXPECT_EQ(fileMode(target), 0600);
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("shareSheetStatus"))->text().contains(target));

    // When the same name is chosen again, nothing is replaced until the teacher says so
    writeFile(exported, "sheet v2");
    // The order matters. "取消" goes first and must leave "sheet v1" in place, which the second
    // round checks before answering "替换"; only then may the target read "sheet v2". The exported
    // file was rewritten beforehand so that the two contents can be told apart.
    for (const QString& answer : {QStringLiteral("取消"), QStringLiteral("替换")}) {
        saveOneTo(sheet, target);
        QMessageBox* ask = UiTest::waitForMessageBox();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->informativeText(), QStringLiteral("要替换「成绩.xlsx」吗？"));
        EXPECT_EQ(UiTest::contentOf(target), QByteArray("sheet v1"));
        ASSERT_TRUE(UiTest::clickMessageBoxButton(ask, answer));
        // The box has to be gone before the next round, or waitForMessageBox() could find the one
        // already answered.
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
    EXPECT_EQ(UiTest::contentOf(target), QByteArray("sheet v2"));
    EXPECT_EQ(fileMode(target), 0600);
    // Counting hidden files too shows that neither the cancelled save nor the finished ones left a
    // temporary file beside the target.
    EXPECT_EQ(QDir(chosen_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // "完成" closes the sheet and runs the completion once
    click(sheet, QStringLiteral("shareSheetDoneButton"));
    EXPECT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));
    EXPECT_EQ(completions_, 1);
}

TEST_F(ShareSheetTest, SeveralFilesGoIntoAFolderBesideWhatIsThere)
{
    showWindow();
    const QString first = ExportFile::write(QStringLiteral("第1页.jpg"), QByteArray("page 1"));
    const QString second = ExportFile::write(QStringLiteral("第2页.jpg"), QByteArray("page 2"));
    writeFile(chosen_.filePath(QStringLiteral("第1页.jpg")), "kept");
    ShareSheet* sheet = present({first, second});

    click(sheet, QStringLiteral("shareSheetSaveButton"));
    QFileDialog* dialog = waitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    // With more than one path the dialog asks for a folder, so the teacher names no file. A name
    // already taken there gets a number before its suffix: "第1页.jpg" becomes "第1页 (2).jpg", and no
    // question is asked.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    dialog->setDirectory(chosen_.path());
    QMetaObject::invokeMethod(dialog, "accept");

    // The wait is for the second file while the first is read right after it, so the checks count
    // on the files being written in the order given.
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return QFile::exists(chosen_.filePath(QStringLiteral("第2页.jpg"))); }));
    EXPECT_EQ(UiTest::contentOf(chosen_.filePath(QStringLiteral("第1页.jpg"))), QByteArray("kept"));
    EXPECT_EQ(UiTest::contentOf(chosen_.filePath(QStringLiteral("第1页 (2).jpg"))), QByteArray("page 1"));
    EXPECT_EQ(UiTest::contentOf(chosen_.filePath(QStringLiteral("第2页.jpg"))), QByteArray("page 2"));
    EXPECT_EQ(fileMode(chosen_.filePath(QStringLiteral("第1页 (2).jpg"))), 0600);
}

TEST_F(ShareSheetTest, OpeningAndShowingGoToTheDesktopAndCloseAllClosesTheSheet)
{
    showWindow();
    const QString first = ExportFile::write(QStringLiteral("a.pdf"), QByteArray("a"));
    const QString second = ExportFile::write(QStringLiteral("b.pdf"), QByteArray("b"));
    StandInDesktop desktop;
    desktop.install({"application/pdf", "inode/directory"});
    ShareSheet* sheet = present({first, second});

    click(sheet, QStringLiteral("shareSheetOpenButton"));
    // No row has been chosen yet, so the button acts on the first file. The recorded list keeps
    // growing through the test: the second open is entry 1 and the folder is entry 2.
    EXPECT_EQ(desktop.opened(1), QStringList{first});
    sheet->findChild<QListWidget*>(QStringLiteral("shareSheetFileList"))->setCurrentRow(1);
    click(sheet, QStringLiteral("shareSheetOpenButton"));
    EXPECT_EQ(desktop.opened(2).value(1), second);
    click(sheet, QStringLiteral("shareSheetRevealButton"));
    EXPECT_EQ(desktop.opened(3).value(2), QFileInfo(second).absolutePath());
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);

    // A file arriving elsewhere closes the sheet from outside
    ShareSheet::closeAll();
    EXPECT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));
    // Closing from outside still runs the completion, and once only, just as "完成" does.
    EXPECT_EQ(completions_, 1);
}

// Where no program of the desktop takes the file or its folder (none for its
// type, or xdg-open gives up on the one there is), the alert says so and
// what to do instead, and the sheet stays.
TEST_F(ShareSheetTest, AFileOrFolderNoProgramOpensSaysWhatToDo)
{
    showWindow();
    const QString file = ExportFile::write(QStringLiteral("成绩分析.pdf"), QByteArray("%PDF-1.4\n"));
    const QStringList noFileProgram{"无法打开", "没有可以打开这个文件的程序。可以先用「存储到…」把它存下来，"
                                                "拷到装有相应程序的电脑上打开。"};
    const QStringList noFolderProgram{"无法打开",
                                      "没有可以显示文件夹的程序。可以用「存储到…」把文件存到你选的文件夹。"};
    const struct {
        const char* how;
        const char* button;
        QStringList installed;
        int answer;
        QStringList alert;
    } cases[] = {
        {"no program for PDF files", "shareSheetOpenButton", {}, 0, noFileProgram},
        {"xdg-open gives up on it", "shareSheetOpenButton", {"application/pdf"}, 3, noFileProgram},
        {"xdg-open gives up on the folder",
         "shareSheetRevealButton",
         {"inode/directory"},
         3,
         noFolderProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        StandInDesktop desktop;
        if (!c.installed.isEmpty()) {
            desktop.install(c.installed);
        }
        desktop.answer(c.answer);
        // The first case presents the sheet and the other two go on with it, since an alert must
        // not close it. Presenting again would break the single-sheet check in present().
        ShareSheet* sheet =
            ShareSheet::openSheets().isEmpty() ? present({file}) : ShareSheet::openSheets().first();

        click(sheet, QString::fromLatin1(c.button));
        EXPECT_EQ(ScreenTest::answerAlert(), c.alert);
        // With no program installed nothing is even tried, so 0 paths are recorded. With one
        // installed the path is handed over once, and the alert follows from the failure.
        EXPECT_EQ(desktop.opened().size(), c.installed.isEmpty() ? 0 : 1);
        EXPECT_EQ(ShareSheet::openSheets().size(), 1);
    }
}

TEST_F(ShareSheetTest, TheSheetHasTheAlertsLookAndShowsEveryButtonWholeAtEveryWidth)
{
    for (const QSize& size : {QSize(420, 560), QSize(800, 520)}) {
        SCOPED_TRACE(size.width());
        window()->setGeometry(QRect(QPoint(0, 0), size));
        showWindow();
        ShareSheet* sheet = present({ExportFile::write(QStringLiteral("作业反馈.pdf"), QByteArray("pdf"))});
        // Sizes and positions are only settled once the sheet is on screen and its pending layout
        // events have run; the geometry checks below need both.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QApplication::processEvents();

        // A card drawn by the program, titled "分享" once, without a title bar of the desktop's
        EXPECT_TRUE(sheet->windowFlags() & Qt::FramelessWindowHint);
        QList<QLabel*> titles;
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("分享") && label->isVisible()) {
                titles << label;
            }
        }
        ASSERT_EQ(titles.size(), 1);
        EXPECT_GE(titles.first()->font().weight(), QFont::DemiBold);

        // Its buttons in the alerts' look, each with its whole title, side by side or one under
        // the other, inside the window
        EXPECT_TRUE(window()->geometry().contains(sheet->frameGeometry()));
        // Holds the places of the buttons already checked. Each new button is compared with all of
        // them, so four buttons make 0 + 1 + 2 + 3 = 6 pairs.
        QList<QRect> taken;
        for (const char* name : {"shareSheetSaveButton", "shareSheetOpenButton", "shareSheetRevealButton",
                                 "shareSheetDoneButton"}) {
            auto* button = sheet->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->property("alertRole").toString().isEmpty()) << name;
            // The size hint is the width the whole title needs, so a narrower button would cut it.
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
            // Mapped to the sheet's coordinates, because button positions are relative to their
            // parents and could not otherwise be compared.
            const QRect inSheet(button->mapTo(sheet, QPoint(0, 0)), button->size());
            EXPECT_TRUE(sheet->rect().contains(inSheet)) << name;
            for (const QRect& other : std::as_const(taken)) {
                EXPECT_FALSE(other.intersects(inSheet)) << name;
            }
            taken << inSheet;
        }
        EXPECT_EQ(
            sheet->findChild<QPushButton*>(QStringLiteral("shareSheetDoneButton"))->property("alertRole"),
            QStringLiteral("default"));
        click(sheet, QStringLiteral("shareSheetDoneButton"));
        ASSERT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));
    }
}

TEST_F(ShareSheetTest, AFilePickerOpensWhereTheLastExportWasSaved)
{
    showWindow();
    ShareSheet* sheet = present({ExportFile::write(QStringLiteral("名单.xlsx"), QByteArray("sheet"))});
    saveOneTo(sheet, chosen_.filePath(QStringLiteral("名单.xlsx")));
    // The copy must have landed before the sheet is closed and the picker opened, as the picker's
    // folder follows from that save.
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return QFile::exists(chosen_.filePath(QStringLiteral("名单.xlsx"))); }));
    click(sheet, QStringLiteral("shareSheetDoneButton"));

    QFileDialog* picker =
        FilePicker::pickOne(window(), FilePicker::Kind::Spreadsheets, [](FilePicker::Handle) {});
    // Both sides are made canonical, since the temporary folder may be reached through a symbolic
    // link and the same folder would then have two paths.
    EXPECT_EQ(QFileInfo(picker->directory().absolutePath()).canonicalFilePath(),
              QFileInfo(chosen_.path()).canonicalFilePath());
    // Closes the picker so that no dialog stays open after the test.
    picker->reject();
}

TEST_F(ShareSheetTest, EnterPressesTheFocusedButtonAsSpaceDoesAndDoneElsewhere)
{
    showWindow();
    const QString file = ExportFile::write(QStringLiteral("a.pdf"), QByteArray("a"));
    const QString folder = QFileInfo(file).absolutePath();
    StandInDesktop desktop;
    desktop.install({"application/pdf", "inode/directory"});
    enum class Outcome { Done, Opened, SaveDialog };
    // The cases build on one another. The first two each close their sheet, and the third opens
    // one that stays up to the last case, which needs a sheet whose buttons have already had the
    // focus.
    const struct {
        const char* focused;
        Qt::Key key;
        Outcome outcome;
        QString opened;
    } cases[] = {
        {"shareSheetFileList", Qt::Key_Return, Outcome::Done, {}},
        {"shareSheetDoneButton", Qt::Key_Return, Outcome::Done, {}},
        {"shareSheetOpenButton", Qt::Key_Return, Outcome::Opened, file},
        {"shareSheetOpenButton", Qt::Key_Enter, Outcome::Opened, file},
        {"shareSheetOpenButton", Qt::Key_Space, Outcome::Opened, file},
        {"shareSheetRevealButton", Qt::Key_Return, Outcome::Opened, folder},
        {"shareSheetSaveButton", Qt::Key_Return, Outcome::SaveDialog, {}},
        {"shareSheetSaveButton", Qt::Key_Space, Outcome::SaveDialog, {}},
        // Back in the list after a button had the focus, Enter is "完成" again
        {"shareSheetFileList", Qt::Key_Return, Outcome::Done, {}},
    };
    ShareSheet* sheet = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + " " + std::to_string(c.key));
        // Paths recorded by earlier cases are skipped by this count. In the fourth case it is 1,
        // so opened(2).mid(1) leaves just the path that this key press opened.
        const qsizetype before = desktop.opened().size();
        if (ShareSheet::openSheets().isEmpty()) {
            sheet = present({file});
        }
        auto* keys = sheet->findChild<QWidget*>(QString::fromLatin1(c.focused));
        keys->setFocus(Qt::TabFocusReason);
        // Qt reports the Enter key of the number pad as Key_Enter with KeypadModifier, and the
        // main one as Key_Return without it.
        QTest::keyClick(keys, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        switch (c.outcome) {
        case Outcome::Done:
            EXPECT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));
            EXPECT_EQ(desktop.opened().size(), before);
            break;
        case Outcome::Opened:
            EXPECT_EQ(desktop.opened(before + 1).mid(before), QStringList{c.opened});
            EXPECT_EQ(ShareSheet::openSheets().size(), 1);
            break;
        // The braces give the dialog variable a scope of its own, which C++ requires if a further
        // case label is ever added below.
        case Outcome::SaveDialog: {
            QFileDialog* dialog = waitForSaveDialog();
            ASSERT_NE(dialog, nullptr);
            // Rejecting closes only the dialog. The next case needs the sheet still open, and its
            // wait must not find this dialog again.
            dialog->reject();
            QApplication::processEvents();
            EXPECT_EQ(ShareSheet::openSheets().size(), 1);
            break;
        }
        }
    }
    // Three of the nine cases end in Done, and each closes one sheet; opening files and cancelling
    // a save add nothing.
    EXPECT_EQ(completions_, 3);
}
