/*
 * Drives the class-building page, its editors and its photo viewer through widget clicks and
 * direct calls, then compares what they show with the stored records and the photo files on disk.
 * Records are mostly written straight to the shared store while a page is open, so many checks
 * also prove that the page refreshes itself. A second fixture builds on the first for the class
 * committee, where adding goes through a chain: popover row, optional title prompt, student sheet,
 * and sometimes a notice. Each of these dialogs has to be answered before the next step, since a
 * later helper looks for whatever is visible at that moment.
 */
#include "ScreenTestHelpers.h"
#include "NavigationStackFixture.h"
#include "class_building/ClassBuildProfileViewController.h"
#include "class_building/SceneryCell.h"
#include "class_building/SceneryEditViewController.h"
#include "class_building/SceneryListViewController.h"
#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStore.h"
#include "platform/Clock.h"
#include "shell/MacRootSplitController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/MistakePhotoViewerController.h"
#include "ui_kit/NavigationController.h"

#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUuid>

// Runs the pages in a navigation stack under a pinned date. Tests push a page with open(), act on
// it, and leave it with goBack(), which also runs the cleanup that some of them check.
class SceneryScreenTest : public NavigationStackFixture {
protected:
    QSize windowSize() const override { return {1000, 760}; }
    // The date appears in expected texts: 5 March 2024 gives the "3/5" in cell captions and in
    // titles made for untitled records. Changing it breaks those strings.
    std::optional<QDateTime> fixedNow() const override { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }
    bool waitsForActive() const override { return false; }

    static SceneryStore& scenery() { return SceneryStore::shared(); }

    void goBack()
    {
        // processEvents() alone may leave deleteLater() requests pending, so deferred deletions
        // are sent explicitly. Otherwise a popped page could still be alive, with its cleanup not
        // yet run, when a test counts the photo files.
        nav->pop();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // Writes a photo file for the record id without needing a stored record, and returns the
    // store's reference to it. That reference goes into a record's photos and is turned into a
    // disk path by absolutePath().
    QString photo(const QString& recordId)
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        return SceneryPhotoStore::files().save(picture, classId, recordId);
    }

    // Saves the photo files first, under the blank record's id, then the record naming them. The
    // copy returned is read back from the store, so it carries what saving filled in: an Activity
    // record with no title comes back as "班级活动 3/5".
    SceneryRecord saved(SceneryAlbum album, int photos, const QString& title = QString())
    {
        SceneryRecord record = SceneryRecord::blank(classId, album);
        record.title = title;
        for (int i = 0; i < photos; ++i) {
            record.photos << photo(record.localId);
        }
        scenery().save(record);
        // The optional is dereferenced unchecked, so the helper relies on the save just above
        // having succeeded.
        return *scenery().load(record.localId);
    }

    // Lists the class's folder on disk rather than the records' photo lists, so a file that no
    // record names is counted too. A folder that does not exist gives an empty list.
    QStringList photoFiles() const
    {
        return QDir(documentsPath() + "/scenery_photos/" + classId).entryList(QDir::Files);
    }

    // The label must exist under scope, because the result of findChild is used without a null
    // check.
    static QString text(QWidget* scope, const QString& name) { return scope->findChild<QLabel*>(name)->text(); }

    // Clicks the chip whose title matches. A title that no chip bears clicks nothing and reports
    // no failure, so a misspelt one shows up later as a wrong album.
    static void chooseAlbum(SceneryListViewController* list, const QString& title)
    {
        auto* chips = list->findChild<ChipRow*>("sceneryChips");
        for (int i = 0; i < chips->count(); ++i) {
            if (chips->items().at(i).title == title) {
                QTest::mouseClick(chips->chip(i), Qt::LeftButton);
            }
        }
    }

    // Holds pictures offered to the file picker. It lies apart from the class's photo folder, so
    // its files do not enter photoFiles(), and it is removed with the fixture.
    QTemporaryDir pickable;
};

