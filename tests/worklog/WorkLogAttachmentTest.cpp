/*
 * Drives the editor's attachment card as a teacher would, through its buttons, popovers, file
 * dialog and alerts, and then reads the result from the attachment list, the tiles and the files
 * on disk. Source files are made in a temporary folder and reach the card through the dialog or as
 * picked copies. Recording goes to a fake that shares one script with the test, so a test can make
 * it fail or count its calls. Alerts and popovers have to be answered before the next step,
 * because the following click needs the editor free again.
 */
#include "FakeAudioMemoRecorder.h"
#include "StandInDesktop.h"
#include "TestPictures.h"
#include "WorkLogScreenTestSupport.h"
#include "platform/AppPaths.h"
#include "platform/KivoraError.h"
#include "platform/MultimediaAudioMemoRecorder.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/TileRemoveButton.h"
#include "worklog/WorkLogAttachmentCard.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogMediaLimits.h"
#include "worklog/WorkLogMediaTile.h"
#include "worklog/WorkLogPhotoViewController.h"
#include "worklog/WorkLogVideoPlayerViewController.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMediaPlayer>
#include <QSlider>
#include <QTemporaryDir>

// Puts the fake recorder in place around each test and holds what the tests share: the recorder's
// script, the folder of source files and the editor opened last. The helpers fall into two groups,
// those that act on the open popover or dialog and those that make or read back files.
class WorkLogAttachmentTest : public WorkLogScreenTest {
protected:
    void SetUp() override
    {
        WorkLogScreenTest::SetUp();
        // Installed before a test opens a card, so that the recorders the card asks for are fakes
        // that follow this test's script.
        FakeAudioMemoRecorder::install(script);
    }
    void TearDown() override
    {
        // An empty factory brings back the real recorder and drops the factory's hold on the
        // script, so nothing of this test reaches the next one.
        AudioMemoRecorder::setFactory({});
        WorkLogScreenTest::TearDown();
    }

    // Pushes a new editor and remembers it in `editor`. A second call overwrites that pointer, so
    // a test with two cards must keep the card pointers itself.
    WorkLogAttachmentCard* openCard(const WorkLogRecord& record)
    {
        editor = push(new WorkLogEditViewController(record));
        return editor->attachmentCard();
    }

