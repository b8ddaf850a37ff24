/*
 * Drives the comment management screen through its lists, bars, menus, sheets and alerts, and
 * checks both what the window shows and what the database holds. A test seeds students and
 * comments, then calls openScreen(), which sets the pointer that the fixture's helpers read. An
 * import travels from a CSV written by writeSheet() through the menu and the file picker to alerts
 * whose texts come back as one list. Two tests hold the database on another thread so they can
 * switch the current class while a generation or an import is under way. Others compare recorded
 * model changes and row heights before and after a save or a resize.
 */
#include "CommentScreenTest.h"
#include "ModelChangeSpy.h"
#include "PaintedListDriver.h"
#include "SheetDriver.h"
#include "comments/CommentBankSegment.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentEditViewController.h"
#include "comments/CommentManageViewController.h"
#include "comments/CommentStudentRows.h"
#include "shell/FeatureRouter.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/PinnedClass.h"
#include "storage/StudentCommentProfile.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ProgressOverlay.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ShareSheet.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <future>
#include <thread>

namespace {

// The colour of the row's avatar, 4 px inside its left edge.
QColor avatarColor(QAbstractItemView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // The grabbed image starts at the row's own top left corner, so x = 20 counts from the row,
    // not from the viewport, and y is the row's middle.
    return list->viewport()->grab(rect).toImage().pixelColor(16 + 4, rect.height() / 2);
}

// Writes "<name>：好" and refuses (with a blank text) the student named `failFor`.
class FailingComposer : public BankCommentComposer {
public:
    explicit FailingComposer(QString failFor)
        : failFor_(std::move(failFor))
    {
    }
    QString compose(const StudentCommentProfile& profile, CommentKind kind) const override
    {
        // Everyone else gets the text BankCommentComposer gives, so a generation over several
        // students succeeds until it reaches `failFor`.
        return profile.student.name == failFor_ ? QStringLiteral(" ")
                                                : BankCommentComposer::compose(profile, kind);
    }

private:
    QString failFor_;
};

// Holds the database on another thread until released, so work that needs it
// waits while the test acts on the main thread.
class DatabaseHold {
public:
    // The constructor returns once the other thread is inside runExclusive(). Without that wait
    // the test could start its work first and find the database free.
    DatabaseHold()
        : thread_([this] {
            SQLiteDatabase::shared().runExclusive([this] {
                held_.set_value();
                release_.get_future().wait();
            });
        })
    {
        held_.get_future().wait();
    }
    ~DatabaseHold() { release(); }
    void release()
    {
        // After the join the thread is no longer joinable, so a second call, such as the
        // destructor's after an explicit release(), does nothing. Setting the promise twice would
        // throw.
        if (thread_.joinable()) {
            release_.set_value();
            thread_.join();
        }
    }

private:
    std::promise<void> held_;
    std::promise<void> release_;
    // Declared last because members are built in this order: the thread uses both promises as soon
    // as it starts, so they must exist before it.
    std::thread thread_;
};

// Chooses `path` as the teacher does by typing it: selectFile() leaves the name
// field alone while that field has the focus.
void select(QFileDialog* picker, const QString& path)
{
    picker->findChild<QLineEdit*>("fileNameEdit")->setText(path);
}

// Polls the top-level widgets until a visible picker turns up. Gives null if the wait runs out, so
// callers check the result before using it.
QFileDialog* waitForPicker()
{
    QFileDialog* dialog = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The visibility test passes over a picker that was closed earlier but has not been
            // deleted yet.
            if (widget->objectName() == "filePicker" && widget->isVisible()) {
                dialog = qobject_cast<QFileDialog*>(widget);
            }
        }
        return dialog != nullptr;
    });
    return dialog;
}

} // namespace

// The helpers look widgets up by object name and use the result at once, so the names written here
// must change together with the ones the screen sets.
class CommentManageScreenTest : public CommentScreenTest {
protected:
    // Call this before any helper that reads `screen`. Tests that need rows at the start add their
    // students and comments first.
    CommentManageViewController* openScreen()
    {
        screen = open(new CommentManageViewController);
        return screen;
    }

    RowListView* list() const { return PaintedList::find(screen, "commentStudentList"); }

    QStringList names() const { return PaintedList::names(list()); }