TEST_F(SceneryScreenTest, TheSidebarOpensThePageAndTheSummaryCountsEveryRecord)
{
    // This test builds its own root window, because the sidebar's feature selection is answered
    // there and the page lands in that window's detail stack, not in the fixture's nav.
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    StoreNotifications::postSelectFeature("班级建设");
    auto* page = qobject_cast<SceneryListViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "班级建设");
    EXPECT_EQ(text(page, "scenerySummary"), "拍活动、荣誉、板报和教室布置，照片只留在本机。");
    EXPECT_EQ(page->findChild<QWidget*>("sceneryGrid")->height(), 8);
    EXPECT_TRUE(page->findChild<QLabel*>("sceneryEmpty")->isVisible());
    EXPECT_EQ(text(page, "sceneryEmpty"), "还没有建设照片。点右上角「拍照」入库。");

    // The page is already open while these are saved, so the new summary depends on it following
    // the store. The totals are 3 records and 2 + 0 + 5 = 7 photos.
    saved(SceneryAlbum::Activity, 2);
    saved(SceneryAlbum::Board, 0, "板报");
    saved(SceneryAlbum::Honor, 5);
    // Filtering to one album leaves a single cell, while the summary keeps counting all three
    // records.
    chooseAlbum(page, "荣誉墙");
    EXPECT_EQ(text(page, "scenerySummary"), "3 组  ·  7 张。点格子可改说明，未点过的默认按分类归档。");
    ASSERT_EQ(page->cells().size(), 1);
    EXPECT_EQ(page->cells().first()->metaText(), "3/5  ·  5 张");
}

TEST_F(SceneryScreenTest, GridCellsFollowTheWidth)
{
    // Two cells of 345 take 690 of the 700, leaving 10 for spacing. The 289 below is one short of
    // two 140-wide cells plus the same 10, and so must fall back to one column.
    EXPECT_EQ(SceneryListViewController::cellSize(700), QSize(345, 397));
    EXPECT_EQ(SceneryListViewController::columnCount(700), 2);
    EXPECT_EQ(SceneryListViewController::columnCount(289), 1);
    EXPECT_GE(SceneryListViewController::cellSize(200).width(), 140);
}

// The cells made again while the page is covered (a restore reloads it from
// the backup screen) are laid out for the width the grid has once it shows.
TEST_F(SceneryScreenTest, CellsMadeAgainWhileCoveredFitTheGridOnceItShowsAtANewWidth)
{
    saved(SceneryAlbum::Activity, 0, "运动会");
    saved(SceneryAlbum::Honor, 0, "流动红旗");
    saved(SceneryAlbum::Board, 0, "板报");
    auto* page = open(new SceneryListViewController);
    auto* grid = page->findChild<QWidget*>("sceneryGrid");
    // The ASSERT leaves just this lambda, not the test. It still keeps at(1) from being reached
    // when the cells are fewer than expected.
    auto expectCellsFit = [&] {
        ASSERT_EQ(page->cells().size(), 3);
        for (SceneryCell* cell : page->cells()) {
            EXPECT_EQ(cell->size(), SceneryListViewController::cellSize(grid->width())) << grid->width();
        }
        // QRect::right() is left + width - 1, so the strict comparison accepts a cell ending flush
        // with the grid's edge.
        EXPECT_LT(page->cells().at(1)->geometry().right(), grid->width())
            << "the second column stays in the grid";
    };
    expectCellsFit();

    // The order matters: cover the page, resize, announce a change so the cells are made again
    // while hidden, and only then uncover it. The second pass shrinks from 1400 to 820, so cells
    // laid out for the earlier, wider grid would overflow.
    for (const int windowWidth : {1400, 820}) {
        SCOPED_TRACE(windowWidth);
        open(new ViewController);
        nav->resize(windowWidth, 760);
        QApplication::processEvents();
        StoreNotifications::post(StoreNotifications::sceneryDidChange);
        goBack();
        expectCellsFit();
    }
}

TEST_F(SceneryScreenTest, TheCardBlockShowsWhatIsFilledIn)
{
    auto* page = open(new SceneryListViewController);
    struct Case {
        ClassBuildProfile profile;
        QString motto;
        QString goal;
        bool rulesShown;
    };
    // In both cases the rules are empty. With no motto either, the card invites one and shows the
    // rules hint, and the class spirit stands in for the missing goal. Once a motto is set, the
    // hint is hidden and the goal takes the line.
    const QList<Case> cases{
        {{classId, "", "", "", "自律", 0}, "还没有班训。点这里写上。", "班风 自律", true},
        {{classId, "立德", "考进年级前三", "", "", 0}, "「立德」", "目标 考进年级前三", false},
    };
    // One page serves both cases, so the second also proves that texts from the first are
    // replaced.
    for (const Case& c : cases) {
        scenery().saveProfile(c.profile);
        EXPECT_EQ(text(page, "sceneryMotto"), c.motto);
        EXPECT_EQ(text(page, "sceneryGoal"), c.goal);
        EXPECT_EQ(page->findChild<QLabel*>("sceneryRules")->isVisibleTo(page), c.rulesShown);
    }
    // The last case has hidden this label, yet its text can still be read, which is enough to
    // check the wording of the hint.
    EXPECT_EQ(text(page, "sceneryRules"), "班规可分行写，例如：按时到校、作业当天清。");
}