    // The open action popover's title, message and actions.
    static QStringList popoverTexts()
    {
        QStringList texts;
        // The result of the wait is not needed: if no popover came, the check below returns an
        // empty list and the caller's comparison fails without a crash.
        UiTest::waitUntil([] { return PopoverHost::current() != nullptr; });
        PopoverHost* host = PopoverHost::current();
        if (!host) {
            return texts;
        }
        // A label that is not there adds no entry. The photo popover, which has no message,
        // therefore gives three texts and the video popover four.
        for (const char* name : {"desktopActionsTitle", "desktopActionsMessage"}) {
            if (auto* label = host->findChild<QLabel*>(name)) {
                texts << label->text();
            }
        }
        auto* list = host->findChild<QListWidget*>("desktopActionList");
        for (int row = 0; list && row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }

    // Call this with a popover already open, since it does not wait for one as popoverTexts()
    // does.
    static void chooseAction(const QString& text)
    {
        auto* list = PopoverHost::current()->findChild<QListWidget*>("desktopActionList");
        const QList<QListWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << text;
        // An item view takes its mouse events on the viewport, and visualItemRect() is in the
        // viewport's coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
        // Waits for the popover to close, so that the next step does not find the old one still
        // current.
        UiTest::waitUntil([] { return PopoverHost::current() == nullptr; });
    }

    // Picks `names` of the source folder in the open file dialog.
    void pickInDialog(const QStringList& names)
    {
        QFileDialog* dialog = nullptr;
        // The dialog is looked up among the top-level windows by its object name; being visible
        // tells it from one that was closed earlier but still exists.
        ASSERT_TRUE(UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "filePicker" && widget->isVisible()) {
                    dialog = qobject_cast<QFileDialog*>(widget);
                }
            }
            return dialog != nullptr;
        }));
        dialog->setDirectory(sources.path());
        QStringList quoted;
        for (const QString& name : names) {
            // Several names go into the dialog as one text, each in quotes: a.png and b.png become
            // "a.png" "b.png".
            quoted << "\"" + name + "\"";
        }
        // The folder is listed in the background; the names are taken once it is.
        ASSERT_TRUE(UiTest::waitUntil([&] {
            dialog->selectFile(quoted.join(' '));
            return dialog->selectedFiles().size() == names.size();
        }));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    }

    // The width serves as the picture's identity: photoWidths() reads it back from the stored
    // file, which shows both which pictures were kept and in what order.
    QString picture(const QString& name, int width) const
    {
        QImage image(width, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(sources.filePath(name));
        return name;
    }
    // Writes 16 bytes, the 13 of the text and three dots, and then sets the length. A large size
    // is reached by resize() alone, without building that much data in memory.
    QString junk(const QString& name, qint64 size = 16) const
    {
        QFile file(sources.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("not a picture").leftJustified(16, '.'));
        file.resize(size);
        return name;
    }

    // A picked copy of a source file, as the file picker hands it over.
    std::shared_ptr<PickedFile> picked(const QString& name) const
    {
        // The copy gets a name of its own beside the source. QFile::copy() does not overwrite, so
        // use each name once in a test.
        const QString copy = sources.filePath("picked_" + name);
        QFile::copy(sources.filePath(name), copy);
        return std::make_shared<PickedFile>(copy, name);
    }

    // Reads the stored files and not just the list, so a photo that is listed but cannot be loaded
    // shows up as width 0.
    QList<int> photoWidths(WorkLogAttachmentCard* card) const
    {
        QList<int> widths;
        for (const WorkLogAttachment& attachment : card->attachments()) {
            if (attachment.kind == WorkLogMediaKind::Photo) {
                widths << QImage(absolute(attachment.path)).width();
            }
        }
        return widths;
    }

    static QStringList captions(WorkLogAttachmentCard* card)
    {
        QStringList shown;
        for (WorkLogMediaTile* tile : card->tiles()) {
            shown << tile->caption();
        }
        return shown;
    }

    // Lists the recordings still lying in the temporary folder; an empty list means that the card
    // has cleaned up after itself.
    QStringList temporaryMemos() const
    {
        return QDir(AppPaths::temporaryDirectory()).entryList({"worklog_audio_*"}, QDir::Files);
    }

    // A record holding `count` attachments of `kind`.
    WorkLogRecord holding(WorkLogMediaKind kind, int count)
    {
        // The attachments are really stored under this record's id, so previews and removals work
        // on existing files.
        WorkLogRecord record = draft("满");
        for (int i = 0; i < count; ++i) {
            switch (kind) {
            case WorkLogMediaKind::Photo:
                record.attachments << photoFor(record);
                break;
            case WorkLogMediaKind::Video:
                // Eight plain bytes are enough to count as a video here, but they cannot be
                // played, which AVideoThatCannotBePlayedSaysSo relies on.
                record.attachments << WorkLogMediaStore::saveVideo(plainFile("v.mp4", 8), classId, record.localId);
                break;
            case WorkLogMediaKind::Audio:
                record.attachments << WorkLogMediaStore::saveAudio("memo", classId, record.localId, 1000);
                break;
            case WorkLogMediaKind::File:
                record.attachments << WorkLogMediaStore::saveFile(plainFile("f.txt", 8), classId, record.localId);
                break;
            }
        }
        return record;
    }

    // Shared by the test, the factory and the recorders. They read the flags at each call, so a
    // flag set after the card is open still takes effect.
    std::shared_ptr<FakeAudioMemoRecorder::Script> script = std::make_shared<FakeAudioMemoRecorder::Script>();
    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir sources;
    // Null until openCard() sets it; the fixture does not delete it.
    WorkLogEditViewController* editor = nullptr;
};

TEST_F(WorkLogAttachmentTest, TheCardNamesItsLimitsAndItsFourButtons)
{
    WorkLogAttachmentCard* card = openCard(draft(""));
    QStringList labels;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("附件"));
    EXPECT_TRUE(labels.contains("照片 / 视频 / 语音 / 文件，保存在本机"));
    const QString hint = child<QLabel>(card, "workLogMediaHint")->text();
    EXPECT_TRUE(hint.contains("照片最多 9 张，视频 3 个，语音 5 段，文件 9 个")) << hint;
    EXPECT_TRUE(hint.endsWith("（单个不超过 50 MB）。"));
    QStringList buttons;
    for (const char* name : {"workLogPhotoButton", "workLogVideoButton", "workLogAudioButton", "workLogFileButton"}) {
        buttons << child<QPushButton>(card, name)->text();
    }
    EXPECT_EQ(buttons, QStringList({"照片", "视频", "点击录音", "文件"}));
    // With no attachments the strip of tiles takes up no room.
    EXPECT_FALSE(child<QWidget>(card, "workLogThumbsScroll")->isVisible());
}

