/*
 * Tests the mistake notebook, from the rows, chips and summary it builds out of stored records to
 * the actions that change them or open the edit form. Records are mostly put straight into the
 * store, and the tests read back what the screen shows through its model, labels and menus. The
 * list opens on the 待订正 segment, so tests that need mastered rows switch segments first. Lists
 * that are already open have to follow changes in the store and the roster without being reopened.
 * Photo tests also check the files on disk and that decoding does not hold up painting.
 */
#include "MistakeScreenFixture.h"
#include "TestPictures.h"
#include "mistakes/MistakeEditViewController.h"
#include "mistakes/MistakeListModel.h"
#include "mistakes/MistakeListViewController.h"
#include "platform/ThumbnailCache.h"
#include "platform/UserDefaults.h"
#include "shell/MacRootSplitController.h"
#include "storage/StoreNotifications.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SegmentedControl.h"

#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>

class MistakeListScreenTest : public MistakeScreenFixture {
protected:
    MistakeListViewController* openList() { return push(new MistakeListViewController); }

    static QStringList chips(MistakeListViewController* list)
    {
        QStringList titles;
        for (const ChipItem& item : list->findChild<ChipRow*>("mistakeChips")->items()) {
            titles << item.title;
        }
        return titles;
    }

    static QString summary(MistakeListViewController* list) { return list->findChild<QLabel*>("mistakeSummary")->text(); }

    static QStringList rowMeta(MistakeListViewController* list)
    {
        QStringList meta;
        QAbstractItemModel* model = list->findChild<QListView*>("mistakeTable")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Reads the text from the model's own role, so the checks do not depend on how the
            // cell paints or shortens it.
            meta << model->index(row, 0).data(MistakeListModel::MetaTextRole).toString();
        }
        return meta;
    }

    static void clickChip(MistakeListViewController* list, const QString& title)
    {
        auto* row = list->findChild<ChipRow*>("mistakeChips");
        // Chips are looked up by title because their positions change with the subjects in use. A
        // missing title is recorded as a failure, and the test then continues.
        for (int i = 0; i < row->count(); ++i) {
            if (row->items().at(i).title == title) {
                QTest::mouseClick(row->chip(i), Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no chip " << title.toStdString();
    }

    static QStringList menuTitles(QMenu* menu)
    {
        QStringList titles;
        for (QAction* action : menu->actions()) {
            titles << action->text();
        }
        return titles;
    }

    // Leaving students unset makes the record one for the whole class, shown as 全班共性.
    MistakeRecord add(const QString& title, const QString& subject, const std::optional<QString>& students = {},
                      bool mastered = false)
    {
        MistakeRecord item = saved(record(title, students, subject));
        if (mastered) {
            // Only the stored row is toggled. The returned copy dates from before it and does not
            // show the record as mastered.
            mistakes().toggleMastered(item.localId);
        }
        return item;
    }
};

TEST_F(MistakeListScreenTest, TheSidebarOpensTheEmptyNotebook)
{
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    StoreNotifications::postSelectFeature("错题本");
    // The cast gives null if the sidebar opened some other screen, which the next check catches.
    auto* list = qobject_cast<MistakeListViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "错题本");
    EXPECT_EQ(summary(list), "待订正 0  ·  已掌握 0");
    // With no records, no subject has a plain chip yet; those with ＋ start a first record for that
    // subject.
    EXPECT_EQ(chips(list), QStringList({"全部", "＋语文", "＋数学", "＋英语"}));
    const QStringList empty{"没有待订正的错题。点右上角「拍照」入库，或「+」拍照识字、手动输入。",
                            "还没有已掌握的错题。订正后右键标为掌握。",
                            "还没有错题。点「拍照」把试卷或作业拍进题库。"};
    auto* filter = list->findChild<SegmentedControl*>("mistakeFilter");
    for (int segment = 0; segment < 3; ++segment) {
        filter->setSelectedIndex(segment);
        // The test emits valueChanged itself, so the list reacts as it would to a click on the
        // segment.
        Q_EMIT filter->valueChanged(segment);
        EXPECT_EQ(list->findChild<QLabel*>("mistakeEmpty")->text(), empty[segment]);
        EXPECT_TRUE(list->findChild<QLabel*>("mistakeEmpty")->isVisible());
    }
}

TEST_F(MistakeListScreenTest, ATwoLineTitleShowsBothLinesWholeAtTheLargeAndTheSmallestWindow)
{
    // The height one line of the row's Chinese title takes as drawn.
    const qreal titleLine =
        QFontMetricsF(ListCellPaint::titleFont())
            .boundingRect(QRectF(0, 0, 1000, 0), Qt::TextWordWrap, QStringLiteral("订正"))
            .height();
    // Width decides where a title wraps, so the row height is checked at a wide and a narrow
    // window, with a title made to fit each.
    for (const QSize& size : {QSize(1440, 900), QSize(800, 520)}) {
        SCOPED_TRACE(size.width());
        MacRootSplitController root;
        root.resize(size);
        root.show();
        StoreNotifications::postSelectFeature("错题本");
        auto* list = qobject_cast<MistakeListViewController*>(root.detailNav()->topViewController());
        ASSERT_NE(list, nullptr);
        auto* view = list->findChild<QListView*>("mistakeTable");
        // About one and a half lines of the row's text at this width.
        const int characters = view->viewport()->width() * 3 / 2 / ListCellPaint::titleFont().pixelSize();
        // Chinese characters are about as wide as the font's pixel size. A view 800 wide with a
        // 16-pixel font would give 800 * 3 / 2 / 16 = 75 characters, about 50 on the first line
        // and 25 on the second.
        const QString twoLines = QString(characters, QChar(u'订'));
        add(QStringLiteral("短题"), "math");
        add(twoLines, "math");
        // The records are added while the list is open, so pending events have to run before the
        // row heights are measured.
        QApplication::processEvents();
        ASSERT_EQ(view->model()->rowCount(), 2);
        QMap<QString, int> heights;
        // Heights are kept by title, so the order of the two rows does not matter.
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            heights[index.data().toString()] = view->visualRect(index).height();
        }
        // Both rows share the same padding and meta line, so their difference is the space given
        // to the second title line. One pixel is allowed for rounding.
        EXPECT_GE(heights[twoLines] - heights["短题"], titleLine - 1) << "room for the whole second line";
        // Empties the store for the next window size; otherwise the check for two rows would fail
        // there.
        for (const MistakeRecord& item : mistakes().list(std::nullopt, true)) {
            mistakes().deleteRecord(item.localId);
        }
    }
}