// Blank space around a text is dropped on saving, while the line breaks between rules survive. The
// page beneath the editor must show the trimmed motto without being reopened.
TEST_F(SceneryScreenTest, TheCardEditorTrimsAndKeepsInnerLineBreaks)
{
    auto* page = open(new SceneryListViewController);
    QTest::mouseClick(page->findChild<QWidget*>("sceneryProfileCard"), Qt::LeftButton);
    auto* editor = qobject_cast<ClassBuildProfileViewController*>(nav->topViewController());
    ASSERT_NE(editor, nullptr);
    editor->findChild<LabeledTextArea*>("profileMottoArea")->textView()->setPlainText("  立德\n");
    editor->findChild<LabeledTextArea*>("profileRulesArea")->textView()->setPlainText("\n按时到校\n作业当天清\n不迟到\n\n");
    editor->saveTap();
    ClassBuildProfile stored = scenery().loadProfile();
    EXPECT_EQ(stored.motto, "立德");
    EXPECT_EQ(stored.rules, "按时到校\n作业当天清\n不迟到");
    EXPECT_EQ(text(page, "sceneryMotto"), "「立德」");

    page->editProfile();
    // The pointer is fetched again because this is a new editor; the one saved above must not be
    // used any more.
    editor = qobject_cast<ClassBuildProfileViewController*>(nav->topViewController());
    EXPECT_EQ(editor->findChild<LabeledTextArea*>("profileMottoArea")->textView()->toPlainText(), "立德");
    // Emptying all the areas and saving must bring the card back to its invitation, so a stored
    // text can be removed and not just replaced.
    for (auto* area : editor->findChildren<LabeledTextArea*>()) {
        area->textView()->clear();
    }
    editor->saveTap();
    EXPECT_EQ(text(page, "sceneryMotto"), "还没有班训。点这里写上。");
}

// The editor starts in the album chosen on the page. "全部" is no album of its own, so from there
// the editor falls back to "班级活动".
TEST_F(SceneryScreenTest, AddAndCameraOpenTheEditorInTheChosenAlbum)
{
    auto* page = open(new SceneryListViewController);
    chooseAlbum(page, "荣誉墙");
    page->addTap();
    auto* editor = qobject_cast<SceneryEditViewController*>(nav->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "拍入建设相册");
    EXPECT_EQ(editor->findChild<LabeledOptionField*>("sceneryAlbumField")->selectedValue(), "荣誉墙");
    goBack();
    chooseAlbum(page, "全部");
    page->cameraTap();
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(pickable.filePath("p.png"));
    ASSERT_TRUE(ScreenTest::pickFile(pickable.filePath("p.png")));
    // The editor opens some time after the file is picked, so the test waits for it to reach the
    // top of the stack before reading it.
    ASSERT_TRUE(UiTest::waitUntil([&] { return qobject_cast<SceneryEditViewController*>(nav->topViewController()); }));
    editor = qobject_cast<SceneryEditViewController*>(nav->topViewController());
    EXPECT_EQ(editor->findChild<LabeledOptionField*>("sceneryAlbumField")->selectedValue(), "班级活动");
    EXPECT_EQ(editor->photoCount(), 1);
    // The photo is on disk before the record has been saved. Leaving the editor without saving
    // therefore has to delete the file, or it would stay behind with no record naming it.
    EXPECT_EQ(photoFiles().size(), 1);
    goBack();
    EXPECT_TRUE(photoFiles().isEmpty()) << "back deletes the photo of the unsaved record";
}

