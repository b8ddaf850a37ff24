/*
 * Tests the form that creates and edits a mistake record, with most attention to which photo files
 * exist on disk after each way out of it. A photo added in the form stays in memory until saving
 * writes it, while a removed stored photo keeps its file until the save. On leaving, files that no
 * stored row lists are cleaned up, so the tests compare the photo folder with the database after
 * saving, going back and failed reads. Failures are staged by renaming a table away and back
 * around a single step.
 */
#include "MistakeScreenFixture.h"
#include "mistakes/MistakeEditViewController.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/MistakePhotoViewerController.h"

#include <QPlainTextEdit>

class MistakeEditScreenTest : public MistakeScreenFixture {
protected:
    // Whether the form counts as new is decided by looking up the record in the store, not by a
    // flag passed here.
    MistakeEditViewController* open(const MistakeRecord& item) { return push(new MistakeEditViewController(item)); }

    static QPlainTextEdit* question(MistakeEditViewController* screen)
    {
        return screen->findChild<LabeledTextArea*>("mistakeTitleArea")->textView();
    }

    static QString masteredTitle(MistakeEditViewController* screen)
    {
        return screen->findChild<QAbstractButton*>("mistakeMasteredButton")->text();
    }

    // The photo files are written before the row that lists them, so the form opens on a record
    // whose files are all present.
    MistakeRecord storedWithPhotos(const QString& title, int photos)
    {
        MistakeRecord item = record(title);
        for (int i = 0; i < photos; ++i) {
            item.photos.append(storedPhoto(item.localId));
        }
        return saved(item);
    }

    // Adds a photo through the add tile and the file dialog.
    void addPhotoFromFile(MistakeEditViewController* screen)
    {
        // The count names the picked file (p0.png, p1.png and so on) and is the base for the wait
        // below. A failed ASSERT here leaves this helper only; the calling test runs on.
        const int before = screen->photoCount();
        press(screen, "mistakePhotoAddTile");
        ASSERT_TRUE(ScreenTest::choosePopoverRow("从图片选"));
        ASSERT_TRUE(ScreenTest::pickFile(imageFile(QStringLiteral("p%1.png").arg(before))));
        ASSERT_TRUE(UiTest::waitUntil([&] { return screen->photoCount() == before + 1; }, 20000));
    }
};

TEST_F(MistakeEditScreenTest, ANewRecordHasNoMasteredOrDeleteButtonAndHoldsAtMostSixPhotos)
{
    MistakeEditViewController* screen = open(record(QString()));
    EXPECT_EQ(screen->title(), "拍入题库");
    EXPECT_FALSE(isShown(screen, "mistakeMasteredButton"));
    EXPECT_FALSE(isShown(screen, "mistakeDeleteButton"));

    press(screen, "mistakePhotoAddTile");
    EXPECT_EQ(ScreenTest::popoverHeader(),
              QStringList({"放入题库", "拍试卷入库，或拍照把文字认出来（不保存照片）。"}));
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"从图片选", "取消"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));
    for (int i = 0; i < 6; ++i) {
        addPhotoFromFile(screen);
    }
    // With six photos the add tile is hidden, so the limit shows before anyone runs into it.
    EXPECT_FALSE(isShown(screen, "mistakePhotoAddTile"));
    // Calls the form directly, because the hidden tile can no longer be pressed. The limit has to
    // hold inside appendPhoto too.
    screen->appendPhoto(image(50, 50));
    EXPECT_EQ(screen->photoCount(), 6) << "a seventh photo is never added";
    EXPECT_TRUE(photoFiles().isEmpty()) << "nothing is written before saving";
    press(screen, "mistakePhotoRemove2");
    EXPECT_EQ(screen->photoCount(), 5);
    EXPECT_TRUE(isShown(screen, "mistakePhotoAddTile"));
}