TEST_F(WorkLogAttachmentTest, AFullKindIsRefusedWithoutASheet)
{
    // The expected alerts are written as title and message joined by " / ", the form in which
    // answerAlert() returns them throughout these tests.
    const std::tuple<WorkLogMediaKind, int, QString, QString> cases[] = {
        {WorkLogMediaKind::Photo, 9, "workLogPhotoButton", "照片已满 / 最多 9 张。"},
        {WorkLogMediaKind::Video, 3, "workLogVideoButton", "视频已满 / 最多 3 个，适合保留学习活动片段。"},
        {WorkLogMediaKind::Audio, 5, "workLogAudioButton", "语音已满 / 最多 5 段。"},
        {WorkLogMediaKind::File, 9, "workLogFileButton", "文件已满 / 最多 9 个。"},
    };
    for (const auto& [kind, limit, button, alert] : cases) {
        WorkLogAttachmentCard* card = openCard(holding(kind, limit));
        click(card, button);
        EXPECT_EQ(answerAlert(), alert);
        EXPECT_EQ(PopoverHost::current(), nullptr);
        // The audio button has no popover to check, so a full list must show in the recorder not
        // having been started.
        EXPECT_EQ(script->started, 0);
        // The editor is popped before the next kind is tried, so each round works on a fresh one.
        nav->pop(editor);
        QApplication::processEvents();
    }
}

TEST_F(WorkLogAttachmentTest, WithoutACameraOnlyThePictureFolderIsOffered)
{
    // The lists below hold only for a desktop without a camera.
    if (CameraView::hasCamera()) {
        GTEST_SKIP() << "this desktop has a camera";
    }
    WorkLogAttachmentCard* card = openCard(draft(""));
    click(card, "workLogPhotoButton");
    EXPECT_EQ(popoverTexts(), QStringList({"添加照片", "从图片选", "取消"}));
    // Cancelling closes this popover, so the texts read next belong to the video button.
    chooseAction("取消");
    click(card, "workLogVideoButton");
    EXPECT_EQ(popoverTexts(), QStringList({"添加视频", "可保留班会、活动等学习过程。", "从图片选", "取消"}));
    chooseAction("取消");
}

TEST_F(WorkLogAttachmentTest, PickedPicturesAreStoredInPickOrderWithinTheLimit)
{
    WorkLogAttachmentCard* card = openCard(draft(""));
    click(card, "workLogPhotoButton");
    chooseAction("从图片选");
    // Good and unreadable files alternate, so a bad one in the middle must neither stop the rest
    // nor disturb their order.
    pickInDialog({picture("a.png", 11), junk("b.png"), picture("c.png", 13), junk("d.jpg"), picture("e.png", 15)});
    // Pictures are stored after the dialog has closed, so the test waits for the three readable
    // ones.
    ASSERT_TRUE(UiTest::waitUntil([&] { return card->attachments().size() == 3; }));
    EXPECT_EQ(photoWidths(card), QList<int>({11, 13, 15}));
    // The two that could not be read are not left out in silence
    EXPECT_EQ(answerAlert(), "无法打开 / 另有 2 张照片无法读取，未添加。");

    click(card, "workLogPhotoButton");
    chooseAction("从图片选");
    // With nothing readable among several files the alert speaks of the whole choice and gives no
    // count, unlike the mixed choice above.
    pickInDialog({junk("x.png"), junk("y.png")});
    EXPECT_EQ(answerAlert(), "无法打开 / 所选照片无法读取。");

    // A lone picture says why it could not be read, a JPEG cut short as one
    // that is no picture at all
    ASSERT_TRUE(TestPictures::writeCutPhoto(sources.filePath("cut.jpg")));
    for (const QString& unreadable : {junk("z.png"), QString("cut.jpg")}) {
        click(card, "workLogPhotoButton");
        chooseAction("从图片选");
        pickInDialog({unreadable});
        EXPECT_EQ(answerAlert(), "无法打开 / 这张图片太大或已损坏，无法读取。") << unreadable.toStdString();
    }
    EXPECT_EQ(card->attachments().size(), 3);

    // Eight of nine places are taken, so only the first pick, 21 wide, fits and the other two are
    // left out.
    WorkLogAttachmentCard* eight = openCard(holding(WorkLogMediaKind::Photo, 8));
    click(eight, "workLogPhotoButton");
    chooseAction("从图片选");
    pickInDialog({picture("p.png", 21), picture("q.png", 22), picture("r.png", 23)});
    ASSERT_TRUE(UiTest::waitUntil([&] { return eight->attachments().size() == 9; }));
    // Gives a surplus photo the chance to arrive; a tenth would make the last width 22 or 23.
    QApplication::processEvents();
    EXPECT_EQ(photoWidths(eight).last(), 21);
}