// A title the store generated is shown as an empty field and made anew on saving, so it follows a
// change of album. A title someone typed is kept as it is.
TEST_F(SceneryScreenTest, TheEditorRenewsOnlyGeneratedCaptionsAndHoldsNinePhotos)
{
    const SceneryRecord generated = saved(SceneryAlbum::Activity, 1);
    ASSERT_EQ(generated.title, "班级活动 3/5");
    auto* editor = open(new SceneryEditViewController(generated));
    EXPECT_EQ(editor->findChild<LabeledField*>("sceneryTitleField")->textField()->text(), "");
    editor->findChild<LabeledOptionField*>("sceneryAlbumField")->applySelection(QStringLiteral("荣誉墙"));
    editor->saveTap();
    EXPECT_EQ(scenery().load(generated.localId)->title, "荣誉墙 3/5");

    // This title begins with the album's name just as a generated one does, so comparing the
    // beginning alone would wrongly take it for generated and replace it.
    const SceneryRecord typed = saved(SceneryAlbum::Activity, 8, "班级活动 春游");
    editor = open(new SceneryEditViewController(typed));
    EXPECT_EQ(editor->findChild<LabeledField*>("sceneryTitleField")->textField()->text(), "班级活动 春游");
    // With eight photos there is room for one more. The ninth fills the record, and the add tile
    // must then be gone from the widget tree, not merely hidden.
    EXPECT_TRUE(editor->findChild<QWidget*>("sceneryPhotoAddTile")->isVisibleTo(editor));
    editor->appendPhoto(QImage(40, 40, QImage::Format_RGB32));
    EXPECT_EQ(editor->photoCount(), 9);
    EXPECT_EQ(editor->findChild<QWidget*>("sceneryPhotoAddTile"), nullptr);
    editor->saveTap();
    EXPECT_EQ(scenery().load(typed.localId)->title, "班级活动 春游");
}

TEST_F(SceneryScreenTest, TheViewerSkipsAnUnreadableFileAndDeletingRemovesThePhotos)
{
    SceneryRecord record = saved(SceneryAlbum::Activity, 3, "运动会");
    // With the first file gone, two of the three photos can be shown. Opening index 2, the third
    // photo, must therefore land on index 1 in the viewer.
    QFile::remove(SceneryPhotoStore::files().absolutePath(record.photos.first()).value());
    auto* editor = open(new SceneryEditViewController(record));
    editor->openPhoto(2);
    auto* viewer = qobject_cast<MistakePhotoViewerController*>(nav->topViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex(), 1);
    goBack();

    editor->deleteTap();
    EXPECT_EQ(ScreenTest::answerAlert("删除"), QStringList({"删除这条记录？", "照片会一并从本机删除。"}));
    // Deleting must clear both the record and its two remaining files; the file already missing
    // must not stop it.
    EXPECT_TRUE(scenery().list().isEmpty());
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(SceneryScreenTest, AFailedReadAtOpeningNeverCostsAStoredRecordItsPhotos)
{
    const SceneryRecord record = saved(SceneryAlbum::Honor, 2, "奖状");
    // Renaming the table away makes the editor's read fail although the record exists. The name is
    // restored before leaving, so the editor closes against a working store.
    db().execute("ALTER TABLE scenery_records RENAME TO scenery_away");
    auto* editor = open(new SceneryEditViewController(record));
    db().execute("ALTER TABLE scenery_away RENAME TO scenery_records");
    // The editor takes the record for a new one, and leaving a new record normally deletes its
    // photos. Here both files belong to a stored record and have to survive.
    EXPECT_TRUE(editor->isNew());
    goBack();
    EXPECT_EQ(photoFiles().size(), 2);
}

namespace {

// Ticks the named students in the open committee picker and presses "完成".
void pickInSheet(const QStringList& rows)
{
    QWidget* picker = nullptr;
    // The sheet is a window of its own, so it is searched for among the top-level widgets, and
    // polled because it may not be up yet.
    UiTest::waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (QWidget* found = top->isVisible() ? top->findChild<QWidget*>("committeePicker") : nullptr) {
                picker = found;
            }
        }
        return picker != nullptr;
    });
    // An ASSERT in a helper returns from the helper alone. The calling test goes on, so one
    // missing sheet can be followed by further failures.
    ASSERT_NE(picker, nullptr);
    auto* list = picker->findChild<QListWidget*>("multiStudentList");
    // The rows are full texts such as "张三（1）", name and number together. An empty list ticks
    // nobody and goes straight to "完成", which is how the notice for an empty choice is reached.
    for (const QString& row : rows) {
        const QList<QListWidgetItem*> found = list->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    QTest::mouseClick(picker->window()->findChild<QAbstractButton*>("multiStudentDoneButton"), Qt::LeftButton);
    QApplication::processEvents();
}