TEST_F(MistakeEditScreenTest, OnlyTheGeneratedPhotoTitleOpensEmptyAndIsRenewedOnSave)
{
    MistakeRecord generated = storedWithPhotos(QString(), 1);
    // An empty title is replaced on saving by 拍照 and the record's month and day, here 5 March.
    ASSERT_EQ(generated.title, "拍照 3/5");
    MistakeEditViewController* screen = open(generated);
    EXPECT_EQ(screen->title(), "编辑错题");
    EXPECT_EQ(question(screen)->toPlainText(), "");
    // Only the date is changed. The title left empty is generated anew from it, so 2 April gives
    // 拍照 4/2; keeping the old title would leave 3/5.
    screen->findChild<LabeledDateField*>("mistakeDateField")->setDateString(QStringLiteral("2024-04-02"));
    press(screen, "mistakeSaveButton");
    EXPECT_EQ(mistakes().load(generated.localId)->title, "拍照 4/2");
    // A successful save closes the form.
    EXPECT_NE(top(), screen);

    // A question the teacher typed is no generated title, even when it starts alike.
    const MistakeRecord typed = storedWithPhotos(QStringLiteral("拍照 第3题的图"), 1);
    // The text shares the 拍照 prefix but has no month and day after it. Testing for the prefix
    // alone would blank the teacher's question and overwrite it on save.
    screen = open(typed);
    EXPECT_EQ(question(screen)->toPlainText(), "拍照 第3题的图");
    press(screen, "mistakeSaveButton");
    EXPECT_EQ(mistakes().load(typed.localId)->title, "拍照 第3题的图");
}

TEST_F(MistakeEditScreenTest, TheRecognitionSheetOffersThePhotosAndRecognisedTextFillsOrAsks)
{
    // A fixed engine makes recognition repeatable: whatever the image, it yields the one line 新题.
    MistakeOCR::setEngine([](const QImage&) {
        return QList<TextObservation>{{QRectF(0.1, 0.5, 0.5, 0.05), QStringLiteral("新题"), 0.9}};
    });
    struct SheetCase {
        int photos;
        QStringList rows;
    };
    // The second row depends on the photos already in the form: a count for several, other words
    // for exactly one, and no such row for none.
    for (const SheetCase& c : QList<SheetCase>{{3, {"从图片选", "从已拍 3 张识字", "取消"}},
                                               {1, {"从图片选", "从这张照片识字", "取消"}},
                                               {0, {"从图片选", "取消"}}}) {
        MistakeEditViewController* screen = open(storedWithPhotos(QStringLiteral("题"), c.photos));
        press(screen, "mistakeOcrButton");
        EXPECT_EQ(ScreenTest::popoverHeader(),
                  QStringList({"拍照识字", "识别在本机完成。手写、公式可能不准，认完可改。"}));
        EXPECT_EQ(ScreenTest::popoverRows(), c.rows);
        ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));
        goBack();
    }

    MistakeEditViewController* screen = open(storedWithPhotos(QStringLiteral("题"), 2));
    // Spaces and line breaks count as an empty question, so the recognised text goes in without
    // the replace-or-append alert.
    question(screen)->setPlainText("  \n ");
    press(screen, "mistakeOcrButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("从已拍 2 张识字"));
    // The text arrives some time after the row is chosen, so the test waits for it.
    ASSERT_TRUE(UiTest::waitUntil([&] { return !question(screen)->toPlainText().trimmed().isEmpty(); }));
    EXPECT_EQ(question(screen)->toPlainText(), "新题\n\n新题") << "two photos, an empty line between";

    struct AskCase {
        QString button;
        QString result;
    };
    // Appending trims the old text before joining it with a line break, whereas cancelling leaves
    // it untouched, outer spaces included.
    for (const AskCase& c : QList<AskCase>{{"替换", "新认"}, {"追加", "旧的题\n新认"}, {"取消", "  旧的题 "}}) {
        question(screen)->setPlainText("  旧的题 ");
        screen->applyOCR("新认");
        QStringList buttons{"替换", "追加", "取消"};
        // Both lists are compared in sorted order, so this does not check how the buttons are
        // arranged.
        buttons.sort();
        EXPECT_EQ(ScreenTest::alertButtons(), buttons);
        EXPECT_EQ(ScreenTest::answerAlert(c.button),
                  QStringList({"题干里已有文字", "要用新认出的字替换，还是接在后面？"}));
        EXPECT_EQ(question(screen)->toPlainText(), c.result) << c.button.toStdString();
    }
}