TEST_F(WorkLogAttachmentTest, APhonesPhotoIsStoredAtThePhotoSize)
{
    ASSERT_TRUE(TestPictures::writePhonePhoto(sources.filePath("IMG_0001.jpg")));
    WorkLogAttachmentCard* card = openCard(draft(""));
    click(card, "workLogPhotoButton");
    chooseAction("从图片选");
    pickInDialog({"IMG_0001.jpg"});
    // Decoding and scaling a photo this large takes longer than the usual wait allows for, hence
    // 20 seconds.
    ASSERT_TRUE(UiTest::waitUntil([&] { return card->attachments().size() == 1; }, 20000));
    EXPECT_EQ(photoWidths(card), QList<int>({1920}));
}

// A phone's 48-megapixel photo, as a backup from the phone brings it in,
// opens in the photo viewer.
TEST_F(WorkLogAttachmentTest, ARestoredPhonePhotoOpensInTheViewer)
{
    WorkLogRecord record = holding(WorkLogMediaKind::Photo, 1);
    const QString stored = absolute(record.attachments.first().path);
    // The file is replaced behind the store's back under the same path, because a photo added
    // through the card would be scaled down and the viewer would not meet the full size.
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(TestPictures::writePhonePhoto(stored));
    WorkLogAttachmentCard* card = openCard(record);
    card->previewMedia(0);
    EXPECT_NE(qobject_cast<WorkLogPhotoViewController*>(top()), nullptr);
}

TEST_F(WorkLogAttachmentTest, StoringStopsAtTheFirstFailureAndKeepsWhatCameBefore)
{
    int calls = 0;
    // Five items with room for nine, so the limit plays no part. Indices 0 and 1 are stored, index
    // 2 throws, and 3 and 4 are not tried, which makes three calls and two results.
    const WorkLogMediaLimits::StoreOutcome outcome = WorkLogMediaLimits::storeInOrder(5, 9, [&](int index) {
        ++calls;
        if (index == 2) {
            throw KivoraError("磁盘已满");
        }
        return WorkLogAttachment{QString::number(index)};
    });
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(outcome.added.size(), 2);
    EXPECT_EQ(outcome.added[1].id, "1");
    EXPECT_EQ(outcome.failure, "磁盘已满");
    // Here the second argument is what stops it: three items are offered and one is stored.
    EXPECT_EQ(WorkLogMediaLimits::storeInOrder(3, 1, [](int) { return WorkLogAttachment{}; }).added.size(), 1);
}

TEST_F(WorkLogAttachmentTest, FilesStopAtTheLimitOrAtAFileThatIsTooLarge)
{
    WorkLogAttachmentCard* eight = openCard(holding(WorkLogMediaKind::File, 8));
    // Eight files are held already, so one.txt is the ninth and the other two find no place.
    eight->ingestFiles({picked(junk("one.txt")), picked(junk("two.txt")), picked(junk("three.txt"))});
    ASSERT_EQ(eight->attachments().size(), 9);
    EXPECT_EQ(eight->attachments().last().fileName, "one.txt");

    WorkLogAttachmentCard* card = openCard(draft(""));
    // big.bin is a single byte over the limit. It ends the run, so after.txt is not stored
    // although it would fit, while small.txt before it stays.
    card->ingestFiles({picked(junk("small.txt")), picked(junk("big.bin", WorkLogMediaStore::maxFileBytes + 1)),
                       picked(junk("after.txt"))});
    EXPECT_EQ(answerAlert(), "无法保存附件 / 单个文件不能超过 50 MB");
    ASSERT_EQ(card->attachments().size(), 1);
    EXPECT_EQ(card->attachments()[0].fileName, "small.txt");
}