    QString preview(int row) const
    {
        return list()->model()->index(row, 0).data(CommentStudentRows::PreviewRole).toString();
    }

    QString emptyText() const
    {
        auto* label = screen->findChild<QLabel*>("commentEmptyLabel");
        // isVisibleTo() asks whether the label would show if the screen did, so the answer does
        // not depend on the window itself being on display. A hidden label reads as empty text,
        // whatever it still holds.
        return label->isVisibleTo(screen) ? label->text() : QString();
    }

    void search(const QString& text) { screen->findChild<QLineEdit*>("commentSearchField")->setText(text); }

    void selectSegment(int index)
    {
        auto* control = screen->findChild<SegmentedControl*>("commentSegment");
        // Clicks the middle of the segment as a user would, so the control's own mouse handling is
        // covered too. Index 0 is the student list and 1 is the sentence bank.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(index).center());
        QApplication::processEvents();
    }

    // Sheets to import go in one folder, written before the first pick, so
    // the picker lists them all when it opens the folder.
    QString writeSheet(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(homePath() + "/sheets");
        const QString path = homePath() + "/sheets/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes as it goes out of scope here, which flushes the bytes before the caller
        // hands the path to the picker.
        return path;
    }

    // "表格" → "导入评语表", then `path` in the picker.
    QFileDialog* startImport(const QString& path)
    {
        pressBar("commentSheetButton");
        choose("commentSheetMenu", "导入评语表");
        QFileDialog* picker = waitForPicker();
        if (picker) {
            select(picker, path);
        }
        return picker;
    }

    // The alerts the import shows, title and message, "导入" answering its confirmation.
    QStringList importSheet(const QString& path)
    {
        QFileDialog* picker = startImport(path);
        if (!picker) {
            return {"<no picker>"};
        }
        // QFileDialog declares accept() as protected while QDialog has it public. The cast makes
        // the call possible, and as the method is virtual the picker's own version still runs.
        static_cast<QDialog*>(picker)->accept();
        QMessageBox* box = UiTest::waitForMessageBox();
        // The first box is looked at before it is answered. A confirmation gets "导入" and its two
        // texts lead the result, giving four strings with the closing alert; a refused file shows
        // one alert and gives two.
        const QStringList confirmation =
            box && box->text() == "确认导入" ? answerAlert("导入") : QStringList();
        return confirmation + answerAlert();
    }

    // Null until openScreen() runs; the helpers above use it unchecked.
    CommentManageViewController* screen = nullptr;
};

TEST_F(CommentManageScreenTest, TheSidebarEntryAndTheRegistryOpenTheScreens)
{
    // The factories return bare pointers for screens that are never put on the navigation stack,
    // so the test takes ownership of them.
    std::unique_ptr<ViewController> root(FeatureRouter::makeModule("评语管理"));
    EXPECT_NE(qobject_cast<CommentManageViewController*>(root.get()), nullptr);
    EXPECT_EQ(root->title(), "评语管理");

    // Other features open the editor through the registry.
    StudentListItem student;
    student.name = "张三";
    ASSERT_TRUE(ScreenRegistry::shared().commentEdit);
    std::unique_ptr<ViewController> editor(ScreenRegistry::shared().commentEdit(student, std::nullopt));
    EXPECT_NE(qobject_cast<CommentEditViewController*>(editor.get()), nullptr);
    EXPECT_EQ(editor->title(), "张三");
}

TEST_F(CommentManageScreenTest, RowsShowTheLatestCommentOrTheHint)
{
    const QString a = addStudent("安", "1", Gender::Female);
    const QString b = addStudent("伯", "2");
    const QString c = addStudent("程", "3");
    addStudent("丁", "4");
    // One comment from each source, "auto", "import" and "manual", and a fourth student with none,
    // so the rows cover each source label and the hint.
    store().upsertComment(a, CommentKind::TermEnd, "t", "生成的", "auto", false);
    store().upsertComment(b, CommentKind::Conduct, "t", "导入的", "import", false);
    store().upsertComment(c, CommentKind::Notice, "t", "写的", "manual", false);
    openScreen();

    QStringList metas;
    QStringList previews;
    for (int row = 0; row < names().size(); ++row) {
        metas << PaintedList::meta(list(), row);
        previews << preview(row);
    }
    EXPECT_EQ(metas, QStringList({"1  ·  期末评语  ·  按学情生成", "2  ·  操行评语  ·  表格导入",
                                  "3  ·  需关注  ·  手工填写", "4  ·  尚未生成"}));
    EXPECT_EQ(previews,
              QStringList({"生成的", "导入的", "写的", "点开后可根据成绩、考勤、在校表现自动给出评语"}));
    // 安 was added as female and gets the pink avatar; 伯 was added without a gender argument and
    // gets the primary colour.
    EXPECT_EQ(avatarColor(list(), 0), QColor("#EC4899"));
    EXPECT_EQ(avatarColor(list(), 1), AppTheme::Colors::primary().color());
    EXPECT_TRUE(emptyText().isEmpty());

    // A click opens the editor on the student's latest comment.
    PaintedList::clickRow(list(), 1);
    ASSERT_NE(top(), screen);
    EXPECT_EQ(top()->title(), "伯");
}