TEST_F(MistakeEditScreenTest, LeavingANewRecordRemovesItsPhotoAndSavingKeepsIt)
{
    // Leaving has to be tried before saving: the file count covers the whole photo folder, and the
    // saving pass leaves one file behind.
    for (const bool save : {false, true}) {
        MistakeRecord item = record(QString());
        // The file exists but the record is not saved, as when a photo is captured before the form
        // opens.
        item.photos.append(storedPhoto(item.localId));
        MistakeEditViewController* screen = open(item);
        EXPECT_TRUE(screen->isNew());
        if (save) {
            press(screen, "mistakeSaveButton");
            // Runs the pending deleteLater() calls, so a form that closed on saving is destroyed
            // before the files are counted. Cleanup during destruction must not take the photo
            // just saved.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            goBack();
        }
        EXPECT_EQ(photoFiles().size(), save ? 1 : 0);
        EXPECT_EQ(mistakes().load(item.localId).has_value(), save);
    }
}

TEST_F(MistakeEditScreenTest, AStoredPhotoRemovedIsDeletedOnlyWhenSaved)
{
    for (const bool save : {false, true}) {
        // Each pass stores its own record with two photos, so the file deleted by one cannot
        // affect the other.
        const MistakeRecord item = storedWithPhotos(QStringLiteral("题") + QString::number(save), 2);
        const QString removed = item.photos.first();
        MistakeEditViewController* screen = open(item);
        press(screen, "mistakePhotoRemove0");
        if (save) {
            press(screen, "mistakeSaveButton");
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            goBack();
        }
        // Until the save, the row still lists the removed photo, so its file has to stay for the
        // record to remain whole.
        EXPECT_EQ(QFile::exists(photoPath(removed)), !save);
        EXPECT_TRUE(QFile::exists(photoPath(item.photos.last())));
        EXPECT_EQ(mistakes().load(item.localId)->photos.size(), save ? 1 : 2);
    }
}

TEST_F(MistakeEditScreenTest, AFailedReadAtOpeningOrLeavingNeverCostsAStoredRecordItsPhotos)
{
    const MistakeRecord item = storedWithPhotos(QStringLiteral("题"), 1);
    // A passing database failure while the screen opens makes it look new.
    db().execute("ALTER TABLE mistake_records RENAME TO mistake_records_away");
    // The lookup fails while the table is away, so the form takes a stored record for a new one.
    // The table is back before leaving, and the second lookup then finds the row and spares its
    // photo.
    MistakeEditViewController* screen = open(item);
    db().execute("ALTER TABLE mistake_records_away RENAME TO mistake_records");
    EXPECT_TRUE(screen->isNew());
    goBack();
    EXPECT_TRUE(QFile::exists(photoPath(item.photos.first())));

    // A failed save wrote a photo, then the read on leaving fails too: nothing goes.
    MistakeRecord fresh = record(QString());
    // This photo has a file but no row, so leaving would normally delete it.
    fresh.photos.append(storedPhoto(fresh.localId));
    screen = open(fresh);
    // With the table away on leaving, a missing row cannot be told from a failed read. The form
    // must then keep the file, since deleting could cost a stored record its photo.
    db().execute("ALTER TABLE mistake_records RENAME TO mistake_records_away");
    goBack();
    db().execute("ALTER TABLE mistake_records_away RENAME TO mistake_records");
    // One file belongs to the stored record and one to the unsaved one.
    EXPECT_EQ(photoFiles().size(), 2);

    // A failed save leaves a written photo; leaving removes it because no row lists it.
    const int before = int(photoFiles().size());
    // Two files are on disk now, one of them the file left over from the unsaved record above.
    screen = open(item);
    screen->appendPhoto(image(60, 60));
    // The table goes away only after the form has opened, so the form knows the record and the
    // save itself is what fails.
    db().execute("ALTER TABLE mistake_records RENAME TO mistake_records_away");
    press(screen, "mistakeSaveButton");
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "无法保存");
    db().execute("ALTER TABLE mistake_records_away RENAME TO mistake_records");
    EXPECT_EQ(photoFiles().size(), before + 1);
    // Leaving removes just the file written by the failed save. The leftover of the other record
    // stays, so the cleanup keeps to this form's own photos.
    goBack();
    EXPECT_EQ(photoFiles().size(), before);
    EXPECT_TRUE(QFile::exists(photoPath(item.photos.first())));
}