TEST_F(WorkLogAttachmentTest, AMemoIsKeptOnlyAfterItsFirstFractionOfASecond)
{
    WorkLogAttachmentCard* card = openCard(draft(""));
    click(card, "workLogAudioButton");
    EXPECT_EQ(card->audioButton()->text(), "点击结束");
    Clock::advance(500);
    // Only 500 ms have passed, too short for a memo, so this click is ignored and the recording
    // goes on.
    click(card, "workLogAudioButton");
    EXPECT_TRUE(card->isRecording());
    Clock::advance(2100);
    click(card, "workLogAudioButton");
    EXPECT_FALSE(card->isRecording());
    EXPECT_EQ(card->audioButton()->text(), "点击录音");
    EXPECT_EQ(captions(card), QStringList({"语音 3″"}));
    // The ignored click did not restart the count: 500 + 2100 = 2600 ms, which the caption rounds
    // to 3″.
    EXPECT_EQ(card->attachments()[0].durationMs, 2600);
    // Once the memo is stored, the temporary file it was recorded into has to be gone.
    EXPECT_TRUE(temporaryMemos().isEmpty());

    card->previewMedia(0);
    EXPECT_EQ(answerAlert(), "播放语音 / 正在播放这段备忘。");
    QFile::remove(absolute(card->attachments()[0].path));
    card->previewMedia(0);
    // Only the title, the part before the first " / ", is compared.
    EXPECT_EQ(answerAlert().section(" / ", 0, 0), "无法播放");

    // The next start() returns false, and the recorder's errorText() becomes the alert's message.
    script->startFails = true;
    click(card, "workLogAudioButton");
    EXPECT_EQ(answerAlert(), "无法录音 / 录音设备出错");
    EXPECT_EQ(card->audioButton()->text(), "点击录音");
}

TEST_F(WorkLogAttachmentTest, OpeningAPhotoOrLeavingThrowsTheRecordingAway)
{
    WorkLogRecord record = holding(WorkLogMediaKind::Photo, 1);
    // The second photo stays in the record while its file is gone, so index 1 points at nothing on
    // disk.
    WorkLogAttachment missing = photoFor(record);
    QFile::remove(absolute(missing.path));
    record.attachments << missing;
    WorkLogAttachmentCard* card = openCard(record);
    card->previewMedia(1);
    EXPECT_EQ(top(), editor) << "a missing photo opens nothing";

    click(card, "workLogAudioButton");
    // The fake's start() has written the file, so there is something for the card to clean up.
    ASSERT_EQ(temporaryMemos().size(), 1);
    card->previewMedia(0);
    ASSERT_NE(qobject_cast<WorkLogPhotoViewController*>(top()), nullptr);
    EXPECT_EQ(script->cancelled, 1);
    // The fake's cancel() leaves the file where it is, so an empty folder shows that the card
    // removed it.
    EXPECT_TRUE(temporaryMemos().isEmpty());
    // Still the two photos: the abandoned recording was not added as a memo.
    EXPECT_EQ(card->attachments().size(), 2);
    nav->pop();
    QApplication::processEvents();

    click(card, "workLogAudioButton");
    ASSERT_EQ(temporaryMemos().size(), 1);
    editor->backTap();
    ASSERT_TRUE(popped(editor));
    // Pending deletes run before the checks, so clean-up done as the editor is destroyed counts
    // too.
    flushDeletes();
    EXPECT_EQ(script->cancelled, 2);
    EXPECT_TRUE(temporaryMemos().isEmpty());
}

TEST_F(WorkLogAttachmentTest, WithoutAnAudioDeviceTheRealRecorderRefusesBeforeMakingAFile)
{
    if (MultimediaAudioMemoRecorder::canRecord()) {
        GTEST_SKIP() << "this desktop can record";
    }
    // Undoes the fake installed by SetUp(), so the card gets the real recorder.
    AudioMemoRecorder::setFactory({});
    WorkLogAttachmentCard* card = openCard(draft(""));
    click(card, "workLogAudioButton");
    EXPECT_EQ(answerAlert(), "无法录音 / 没有可用的麦克风或录音组件。");
    EXPECT_FALSE(card->isRecording());
    EXPECT_TRUE(temporaryMemos().isEmpty());
}