TEST_F(CommentManageScreenTest, BothListsDrawTheirSelectedRowInTheKitsSelectionLook)
{
    addStudent("安", "1");
    addStudent("伯", "2");
    openScreen();
    // darker(108) divides the colour's brightness by 1.08, so a value of 255 comes out near 236.
    // The shade is computed from the theme's card colour, so the test follows a change of theme.
    const QColor selection = AppTheme::Colors::card().color().darker(108);
    const auto background = [](QAbstractItemView* view, const QModelIndex& index) {
        const QRect row = view->visualRect(index);
        return view->viewport()->grab().toImage().pixelColor(row.left() + 4, row.top() + 4);
    };
    // Allows a total difference of 9 over the three channels: 3 in each passes, 4 in each makes 12
    // and fails.
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 9;
    };

    // The student moved to with the keyboard, as after a click and a return
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(1, 0));
    QApplication::processEvents();
    const QColor student = background(list(), list()->model()->index(1, 0));
    EXPECT_TRUE(near(student, selection)) << student.name().toStdString();

    // A sentence of the bank
    selectSegment(1);
    auto* tree = screen->findChild<QTreeWidget*>("commentBankTree");
    // Categories are the tree's top-level items and sentences are their children, so this is the
    // first sentence of the first category.
    QTreeWidgetItem* sentence = tree->topLevelItem(0)->child(0);
    tree->setFocus();
    tree->setCurrentItem(sentence);
    QApplication::processEvents();
    const QColor bank = background(tree, tree->indexFromItem(sentence));
    EXPECT_TRUE(near(bank, selection)) << bank.name().toStdString();
}

// An empty class is explained twice: by the label in place of the list, and by an alert when
// generation is asked for, which comes without the choice of what to generate.
TEST_F(CommentManageScreenTest, AClassWithoutStudentsSaysSo)
{
    openScreen();
    EXPECT_EQ(emptyText(), "还没有学生。请先在「学生管理」录入名单，再按学情生成评语。");
    pressBar("commentGenerateButton");
    EXPECT_EQ(answerAlert(), QStringList({"还没有学生", "请先在「学生管理」录入名单。"}));
}

TEST_F(CommentManageScreenTest, SearchMatchesNamesAndNumbers)
{
    addStudent("ABC", "2024001");
    addStudent("李四", "2024002");
    openScreen();
    // Blanks alone filter nothing, "abc" finds "ABC" whatever the case, and "4002" matches the end
    // of 2024002 but nothing in 2024001. The case without a match stays last, because the label
    // checked after the loop belongs to it.
    const std::pair<QString, QStringList> cases[] = {
        {"   ", {"ABC", "李四"}},
        {"abc", {"ABC"}},
        {"4002", {"李四"}},
        {"王", {}},
    };
    for (const auto& [keyword, shown] : cases) {
        search(keyword);
        EXPECT_EQ(names(), shown) << keyword.toStdString();
    }
    EXPECT_EQ(emptyText(), "没有匹配的学生。");

    // The bank segment hides the search and puts "+" where "生成" was.
    search("abc");
    selectSegment(1);
    EXPECT_FALSE(screen->findChild<QLineEdit*>("commentSearchField")->isVisibleTo(screen));
    EXPECT_EQ(barButtons(), QStringList({"commentSheetButton", "commentBankAddButton"}));
    // Coming back must restore the typed keyword and the filtered rows, not just the field itself.
    selectSegment(0);
    EXPECT_TRUE(screen->findChild<QLineEdit*>("commentSearchField")->isVisibleTo(screen));
    EXPECT_EQ(barButtons(), QStringList({"commentSheetButton", "commentGenerateButton"}));
    EXPECT_EQ(screen->findChild<QLineEdit*>("commentSearchField")->text(), "abc");
    EXPECT_EQ(names(), QStringList({"ABC"}));
}