TEST_F(MistakeEditScreenTest, MasteringSavesTheFormFirstAndDeletingAsks)
{
    const QString zhang = addStudent("张三", "1");
    MistakeRecord item = storedWithPhotos(QStringLiteral("旧题"), 1);
    MistakeEditViewController* screen = open(item);
    EXPECT_EQ(masteredTitle(screen), "标为已掌握");
    question(screen)->setPlainText("改过的题");
    // No separate save is pressed: the button has to store the edited text as well as the mark, or
    // the new title would be lost.
    press(screen, "mistakeMasteredButton");
    MistakeRecord stored = *mistakes().load(item.localId);
    EXPECT_EQ(stored.title, "改过的题");
    EXPECT_TRUE(stored.masteredAt.has_value());
    // Opened again from the stored record, so the button shows the state that was written.
    screen = open(stored);
    EXPECT_EQ(masteredTitle(screen), "恢复为待订正");

    press(screen, "mistakeDeleteButton");
    EXPECT_EQ(ScreenTest::answerAlert("取消"), QStringList({"删除这条错题？", "照片会一并从本机删除。"}));
    // Cancelling must leave both the row and its photo file as they were.
    EXPECT_TRUE(mistakes().load(item.localId)->deletedAt == std::nullopt);
    EXPECT_EQ(photoFiles().size(), 1);
    press(screen, "mistakeDeleteButton");
    ScreenTest::answerAlert("删除");
    // Passing true includes mastered records. This one is mastered, so without it the list would
    // be empty whether or not the deletion worked.
    EXPECT_TRUE(mistakes().list(std::nullopt, true).isEmpty());
    EXPECT_TRUE(photoFiles().isEmpty());
    Q_UNUSED(zhang)
}

TEST_F(MistakeEditScreenTest, AnUnreadableRosterKeepsTheLinkedStudentsOnSave)
{
    const QString zhang = addStudent("张三", "1");
    const MistakeRecord item = saved(record(QStringLiteral("题"), zhang));
    // The students table is away only while the form opens, so the form cannot show the linked
    // student, yet the save works normally.
    db().execute("ALTER TABLE students RENAME TO students_away");
    MistakeEditViewController* screen = open(item);
    db().execute("ALTER TABLE students_away RENAME TO students");
    press(screen, "mistakeSaveButton");
    // Saving writes the link back as loaded. Taking it from what the form could list would clear
    // it.
    EXPECT_EQ(mistakes().load(item.localId)->studentLocalId, zhang);
}

TEST_F(MistakeEditScreenTest, ATappedThumbnailOpensTheViewerAtItsReadablePhoto)
{
    MistakeRecord item = storedWithPhotos(QStringLiteral("题"), 3);
    // The row goes on listing three photos although the first file is gone.
    QFile::remove(photoPath(item.photos.first()));
    MistakeEditViewController* screen = open(item);
    // Thumbnails count from 0, so this is the third photo. The viewer skips the missing first one,
    // which makes it page 2 of 2; using the thumbnail's index as the page would miss.
    press(screen, "mistakePhotoThumb2");
    auto* viewer = qobject_cast<MistakePhotoViewerController*>(top());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->pageCount(), 2);
    EXPECT_EQ(viewer->title(), "2 / 2");
    goBack();
    EXPECT_EQ(top(), screen) << "the viewer covering the form is not leaving it";
    // Covering the form with the viewer must not start the cleanup that leaving it does.
    EXPECT_EQ(photoFiles().size(), 2);
}