// Returns null when no prompt shows up before the wait ends, so callers have to check the result.
QDialog* waitForPrompt()
{
    QDialog* prompt = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "textPromptAlert" && widget->isVisible()) {
                prompt = qobject_cast<QDialog*>(widget);
            }
        }
        return prompt != nullptr;
    });
    return prompt;
}

void answerPrompt(const QString& text)
{
    QDialog* prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    // setText replaces whatever the prompt was filled with, so the answer is exactly the given
    // text, spaces included.
    prompt->findChild<QLineEdit*>("textPromptField")->setText(text);
    QTest::mouseClick(prompt->findChild<QAbstractButton*>("textPromptAcceptButton"), Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace

class SceneryCommitteeTest : public SceneryScreenTest {
protected:
    // Gives each member as "title:name:order", for example "班长:张三:0", in the order the store lists
    // them, so one comparison covers post, holder and position.
    QStringList members() const
    {
        QStringList shown;
        for (const ClassCommitteeMember& member : SceneryStore::shared().listCommittee()) {
            shown << member.displayTitle() + ":" + member.name + ":" + QString::number(member.sortOrder);
        }
        return shown;
    }

    // Takes the whole path for a listed post: popover row, then sheet. A custom post needs a title
    // prompt in between and so cannot use this helper.
    void addFor(SceneryListViewController* page, const QString& post, const QStringList& rows)
    {
        page->addCommittee();
        ASSERT_TRUE(ScreenTest::choosePopoverRow(post));
        pickInSheet(rows);
    }
};

TEST_F(SceneryCommitteeTest, AddingSkipsWhoAlreadyHoldsThePost)
{
    auto* page = open(new SceneryListViewController);
    // With no students there is nobody to pick, so a notice comes up in place of the popover.
    page->addCommittee();
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"还没有学生", "请先在「学生管理」添加学生，再选班干部。"}));
    addStudent("张三", "1");
    addStudent("李四", "2");
    addStudent("王五", "3");

    addFor(page, "班长", {"张三（1）", "李四（2）"});
    EXPECT_EQ(members(), QStringList({"班长:张三:0", "班长:李四:1"}));
    // 张三 already holds the post and is skipped, while 王五 is added. A notice is due only when
    // nobody is left to add, as in the next call.
    addFor(page, "班长", {"张三（1）", "王五（3）"});
    EXPECT_EQ(members().size(), 3) << "only the new student, silently";
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    addFor(page, "班长", {"张三（1）"});
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"未添加", "所选学生已担任该职务。"}));
    addFor(page, "学习委员", {"张三（1）"});
    // Holding one post does not bar a student from another. The order number runs across posts:
    // three members hold 0 to 2, so this one gets 3.
    EXPECT_TRUE(members().contains("学习委员:张三:3"));
    addFor(page, "班长", {});
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"请至少选择一名学生", ""}))
        << "the notice is its title alone";

    page->addCommittee();
    ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义…"));
    answerPrompt("团支书");
    pickInSheet({"李四（2）"});
    page->addCommittee();
    ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义…"));
    // The trailing space, and below it a zero-width space inside the word, must not make a second
    // post out of the same title. Both attempts end in the notice for a student who already holds
    // it.
    answerPrompt("团支书 ");
    pickInSheet({"李四（2）"});
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "未添加");
    page->addCommittee();
    ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义…"));
    answerPrompt(QString::fromUtf16(u"团\u200B支书"));
    pickInSheet({"李四（2）"});
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "未添加");
    EXPECT_EQ(members().filter("团支书").size(), 1);
}