TEST_F(CommentManageScreenTest, GeneratingFillsTheClassAndReportsTheCount)
{
    const QString a = addStudent("甲", "1");
    addStudent("乙", "2");
    // 甲 already has a 期末评语 typed by hand. Filling the gaps must therefore write for 乙 alone and
    // count 1, a second run finds nobody left, and regenerating counts 2 and replaces the typed
    // text.
    store().upsertComment(a, CommentKind::TermEnd, "t", "已写", "manual", false);
    openScreen();

    pressBar("commentGenerateButton");
    EXPECT_EQ(choose("commentGenerateSheet", "只填尚未写评语的学生"),
              QStringList({"只填尚未写评语的学生", "全部重新生成（覆盖已有）"}));
    EXPECT_EQ(answerAlert(), QStringList({"已生成", "已为 1 名学生写入期末评语。"}));
    EXPECT_EQ(PaintedList::meta(list(), 1), "2  ·  期末评语  ·  按学情生成");
    EXPECT_EQ(preview(0), "已写");

    pressBar("commentGenerateButton");
    choose("commentGenerateSheet", "只填尚未写评语的学生");
    EXPECT_EQ(answerAlert(), QStringList({"已生成", "没有需要生成的学生。"}));

    pressBar("commentGenerateButton");
    EXPECT_EQ(SheetDriver::destructiveActionsOf("commentGenerateSheet"),
              QStringList{"全部重新生成（覆盖已有）"});
    choose("commentGenerateSheet", "全部重新生成（覆盖已有）");
    EXPECT_EQ(answerAlert(), QStringList({"已生成", "已为 2 名学生写入期末评语。"}));
    EXPECT_EQ(PaintedList::meta(list(), 0), "1  ·  期末评语  ·  按学情生成");
}

TEST_F(CommentManageScreenTest, AGenerationStoppedPartWayShowsWhatItWrote)
{
    addStudent("甲", "1");
    addStudent("乙", "2");
    // 甲 is the first row and is written before 乙 fails. The comment already written is kept, and
    // the list has to show it although the run ended in an alert.
    CommentComposer::install(std::make_shared<FailingComposer>("乙"));
    openScreen();
    pressBar("commentGenerateButton");
    choose("commentGenerateSheet", "全部重新生成（覆盖已有）");
    EXPECT_EQ(answerAlert(), QStringList({"无法生成", "请填写评语"}));
    // Waits instead of checking once, so a repaint that arrives after the alert is answered still
    // counts.
    ASSERT_TRUE(UiTest::waitUntil([&] { return PaintedList::meta(list(), 0).endsWith("按学情生成"); }));
    EXPECT_EQ(PaintedList::meta(list(), 1), "2  ·  尚未生成");
}

TEST_F(CommentManageScreenTest, GenerationRunsOffTheWindowForTheClassChosenAtConfirmation)
{
    addStudent("甲", "1");
    const QString other = addClass("二班");
    openScreen();
    pressBar("commentGenerateButton");
    {
        // Generation cannot finish while this block lasts. If it ran on the main thread it would
        // wait here for a database that the same thread is meant to release, and the test would
        // hang.
        DatabaseHold hold;
        choose("commentGenerateSheet", "全部重新生成（覆盖已有）");
        // The window keeps working while the class is written.
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);
        // Three ticks of a 10 ms timer show that the event loop still turns while the work is
        // blocked.
        EXPECT_TRUE(UiTest::waitUntil([&] { return ticks >= 3; }));
        EXPECT_NE(nav->findChild<ProgressOverlay*>(), nullptr);
        // Switches the class with the generation already confirmed but not yet written. The counts
        // below must be 1 for the class confirmed and 0 for the new one.
        UserDefaults::standard().setValue(ClassStore::currentClassKey, other);
    }
    EXPECT_EQ(answerAlert(), QStringList({"已生成", "已为 1 名学生写入期末评语。"}));
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM student_comments WHERE owner_user_id = ?", {SQLiteValue::text(classId)}),
        1);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM student_comments WHERE owner_user_id = ?", {SQLiteValue::text(other)}),
        0);
}