TEST_F(MistakeListScreenTest, UsedSubjectsBecomeChipsAndAVanishedFilterFallsBackToAll)
{
    add("算式", "math");
    add("单词", "english");
    add("拼写", "english", std::nullopt, true);
    MistakeListViewController* list = openList();
    QStringList expected{"全部", "数学", "英语"};
    const QList<Subject> offered = SubjectCatalog::pickerSubjects(SubjectCatalog::preferredStage());
    // Suggestions come from the first five subjects offered, less those already in use. The used
    // ones stand before them, without a ＋.
    for (int i = 0; i < 5; ++i) {
        const QString title = SubjectCatalog::title(offered.at(i).code());
        if (title != "数学" && title != "英语") {
            expected << "＋" + title;
        }
    }
    EXPECT_EQ(chips(list), expected);
    // 数学 and 英语 have one open record each. Were the mastered 拼写 counted too, 英语 would lead by 2 to
    // 1, so the frequent subject rests on open records.
    EXPECT_EQ(summary(list), "待订正 2  ·  已掌握 1  ·  高频科目 数学\n右上角「统计」可看图表和导出报表");

    clickChip(list, "数学");
    EXPECT_EQ(list->visibleItems().size(), 1);
    QMenu* menu = list->contextMenuFor(0);
    EXPECT_EQ(menuTitles(menu), QStringList({"掌握", "删除"}));
    // The menu deletes at once, without asking. This was the only 数学 record, so its chip
    // disappears while it is the chosen filter.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(mistakes().list(std::nullopt, true).size(), 2);
    EXPECT_EQ(list->findChild<ChipRow*>("mistakeChips")->selectedIndex(), 0) << "back on 全部";
    // The list shows 单词 alone: 拼写 is mastered and stays hidden in the 待订正 segment. Keeping the
    // vanished filter would leave the list empty.
    EXPECT_EQ(list->visibleItems().size(), 1);
}