// The committee's sheet holds the students ticked in it: leaving it by Escape
// asks, "保存" adds them as "完成" does, and its own "取消" drops them silently.
TEST_F(SceneryCommitteeTest, EscapeOnTheCommitteeSheetAsksAboutTheTickedStudents)
{
    addStudent("张三", "1");
    addStudent("李四", "2");
    auto* page = open(new SceneryListViewController);
    // Unlike pickInSheet, this ticks one row and leaves the sheet open, returning it so the test
    // can choose how to close it.
    const auto tickInSheet = [](const QString& row) -> QWidget* {
        QWidget* picker = nullptr;
        UiTest::waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (QWidget* found = top->isVisible() ? top->findChild<QWidget*>("committeePicker") : nullptr) {
                    picker = found;
                }
            }
            return picker != nullptr;
        });
        if (picker) {
            auto* list = picker->findChild<QListWidget*>("multiStudentList");
            const QListWidgetItem* item = list->findItems(row, Qt::MatchExactly).value(0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            list->setFocus();
        }
        return picker;
    };

    page->addCommittee();
    ASSERT_TRUE(ScreenTest::choosePopoverRow("班长"));
    // A QPointer turns null when the sheet is destroyed, so the test can tell an open sheet from a
    // closed one without touching a dead widget.
    QPointer<QWidget> picker = tickInSheet("张三（1）");
    ASSERT_TRUE(picker);
    QTest::keyClick(picker->window(), Qt::Key_Escape);
    // "取消" here answers the question, not the sheet: the sheet stays open with its tick, and the
    // second Escape can then be answered with "保存".
    EXPECT_EQ(ScreenTest::answerAlert("取消").value(0), "尚未保存");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    QTest::keyClick(picker->window(), Qt::Key_Escape);
    EXPECT_EQ(ScreenTest::answerAlert("保存").value(0), "尚未保存");
    EXPECT_EQ(members(), QStringList({"班长:张三:0"}));
    EXPECT_TRUE(UiTest::waitUntil([&] { return picker.isNull(); }));

    page->addCommittee();
    ASSERT_TRUE(ScreenTest::choosePopoverRow("班长"));
    picker = tickInSheet("李四（2）");
    ASSERT_TRUE(picker);
    QTest::mouseClick(picker->window()->findChild<QAbstractButton*>("multiStudentCancelButton"), Qt::LeftButton);
    EXPECT_TRUE(UiTest::waitUntil([&] { return picker.isNull(); }));
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(members(), QStringList({"班长:张三:0"}));
}

// Given two 刘洋, the one who holds a post is named with the number on the
// card and on the sheet of his post.
TEST_F(SceneryCommitteeTest, TheCardAndTheMembersSheetTellTwoStudentsOfOneNameApart)
{
    addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    addStudent("王芳", "2024002");
    auto* page = open(new SceneryListViewController);
    // The picker's rows carry numbers for all students, but on the card 王芳, whose name is unique,
    // is shown without hers.
    addFor(page, "班长", {"刘洋（2024017）", "王芳（2024002）"});
    QStringList names;
    for (QLabel* label : page->findChildren<QLabel*>("committeeName")) {
        if (label->isVisibleTo(page)) {
            names << label->text();
        }
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"刘洋（2024017）", "王芳"}));

    // committeeTap takes an index into the list, and the order of two holders of one post is not
    // assumed here, so the index of 刘洋 is looked up.
    const int liu = SceneryStore::shared().listCommittee().first().name == "刘洋" ? 0 : 1;
    page->committeeTap(liu);
    ASSERT_NE(PopoverHost::current(), nullptr);
    EXPECT_EQ(PopoverHost::current()->findChild<QLabel*>("desktopActionsTitle")->text(),
              "班长 · 刘洋（2024017）");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));
}

