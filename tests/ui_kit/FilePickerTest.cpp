/*
 * Runs the file picker as a user would: a pick is started, the dialog is found or returned, then
 * accepted or rejected, and the results arrive through callbacks. Source files live in a temporary
 * folder per test, apart from the copies the picker makes, so the tests can check that the two
 * have separate lifetimes. The suffix lists, the name filter and the dialog's fit in small windows
 * are covered as well.
 */
#include "ui_kit/FilePicker.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Looks through the top-level widgets by object name until a picker shows, and returns null if the
// wait ends without one, so callers assert on it first. Hidden pickers are passed over, because
// one closed earlier in the same test may still exist.
QFileDialog* waitForPicker()
{
    QFileDialog* dialog = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("filePicker") && widget->isVisible()) {
                dialog = qobject_cast<QFileDialog*>(widget);
            }
        }
        return dialog != nullptr;
    });
    return dialog;
}

} // namespace

class FilePickerTest : public UiKitTest {
protected:
    // Returns the full path. The QFile closes as it goes out of scope, so the bytes are written
    // out by the time the caller uses the path.
    QString makeSource(const QString& name, const QByteArray& bytes)
    {
        QFile file(sources_.filePath(name));
        // ASSERT_TRUE can't be used here, since it returns without a value and this function
        // returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Removes the folder and the sources in it when the fixture is destroyed after each test.
    QTemporaryDir sources_;
};

TEST_F(FilePickerTest, EachKindOffersItsSuffixesInBothCases)
{
    EXPECT_EQ(FilePicker::suffixes(FilePicker::Kind::Spreadsheets),
              (QStringList{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("ods"),
                           QStringLiteral("csv"), QStringLiteral("txt")}));
    // Only membership is checked for images, so their order is free and more may be added; the
    // spreadsheet and video lists must match exactly.
    const QStringList images = FilePicker::suffixes(FilePicker::Kind::Images);
    for (const char* suffix : {"jpg", "jpeg", "png", "bmp", "webp", "heic"}) {
        EXPECT_TRUE(images.contains(QString::fromLatin1(suffix))) << suffix;
    }
    EXPECT_EQ(FilePicker::suffixes(FilePicker::Kind::Videos),
              (QStringList{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                           QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm")}));
    // The list names "jpg" in lower case, so the filter has to add the upper-case pattern itself
    // for files such as "a.JPG".
    EXPECT_TRUE(FilePicker::nameFilter(FilePicker::Kind::Images).contains(QStringLiteral("*.JPG")));
    EXPECT_EQ(FilePicker::nameFilter(FilePicker::Kind::AnyFile), QStringLiteral("所有文件 (*)"));
}

TEST_F(FilePickerTest, APickIsCopiedOwnerOnlyAndTheCopyLivesAsLongAsItsHandle)
{
    showWindow();
    const QString source = makeSource(QStringLiteral("三年级2班名单.xlsx"), "PK roster");
    FilePicker::Handle picked;
    bool cancelled = false;
    FilePicker::pickOne(
        window(), FilePicker::Kind::Spreadsheets, [&](FilePicker::Handle file) { picked = std::move(file); },
        [&] { cancelled = true; });

    QFileDialog* dialog = waitForPicker();
    ASSERT_NE(dialog, nullptr);
    // With a native dialog there would be no Qt widgets for the test to drive.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->selectFile(source);
    // QFileDialog::accept() is protected, so it is called by name through the meta-object;
    // reject() is public and can be called directly.
    QMetaObject::invokeMethod(dialog, "accept");

    ASSERT_TRUE(UiTest::waitUntil([&] { return picked != nullptr; }));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(picked->originalName(), QStringLiteral("三年级2班名单.xlsx"));
    // The slash keeps a sibling folder whose name merely begins the same from matching.
    EXPECT_TRUE(picked->path().startsWith(AppPaths::temporaryDirectory() + QLatin1Char('/')));
    EXPECT_TRUE(picked->path().endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(UiTest::contentOf(picked->path()), QByteArray("PK roster"));
    // Octal 0600: the owner may read and write, group and others nothing.
    EXPECT_EQ(fileMode(picked->path()), 0600);

    // Letting go of the handle removes the copy, never the teacher's file
    const QString copy = picked->path();
    // The path was saved first because the handle is empty after this. The file must be gone at
    // once, without a wait.
    picked.reset();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(FilePickerTest, SeveralPicksArriveInOrderAndCancelCallsOnlyCancel)
{
    showWindow();
    const QString first = makeSource(QStringLiteral("a.JPG"), "one");
    const QString second = makeSource(QStringLiteral("b.png"), "two");
    QList<FilePicker::Handle> picked;
    FilePicker::pickSeveral(window(), FilePicker::Kind::Images,
                            [&](QList<FilePicker::Handle> files) { picked = files; });
    QFileDialog* dialog = waitForPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->setDirectory(sources_.path());
    // The dialog's name field takes several files as quoted names separated by spaces. They are
    // relative, so the directory has to be set first.
    dialog->selectFile(QStringLiteral("\"a.JPG\" \"b.png\""));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(UiTest::waitUntil([&] { return picked.size() == 2; }));
    EXPECT_EQ(picked.at(0)->originalName(), QStringLiteral("a.JPG"));
    EXPECT_EQ(UiTest::contentOf(picked.at(1)->path()), QByteArray("two"));

    // A pick adds 100 and a cancel 1, so one number tells them apart: exactly 1 means one cancel
    // and no pick, 101 would mean both, and 2 a repeated cancel.
    int calls = 0;
    FilePicker::pickOne(
        window(), FilePicker::Kind::AnyFile, [&](FilePicker::Handle) { calls += 100; }, [&] { ++calls; });
    dialog = waitForPicker();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(UiTest::waitUntil([&] { return calls > 0; }));
    // Gives a late second callback the chance to show up before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(FilePickerTest, ThePickerFitsInsideANarrowWindowWithItsButtonsInView)
{
    for (const QSize& size : {QSize(420, 560), QSize(800, 520)}) {
        SCOPED_TRACE(size.width());
        window()->setGeometry(QRect(QPoint(0, 30), size));
        showWindow();
        QFileDialog* dialog =
            FilePicker::pickOne(window(), FilePicker::Kind::Spreadsheets, [](FilePicker::Handle) {});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QApplication::processEvents();

        EXPECT_TRUE(window()->geometry().contains(dialog->frameGeometry()))
            << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height();
        for (const QString& title : {QStringLiteral("选择"), QStringLiteral("取消")}) {
            QPushButton* button = nullptr;
            // Buttons are matched by their text, and hidden ones are skipped because they would
            // say nothing about what is in view.
            for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
                if (candidate->text() == title && candidate->isVisible()) {
                    button = candidate;
                }
            }
            ASSERT_NE(button, nullptr) << title.toStdString();
            // A button's own geometry is relative to its direct parent, so its corner is mapped to
            // the dialog before comparing.
            EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())))
                << title.toStdString();
        }
        // Closes this picker before the next size is tried on the same window.
        dialog->reject();
        QApplication::processEvents();
    }
}