TEST_F(MistakeListScreenTest, RowsNameTheirStudentsAndAStudentsNotebookListsOnlyHis)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    // Several students are linked in one comma-separated string of ids.
    MistakeRecord both = record("两人", zhang + "," + li);
    both.wrongType = MistakeWrongType::Calculation;
    both.photos = {storedPhoto(both.localId), storedPhoto(both.localId)};
    saved(both);
    add("全班", "math");
    add("掌握了", "math", zhang, true);
    MistakeListViewController* list = openList();
    auto* filter = list->findChild<SegmentedControl*>("mistakeFilter");
    filter->setSelectedIndex(2);
    Q_EMIT filter->valueChanged(2);
    // The photo count and 已掌握 appear only where they apply. The mastered record comes last, which
    // the row numbers used below rely on.
    EXPECT_EQ(rowMeta(list), QStringList({"张三、李四  ·  作业  ·  计算  ·  3/5  ·  2 张",
                                          "全班共性  ·  作业  ·  其他  ·  3/5",
                                          "张三  ·  作业  ·  其他  ·  3/5  ·  已掌握"}));
    EXPECT_EQ(menuTitles(list->contextMenuFor(2)).first(), "恢复");

    MistakeListViewController* his = push(new MistakeListViewController(zhang, QStringLiteral("张三")));
    EXPECT_EQ(his->title(), "张三的错题");
    auto* hisFilter = his->findChild<SegmentedControl*>("mistakeFilter");
    hisFilter->setSelectedIndex(2);
    Q_EMIT hisFilter->valueChanged(2);
    // His notebook holds the record he shares with 李四 and his mastered one, but not the
    // whole-class record, although that concerns him too.
    EXPECT_EQ(his->visibleItems().size(), 2);
    // Row 1 is the mastered record, and its first action is 恢复.
    his->contextMenuFor(1)->actions().at(0)->trigger();
    // Passing false leaves out mastered records, so the count reaches 2 only if the mark was
    // really taken off.
    EXPECT_TRUE(mistakes().list(zhang, false).size() == 2) << "恢复 brings it back to 待订正";
}

// Given two 刘洋 and a 王芳, each row of the notebook says whose record it
// is (a right-click 删除 removes a row at once); a second 王芳 who joins
// while the notebook is open is told apart at once.
TEST_F(MistakeListScreenTest, RowsOfTwoStudentsOfOneNameSayWhose)
{
    const QString liuA = addStudent("刘洋", "2024004");
    const QString liuB = addStudent("刘洋", "2024017");
    const QString wang = addStudent("王芳", "2024002");
    // The record of the second 刘洋 stands alone, and the first one shares a row with 王芳, so both
    // single and joined names are covered.
    add("一", "math", liuB);
    add("二", "math", liuA + "," + wang);
    MistakeListViewController* list = openList();
    // Sorting keeps the check to the names; the order of the rows is not at issue here.
    const auto sortedMeta = [list] {
        QStringList meta = rowMeta(list);
        meta.sort();
        return meta;
    };
    // The number is added only to names that occur twice in the class, so 王芳 still stands without
    // one.
    EXPECT_EQ(sortedMeta(), QStringList({"刘洋（2024004）、王芳  ·  作业  ·  其他  ·  3/5",
                                         "刘洋（2024017）  ·  作业  ·  其他  ·  3/5"}));
    addStudent("王芳", "2024030");
    // Announces the roster change to the open list. Its records are the same as before, so it has
    // to build the names anew.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    EXPECT_EQ(sortedMeta(), QStringList({"刘洋（2024004）、王芳（2024002）  ·  作业  ·  其他  ·  3/5",
                                         "刘洋（2024017）  ·  作业  ·  其他  ·  3/5"}));
}