// Of two 刘洋, the one deleted is named as gone on the card and on the sheet
// of her post, so the 刘洋 who stays is not read as holding it too; a student
// gone whose name no one else bears keeps her name alone.
TEST_F(SceneryCommitteeTest, APostOfADeletedStudentSaysSoWhereANamesakeStays)
{
    // Writes a member straight to the store, bypassing the popover and sheet. It belongs to the
    // current class, so the switch of class must come first, and its order number is the count of
    // members so far: 0, 1, 2.
    const auto holds = [](ClassCommitteeRole role, const QString& title, const QString& id, const QString& name) {
        ClassCommitteeMember member;
        member.localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        member.ownerUserId = ClassStore::shared().currentClassId();
        member.role = role;
        member.roleTitle = title.isEmpty() ? std::nullopt : std::optional(title);
        member.studentLocalId = id;
        member.name = name;
        member.sortOrder = scenery().listCommittee().size();
        scenery().saveCommittee(member);
    };
    for (const bool rowKept : {false, true}) {
        SCOPED_TRACE(rowKept ? "her row kept" : "her row removed");
        // Each pass gets a class of its own, so students and posts from the first cannot turn up
        // as namesakes or extra rows in the second.
        SchoolClass own = SchoolClass::blank();
        own.name = rowKept ? "kept" : "removed";
        ClassStore::shared().switchTo(ClassStore::shared().save(own).localId);
        holds(ClassCommitteeRole::Monitor, {}, addStudent("刘洋", "2024004"), "刘洋");
        const QString gone = addStudent("刘洋", "2024017");
        holds(ClassCommitteeRole::SubjectRep, "数学课代表", gone, "刘洋");
        const QString alone = addStudent("王芳", "2024002");
        holds(ClassCommitteeRole::Study, {}, alone, "王芳");
        for (const QString& id : {gone, alone}) {
            // Marking the row synced before the deletion sets the two passes apart. The card must
            // read the same whether or not the deleted student's row is still there.
            if (rowKept) {
                setSyncStatus("students", id, "synced");
            }
            StudentStore::shared().deleteStudent(id);
        }

        auto* page = open(new SceneryListViewController);
        QStringList rows;
        for (int index = 0; index < 3; ++index) {
            auto* row = page->findChild<QWidget*>(QStringLiteral("committeeRow%1").arg(index));
            ASSERT_NE(row, nullptr);
            rows << text(row, "committeeRole") + " " + text(row, "committeeName");
        }
        // The rows were saved as monitor, subject representative, study, yet the study post is
        // shown second, so the display does not simply follow the order numbers. Index 2 below
        // refers to this shown order.
        EXPECT_EQ(rows, QStringList({"班长 刘洋", "学习委员 王芳", "数学课代表 刘洋（已删除）"}));
        page->committeeTap(2);
        ASSERT_NE(PopoverHost::current(), nullptr);
        EXPECT_EQ(PopoverHost::current()->findChild<QLabel*>("desktopActionsTitle")->text(),
                  "数学课代表 · 刘洋（已删除）");
        ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));
        goBack();
    }
}

TEST_F(SceneryCommitteeTest, AMembersMenuRenamesReplacesAndDeletes)
{
    addStudent("张三", "1");
    addStudent("李四", "2");
    auto* page = open(new SceneryListViewController);
    addFor(page, "班长", {"张三（1）"});

    struct Case {
        QString typed;
        std::optional<QString> stored;
        QString alert;
    };
    // The cases run in turn on one member. Typing the post's own name after "大班长" clears the
    // custom title instead of storing a copy, and the refused blank leaves that cleared state as
    // it was.
    for (const Case& c : QList<Case>{{"大班长", QStringLiteral("大班长"), ""},
                                     {"班长", std::nullopt, ""},
                                     {"  ", std::nullopt, "请填写职务名称"}}) {
        page->committeeTap(0);
        ASSERT_TRUE(ScreenTest::choosePopoverRow("修改职务名称"));
        answerPrompt(c.typed);
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(ScreenTest::answerAlert(), QStringList({c.alert, ""}));
            // The prompt keeps the refused title until 取消.
            QDialog* refused = ScreenTest::shownTextPrompt();
            ASSERT_NE(refused, nullptr);
            EXPECT_EQ(refused->findChild<QLineEdit*>("textPromptField")->text(), c.typed);
            refused->reject();
        }
        EXPECT_EQ(SceneryStore::shared().listCommittee().first().roleTitle, c.stored) << c.typed.toStdString();
    }

    page->committeeTap(0);
    ASSERT_TRUE(ScreenTest::choosePopoverRow("更换学生"));
    // The present holder is offered along with the others. Replacing swaps the student and keeps
    // the post and its order number.
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"张三（1）", "李四（2）", "取消"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow("李四（2）"));
    EXPECT_EQ(members(), QStringList({"班长:李四:0"}));

    page->committeeTap(0);
    ASSERT_EQ(ScreenTest::popoverRows(), QStringList({"更换学生", "修改职务名称", "删除", "取消"}));
    // Index 2 is "删除" by the row order asserted just above, so a change to the menu's order has to
    // be made in both places.
    const QListWidgetItem* remove = PopoverHost::current()->findChild<QListWidget*>()->item(2);
    EXPECT_EQ(remove->data(Qt::ForegroundRole).value<QColor>(), AppTheme::Colors::danger().color())
        << "drawn destructive";
    ASSERT_TRUE(ScreenTest::choosePopoverRow("删除"));
    EXPECT_TRUE(members().isEmpty()) << "deleted without asking";
}