TEST_F(CommentManageScreenTest, TheSpreadsheetMenuSharesFilesAndReportsImports)
{
    addStudent("张三", "2024001");
    const QString skipped = writeSheet("skipped.csv", "姓名,评语\n王五,好\n张三,\n张三,踏实");
    const QString otherClass = writeSheet("other.csv", "姓名,评语\n王五,好\n");
    const QString empty = writeSheet("empty.csv", "\n");
    const QString nothing = writeSheet("nothing.csv", "姓名,评语\n,\n");
    const QString good = writeSheet("good.csv", "学号,评语\n2024001,认真\n");
    openScreen();
    pressBar("commentSheetButton");
    EXPECT_EQ(choose("commentSheetMenu", "下载导入模板"),
              QStringList({"下载导入模板", "导入评语表", "导出评语表", "导出评语库"}));
    ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
    EXPECT_EQ(QFileInfo(ShareSheet::openSheets().first()->filePaths().value(0)).fileName(),
              "评语导入模板.xlsx");
    // Closed before the next action, because the checks take the first open sheet and would
    // otherwise look at this one again.
    ShareSheet::closeAll();
    for (const QString& action : {QStringLiteral("导出评语表"), QStringLiteral("导出评语库")}) {
        pressBar("commentSheetButton");
        choose("commentSheetMenu", action);
        ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
        EXPECT_TRUE(QFile::exists(ShareSheet::openSheets().first()->filePaths().value(0)));
        ShareSheet::closeAll();
    }

    EXPECT_EQ(importSheet(skipped),
              QStringList({"确认导入", "读到 2 条评语。", "导入完成",
                           "写入 1 条评语\n跳过 2 行：\n第2行：未找到对应学生\n第3行：评语为空"}));
    EXPECT_EQ(importSheet(otherClass),
              QStringList({"无法导入", "表中的姓名都对不上本班学生。请确认这是本班的评语表。"}));
    EXPECT_EQ(importSheet(empty), QStringList({"无法导入", "表格是空的"}));
    EXPECT_EQ(importSheet(nothing),
              QStringList({"无法导入", "没有读到有效评语行。请使用带「学号/姓名」「评语」的模板。"}));
    // 张三 has the 期末评语 the first import wrote: this one replaces it.
    EXPECT_EQ(importSheet(good), QStringList({"确认导入", "读到 1 条评语，将替换学生已有的同类评语。",
                                              "导入完成", "写入 1 条评语"}));
    EXPECT_EQ(PaintedList::meta(list(), 0), "2024001  ·  期末评语  ·  表格导入");
}