TEST_F(MistakeListScreenTest, CaptureOpensTheFormForTheChosenSubjectOrWithThePickedPhoto)
{
    add("单词", "english");
    MistakeListViewController* list = openList();
    // A ＋ chip does not filter the list; it starts a new record with its subject already set.
    clickChip(list, "＋数学");
    EXPECT_EQ(ScreenTest::popoverHeader(), QStringList({"放入题库", "拍试卷入库，或拍照把文字认出来（不保存照片）。"}));
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"从图片选", "图片识字", "手动输入", "取消"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow("手动输入"));
    auto* form = qobject_cast<MistakeEditViewController*>(top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "拍入题库");
    // The subject comes from the chip pressed, not from 英语, the only one in use so far.
    EXPECT_EQ(form->findChild<GradeSubjectPicker*>()->selectedSubject(), Subject::math());
    EXPECT_EQ(form->findChild<LabeledTextArea*>("mistakeTitleArea")->textView()->toPlainText(), "");
    goBack();

    // The camera button goes straight to choosing a picture, without the popover.
    press(nav->navigationBar(), "mistakeCameraButton");
    ASSERT_TRUE(ScreenTest::pickFile(imageFile("page.png")));
    // The form opens some time after the file is picked, once the photo has been read and written.
    ASSERT_TRUE(UiTest::waitUntil([&] { return qobject_cast<MistakeEditViewController*>(top()) != nullptr; }));
    EXPECT_EQ(qobject_cast<MistakeEditViewController*>(top())->photoCount(), 1);
    EXPECT_EQ(photoFiles().size(), 1) << "the photo is written before the form opens";
    goBack();
    // The record was never saved, so going back removes the photo written for it.
    EXPECT_TRUE(photoFiles().isEmpty());

    // Without a current class the photo cannot be written.
    UserDefaults::standard().setValue(QStringLiteral("kivora.current_class_id"), QString());
    press(nav->navigationBar(), "mistakeAddButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("从图片选"));
    ASSERT_TRUE(ScreenTest::pickFile(imageFile("page.png")));
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "无法保存照片");
    // The alert takes the place of the form; opening it would show a record whose photo was not
    // stored.
    EXPECT_EQ(top(), list);
}

// A picture cut short is refused as a restore refuses it, not stored with
// its missing part grey.
TEST_F(MistakeListScreenTest, ACutPictureIsRefusedAndNothingIsSaved)
{
    const QString cut = pickable.filePath("IMG_2041.jpg");
    ASSERT_TRUE(TestPictures::writeCutPhoto(cut));
    MistakeListViewController* list = openList();
    press(nav->navigationBar(), "mistakeAddButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("从图片选"));
    ASSERT_TRUE(ScreenTest::pickFile(cut));
    // Reading the picture may take a moment, so the test waits for the message. ASSERT stops here
    // if none comes, rather than answering an alert that is not there.
    ASSERT_NE(UiTest::waitForMessageBox(), nullptr);
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"无法打开", "这张图片太大或已损坏，无法读取。"}));
    EXPECT_EQ(top(), list);
    // The refusal has to come before anything is written, so neither a file nor a row may be left
    // behind.
    EXPECT_TRUE(photoFiles().isEmpty());
    EXPECT_TRUE(MistakeStore::shared().list(std::nullopt, true).isEmpty());
}

// A row's photo is decoded off the window's thread: the list paints at once
// with the thumbnail's tint, and the photo shows as soon as it is decoded.
TEST_F(MistakeListScreenTest, PhotosAreDecodedOffTheWindowsThreadAndShowWhenReady)
{
    MistakeRecord item = record("带照片");
    // A plain red photo can be told from the thumbnail's tint by a single pixel.
    item.photos = {storedPhoto(item.localId, Qt::red)};
    saved(item);
    MistakeListViewController* list = openList();
    auto* view = list->findChild<QListView*>("mistakeTable");
    ASSERT_NE(view, nullptr);
    const QRect row = view->visualRect(view->model()->index(0, 0));
    // The middle of the row's thumbnail, as the cell lays it out.
    const QPoint thumb(row.left() + 16 + 28, row.top() + 12 + 28);
    // grab() paints the viewport anew, so each call asks the cell to draw with whatever is ready.
    // Bounds rather than pure red allow for small colour changes in storing and scaling.
    const auto showsPhoto = [&] {
        const QColor shown = view->viewport()->grab().toImage().pixelColor(thumb);
        return shown.red() > 200 && shown.green() < 60 && shown.blue() < 60;
    };

    // Clearing the cache makes sure the photo has to be decoded again. One decoded while the list
    // opened would show in the first paint and fail the check below.
    ThumbnailCache::clear();
    EXPECT_FALSE(showsPhoto()) << "the first paint does not wait for the photo";
    // Repeats the painting until the decoded photo appears, which shows that the row picks it up
    // without the list being reloaded by the test.
    EXPECT_TRUE(UiTest::waitUntil(showsPhoto));
}