TEST_F(WorkLogAttachmentTest, CaptionsAndTagsFollowTheList)
{
    // Lengths are rounded to the nearest second: 12400 ms gives 12″ and 12600 ms gives 13″. An
    // unknown length or one of 0 leaves the bare name, and photos and files show no length even
    // when one is set.
    const std::pair<WorkLogAttachment, QString> cases[] = {
        {{"1", WorkLogMediaKind::Video, "", "", 12400}, "视频 12″"},
        {{"2", WorkLogMediaKind::Video, "", "", 12600}, "视频 13″"},
        {{"3", WorkLogMediaKind::Video, "", "", std::nullopt}, "视频"},
        {{"4", WorkLogMediaKind::Audio, "", "", 0}, "语音"},
        {{"5", WorkLogMediaKind::Photo, "", "", 5000}, "照片"},
        {{"6", WorkLogMediaKind::File, "", "", 5000}, "文件"},
    };
    for (const auto& [attachment, caption] : cases) {
        EXPECT_EQ(WorkLogMediaLimits::caption(attachment), caption) << attachment.id;
    }

    WorkLogRecord record = holding(WorkLogMediaKind::Photo, 2);
    record.attachments << WorkLogMediaStore::saveAudio("memo", classId, record.localId, 4000);
    WorkLogAttachmentCard* card = openCard(record);
    // Removing a tile changes the list but leaves the files on disk, so this listing must still
    // match afterwards.
    const QStringList before = filesInClassFolder();
    QTest::mouseClick(card->tiles()[1]->removeButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(captions(card), QStringList({"照片", "语音 4″"}));
    for (int i = 0; i < card->tiles().size(); ++i) {
        // After the middle tile is gone the memo moves from index 2 to 1. An index left at 2 would
        // point past the end of the list.
        EXPECT_EQ(card->tiles()[i]->index(), i);
    }
    EXPECT_EQ(filesInClassFolder(), before);
    EXPECT_TRUE(UiTest::waitUntil([&] { return card->tiles()[0]->hasPicture(); }));
    EXPECT_TRUE(editor->hasUnsavedChanges());
}

// A record's photos, large ones from a backup among them, are decoded off the
// window's thread: the editor opens with empty tiles and each photo shows in
// its tile once it is ready.
TEST_F(WorkLogAttachmentTest, PhotoTilesShowTheirPhotosOnceDecodedOffTheWindowsThread)
{
    const WorkLogRecord record = holding(WorkLogMediaKind::Photo, 3);
    // The card is built without an editor and owned here, so the tiles can be looked at straight
    // after construction.
    const auto card = std::make_unique<WorkLogAttachmentCard>(classId, record.localId, record.attachments);
    ASSERT_EQ(card->tiles().size(), 3);
    // Must come before the wait below, which runs events and so lets decoded photos arrive.
    EXPECT_FALSE(card->tiles()[0]->hasPicture()) << "the editor does not wait for the photos";
    EXPECT_TRUE(UiTest::waitUntil([&] {
        // The list is held in a variable so that both iterators come from the same one.
        const QList<WorkLogMediaTile*> tiles = card->tiles();
        return std::all_of(tiles.cbegin(), tiles.cend(),
                           [](WorkLogMediaTile* tile) { return tile->hasPicture(); });
    }));
}

TEST_F(WorkLogAttachmentTest, WithoutAClassNothingIsWritten)
{
    // A blank record with an empty class id stands for a program in which no class exists yet.
    WorkLogAttachmentCard* card = openCard(WorkLogRecord::blank(QString(), "other"));
    click(card, "workLogPhotoButton");
    chooseAction("从图片选");
    pickInDialog({picture("a.png", 11)});
    EXPECT_EQ(answerAlert(), "无法保存附件 / 请先创建班级");
    EXPECT_TRUE(card->attachments().isEmpty());
    // Nothing at all may be there, not even an empty folder; without NoDotAndDotDot the "." and
    // ".." entries could be listed too.
    EXPECT_TRUE(QDir(WorkLogMediaStore::mediaDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WorkLogAttachmentTest, ProgramsAndScriptsOpenOnlyTheirFolder)
{
    // The last one has no suffix, so it can be recognised only by its content. None of the files
    // is given execute permission, so that cannot be what marks them.
    const std::pair<QString, QByteArray> runnable[] = {
        {"run.sh", "#!/bin/sh\necho hi\n"},
        {"tool.desktop", "[Desktop Entry]\nType=Application\nExec=true\n"},
        {"setup.exe", "MZ\x90\x00"},
        {"script", "#!/usr/bin/env python3\nprint(1)\n"},
    };
    for (const auto& [name, bytes] : runnable) {
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(WorkLogAttachmentCard::openTarget(file.fileName()), sources.path()) << name;
    }
    const QString notes = sources.filePath(junk("notes.txt"));
    EXPECT_EQ(WorkLogAttachmentCard::openTarget(notes), notes);
}

TEST_F(WorkLogAttachmentTest, AFileNoProgramOpensSaysSoAndWhatToDo)
{
    const QString noProgram = "无法打开 / 没有可以打开这个文件的程序。可以用「导出这条留痕」导出压缩包，"
                              "在「分享」里存储下来，拷到装有相应程序的电脑上打开。";
    // Given a desktop that holds no program yet
    StandInDesktop desktop;
    WorkLogAttachmentCard* card = openCard(holding(WorkLogMediaKind::File, 1));
    const QString attached = absolute(card->attachments().first().path);

    // When the teacher opens the attached text file, the alert says why nothing opens
    card->previewMedia(0);
    EXPECT_EQ(answerAlert(), noProgram);
    // With no program registered, the file is not handed to the desktop at all.
    EXPECT_TRUE(desktop.opened().isEmpty());

    // So it does when the only program for text gives up (it needs a terminal the desktop lacks)
    desktop.install({"text/plain"});
    // The program is found and given the file, but the opener ends with code 3, which counts as a
    // failure. The file is therefore logged as opened and the alert still comes.
    desktop.answer(3);
    card->previewMedia(0);
    EXPECT_EQ(answerAlert(), noProgram);
    EXPECT_EQ(desktop.opened(), QStringList{attached});

    // So it does when the desktop's opener cannot even be started
    desktop.openerStarts(false);
    card->previewMedia(0);
    EXPECT_EQ(answerAlert(), noProgram);
    desktop.openerStarts(true);

    // When that program opens it, the same click opens the file in it
    desktop.answer(0);
    card->previewMedia(0);
    // Two entries: the attempt that ended with 3 and this one. The attempt whose opener could not
    // start left none.
    EXPECT_EQ(desktop.opened(2), (QStringList{attached, attached}));
    // An alert would come with a delay, so its absence means something only after a short wait.
    QTest::qWait(100);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

// Opening a file says it is opening until the desktop answers, and not a
// moment longer whatever the answer; the alert shows over a plain pointer.
TEST_F(WorkLogAttachmentTest, ThePointerIsBusyUntilTheDesktopAnswersAFile)
{
    const auto busy = [] {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        return pointer && pointer->shape() == Qt::BusyCursor;
    };
    // Looks at the pointer while the alert is still open and answers it only afterwards. Without
    // an alert it returns an empty text, so the comparison fails.
    const auto alertOverPlainPointer = [&] {
        const bool shown = UiTest::waitForMessageBox() != nullptr;
        EXPECT_FALSE(busy());
        return shown ? answerAlert().section(" / ", 0, 0) : QString();
    };
    StandInDesktop desktop;
    WorkLogAttachmentCard* card = openCard(holding(WorkLogMediaKind::File, 1));

    // No program is registered for it: the answer comes at once
    card->previewMedia(0);
    EXPECT_EQ(alertOverPlainPointer(), "无法打开");

    desktop.install({"text/plain"});
    struct Case {
        const char* outcome;
        int exitCode;
        QString alert;
    };
    const Case cases[] = {{"a program took it", 0, QString()}, {"its program gave up", 3, "无法打开"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        desktop.answer(c.exitCode);
        // Held before the click, so the answer cannot arrive before the busy pointer has been
        // checked.
        desktop.holdAnswers(true);
        // The log grows from case to case, so each case waits for one entry more than it found:
        // the first for 1, the second for 2.
        const qsizetype before = desktop.opened().size();
        card->previewMedia(0);
        ASSERT_EQ(desktop.opened(before + 1).size(), before + 1);
        // Lets time pass, so a pointer reset as soon as the opener has started, and not when it
        // answers, would be noticed.
        QTest::qWait(100);
        EXPECT_TRUE(busy()) << "while the desktop has not answered";

        desktop.holdAnswers(false);
        EXPECT_TRUE(UiTest::waitUntil([&] { return !busy(); }));
        if (c.alert.isEmpty()) {
            QTest::qWait(100);
            EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
        } else {
            EXPECT_EQ(alertOverPlainPointer(), c.alert);
        }
    }

    // The desktop's opener cannot even be started
    desktop.openerStarts(false);
    card->previewMedia(0);
    EXPECT_EQ(alertOverPlainPointer(), "无法打开");
    // Override cursors stack up in Qt, so null here means that each one set during the test has
    // been taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WorkLogAttachmentTest, AVideoThatCannotBePlayedSaysSo)
{
    // Given a video attachment whose file is no video at all
    WorkLogAttachmentCard* card = openCard(holding(WorkLogMediaKind::Video, 1));
    card->previewMedia(0);

    // Then its player says so instead of showing a black picture
    WorkLogVideoPlayerViewController* player = nullptr;
    ASSERT_TRUE(UiTest::waitUntil([&] {
        // The player sits in a window of its own and not under the editor, so all top-level
        // windows are searched.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = widget->findChild<WorkLogVideoPlayerViewController*>();
                found && found->isVisible()) {
                player = found;
            }
        }
        return player != nullptr;
    }));
    // The failure is reported only once the media backend has tried the file, hence the long wait.
    EXPECT_TRUE(UiTest::waitUntil([&] { return player->failureLabel()->isVisible(); }, 10000));
    EXPECT_EQ(player->failureLabel()->text(), "无法播放这个视频");
    DesktopSheetPresenter::dismissSheet(player);
}

TEST_F(WorkLogAttachmentTest, TheVideoPlayerPlaysPausesSeeksAndReplays)
{
    // Given a record holding a real clip of 1.5 s
    WorkLogRecord record = draft("班会");
    record.attachments << WorkLogMediaStore::saveVideo(fixturePath("worklog/landscape.mp4"), classId,
                                                       record.localId);
    WorkLogAttachmentCard* card = openCard(record);

    // When the teacher opens it, it plays, with its controls under the picture
    card->previewMedia(0);
    WorkLogVideoPlayerViewController* player = nullptr;
    // The assignment inside the condition both keeps the player and ends the wait once it is
    // there.
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return (player = sheetScreen<WorkLogVideoPlayerViewController>()); }));
    QPushButton* play = player->playButton();
    QSlider* bar = player->positionBar();
    // The button names what a click would do, so "暂停" means that the clip is playing.
    ASSERT_TRUE(UiTest::waitUntil([&] { return play->text() == "暂停"; }, 10000)) << play->text();
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(bar->isVisible());
    // The bar's maximum stays 0 until the clip's length is known.
    ASSERT_TRUE(UiTest::waitUntil([&] { return bar->maximum() > 0; }, 10000));
    EXPECT_NEAR(bar->maximum(), 1500, 100);
    // The clock drops the fraction, so 1500 ms reads 0:01.
    EXPECT_TRUE(player->timeLabel()->text().endsWith(" / 0:01")) << player->timeLabel()->text();

    // Then it ends with the bar full and the button offering to play it again
    ASSERT_TRUE(UiTest::waitUntil([&] { return play->text() == "重播"; }, 10000)) << play->text();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(player->timeLabel()->text(), "0:01 / 0:01");

    // When the teacher replays it, it plays from the start; a click pauses it
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(UiTest::waitUntil([&] { return play->text() == "暂停"; }, 10000)) << play->text();
    // The clip had stopped near 1500 ms, so a position below 1000 shows that it went back to the
    // start.
    EXPECT_LT(player->player()->position(), 1000);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(UiTest::waitUntil([&] { return play->text() == "播放"; }));
    EXPECT_EQ(player->player()->playbackState(), QMediaPlayer::PausedState);

    // When the teacher moves the bar from the keyboard, the video follows
    bar->setFocus();
    // End and Home move a slider to its maximum and minimum. The clip is paused, so the position
    // can change only through the bar.
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_TRUE(UiTest::waitUntil([&] { return player->player()->position() > 1000; }))
        << player->player()->position();
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_TRUE(UiTest::waitUntil([&] { return player->player()->position() < 500; }))
        << player->player()->position();
    EXPECT_EQ(play->text(), "播放") << "moving the bar does not start it";
    DesktopSheetPresenter::dismissSheet(player);
}

TEST(WorkLogVideoClockTest, TimesReadAsMinutesAndSeconds)
{
    const struct {
        qint64 ms;
        const char* shown;
    } cases[] = {{0, "0:00"},     {999, "0:00"},      {1500, "0:01"},
                 {65000, "1:05"}, {3600000, "60:00"}, {-5, "0:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WorkLogVideoPlayerViewController::clockText(c.ms), c.shown) << c.ms;
    }
}

TEST_F(WorkLogAttachmentTest, TheRemoveMarkShowsOnAWhitePhoto)
{
    WorkLogAttachmentCard* card = openCard(holding(WorkLogMediaKind::Photo, 1));
    WorkLogMediaTile* tile = card->tiles()[0];
    QPixmap white(160, 160);
    // White is the hardest ground for a white cross, which would vanish without its dark patch.
    white.fill(Qt::white);
    tile->setPicture(white);
    QWidget* remove = tile->removeButton();
    const QImage shot = tile->grab().toImage();
    // The button's geometry is in the tile's coordinates, as is the grabbed picture, so the point
    // needs no mapping.
    const QPoint centre = remove->geometry().center();
    // A little over a quarter of the width to the left, level with the centre, lies on the patch
    // beside the cross: 7 pixels for a button 24 wide.
    const QColor patch = shot.pixelColor(centre + QPoint(-remove->width() / 4 - 1, 0));
    const QColor cross = shot.pixelColor(centre);
    // A dark patch under a white cross, whatever the photo beneath
    EXPECT_LT(patch.lightness(), 140);
    EXPECT_GT(cross.lightness(), 200);
}