TEST_F(CommentManageScreenTest, AnImportKeepsTheClassChosenAtConfirmation)
{
    addStudent("张三", "2024001");
    const QString other = addClass("二班");
    openScreen();
    // The picker is opened before the database is held; accepting it is what starts the work that
    // has to wait.
    QFileDialog* picker = startImport(writeSheet("in.csv", "学号,评语\n2024001,认真\n"));
    ASSERT_NE(picker, nullptr);
    {
        DatabaseHold hold;
        static_cast<QDialog*>(picker)->accept();
        ASSERT_TRUE(UiTest::waitUntil([&] { return nav->findChild<ProgressOverlay*>() != nullptr; }));
        // The switch falls between accepting the file and answering the confirmation. Number
        // 2024001 exists in the first class alone, so one written comment shows that the import
        // stayed with it.
        UserDefaults::standard().setValue(ClassStore::currentClassKey, other);
    }
    EXPECT_EQ(answerAlert("导入"), QStringList({"确认导入", "读到 1 条评语。"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 1 条评语"}));
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM student_comments WHERE owner_user_id = ?", {SQLiteValue::text(other)}),
        0);
}

// A saved comment repaints its student's row, which grows to the two lines
// the longer comment needs.
TEST_F(CommentManageScreenTest, ASavedCommentRepaintsOnlyItsRowAtTheHeightItNeeds)
{
    addStudent("安", "1");
    const QString b = addStudent("伯", "2");
    addStudent("程", "3");
    store().upsertComment(b, CommentKind::TermEnd, "t", "好", "manual", false);
    openScreen();
    const auto rowHeight = [this] { return list()->visualRect(list()->model()->index(1, 0)).height(); };
    const int oneLine = rowHeight();
    // Created after the screen has filled its list, so the first load is not among the recorded
    // changes.
    const ModelChangeSpy changes(list()->model());

    store().upsertComment(b, CommentKind::TermEnd, "t", QString(400, QChar(0x597D)), "manual", true);
    QApplication::processEvents();

    EXPECT_FALSE(changes.everyRowReplaced());
    EXPECT_EQ(changes.rowsRepainted(), QList<int>({1}));
    // The new height may come with a later layout pass than the repaint, hence the wait.
    EXPECT_TRUE(UiTest::waitUntil([&] { return rowHeight() > oneLine; }));
}

// The rows measured at one width are measured again at another: a text that
// took one line in the wide window takes two in the narrow one, and one again
// once the window is wide again, in both lists.
TEST_F(CommentManageScreenTest, RowsFollowTheListsWidth)
{
    const QString a = addStudent("安", "1");
    store().upsertComment(a, CommentKind::TermEnd, "t", QString(36, QChar(0x597D)), "manual", false);
    CommentBankStore& bank = CommentBankStore::shared();
    bank.addCategory("体育");
    // The new category is found again by its title, since adding a sentence needs its id. It is
    // expected at the end of the tree, where sentenceRow below looks for it.
    for (const CommentBankCategory& category : bank.categories()) {
        if (category.title == "体育") {
            bank.addSnippet(category.id, QString(36, QChar(0x8DD1)));
        }
    }
    openScreen();
    const auto studentRow = [&] {
        // Lets the pending resize and layout events run first, so the height read belongs to the
        // new width.
        QApplication::processEvents();
        return list()->visualRect(list()->model()->index(0, 0)).height();
    };
    auto* tree = screen->findChild<CommentBankSegment*>();
    const auto sentenceRow = [&] {
        QApplication::processEvents();
        return tree->visualItemRect(tree->topLevelItem(tree->topLevelItemCount() - 1)->child(0)).height();
    };

    const int wideStudent = studentRow();
    nav->resize(420, 560);
    EXPECT_GT(studentRow(), wideStudent);
    nav->resize(windowSize());
    EXPECT_EQ(studentRow(), wideStudent);

    selectSegment(1);
    const int wideSentence = sentenceRow();
    nav->resize(420, 560);
    EXPECT_GT(sentenceRow(), wideSentence);
    nav->resize(windowSize());
    EXPECT_EQ(sentenceRow(), wideSentence);
}

// A saved comment reads that student's comments again, the latest of them
// showing, and leaves 评语库 as it stands; a change of the bank rebuilds it.
TEST_F(CommentManageScreenTest, ASavedCommentShowsItsStudentsLatestAndLeavesTheBankAsItIs)
{
    const QString a = addStudent("安", "1");
    addStudent("伯", "2");
    store().upsertComment(a, CommentKind::TermEnd, "t", "期末", "manual", false);
    openScreen();
    auto* bank = screen->findChild<CommentBankSegment*>();
    ASSERT_GT(bank->topLevelItemCount(), 0);
    ASSERT_GT(bank->topLevelItem(0)->childCount(), 0);
    // QPointer turns null when its widget is deleted, which makes this cell a marker: it survives
    // as long as the bank's tree is not rebuilt.
    const QPointer<QWidget> firstCell = bank->itemWidget(bank->topLevelItem(0)->child(0), 0);
    ASSERT_NE(firstCell, nullptr);
    const ModelChangeSpy changes(list()->model());

    store().upsertComment(a, CommentKind::Midterm, "t", "期中", "manual", true);
    // Carries out pending deleteLater() calls now. Without this a rebuilt tree could still hold
    // its old cell, and the check that the cell survived would pass for the wrong reason.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The midterm comment was saved after the 期末 one, so it is the one shown.
    EXPECT_EQ(preview(0), "期中");
    EXPECT_EQ(changes.rowsRepainted(), QList<int>({0}));
    EXPECT_FALSE(firstCell.isNull());

    CommentBankStore::shared().addCategory("新分类");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(firstCell.isNull());
    EXPECT_EQ(preview(0), "期中");
}
