#include "EditorCatalog.h"
#include "TabStops.h"
#include "grades/GradeAllSubjectsViewController.h"
#include "ui_kit/ShareSheet.h"
#include "worklog/SignatureCanvasView.h"
#include "worklog/SignaturePadViewController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogExportOptionsViewController.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

// The keys that finish a form, on every editor of the feature pane: Enter
// (Ctrl+Enter in a multi-line field) presses its main button and Ctrl+S runs
// its save, whatever the button is titled.
class MainActionKeysTest : public LeaveGuardFixture {
protected:
    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        EditorCatalog::addStudent("韩梅梅", "1");
    }

    // Opens the editor and types into it; the focus stays in the last field.
    QWidget* openAndType(const EditorCase& editor)
    {
        editor.seed();
        editor.open(*this);
        ViewController* screen = top();
        for (const auto& [field, text] : editor.typed) {
            EXPECT_TRUE(ScreenTest::typeInto(screen, field, text)) << field.toStdString();
        }
        return ScreenTest::textInput(screen, editor.typed.last().first);
    }

    // The alerts that came after the save ("已保存"), closed; "无法保存"
    // fails. The keys then go to the main window again.
    void closeConfirmation()
    {
        QApplication::processEvents();
        if (QMessageBox* box = UiTest::visibleMessageBox()) {
            EXPECT_NE(box->text(), QStringLiteral("无法保存")) << box->informativeText().toStdString();
            UiTest::clickMessageBoxButton(box, QStringLiteral("知道了"));
            QApplication::processEvents();
        }
        root->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
};

TEST_F(MainActionKeysTest, EnterPressesEachEditorsMainButton)
{
    for (const EditorCase& editor : EditorCatalog::cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        if (editor.entersToSave() == 0) {
            continue;
        }
        QWidget* field = openAndType(editor);
        ASSERT_NE(field, nullptr);
        // A multi-line field keeps Enter for a line break
        const bool multiLine = qobject_cast<QPlainTextEdit*>(field) != nullptr;
        for (int press = 0, presses = editor.entersToSave(); press < presses && !editor.stored(); ++press) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && top()->isAncestorOf(focused)) << "the keys stay on the screen";
            QTest::keyClick(focused, Qt::Key_Return, multiLine ? Qt::ControlModifier : Qt::NoModifier);
        }
        closeConfirmation();
        EXPECT_TRUE(editor.stored());
        EditorCatalog::selectFeature("首页");
        closeConfirmation();
    }
}

TEST_F(MainActionKeysTest, CtrlSRunsEachEditorsSaveFromWhereverTheFocusIs)
{
    for (const EditorCase& editor : EditorCatalog::cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        QWidget* field = openAndType(editor);
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        closeConfirmation();
        EXPECT_TRUE(editor.stored());
        EditorCatalog::selectFeature("首页");
        closeConfirmation();
    }
}

// Screens and sheets whose main button has another title than "保存": the
// keys press it all the same.
TEST_F(MainActionKeysTest, MainButtonsTitledOtherwiseAnswerTheKeysToo)
{
    // "下载 Excel 模板" of the all-subjects template screen offers the file
    nav()->push(new GradeAllSubjectsViewController(GradeAllSubjectsViewController::Mode::Template));
    top()->setFocus();
    QTest::keyClick(top(), Qt::Key_Return);
    EXPECT_TRUE(UiTest::waitUntil([] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("shareSheet") && window->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    ShareSheet::closeAll();
    closeConfirmation();

    // "选择 Excel 文件" of the all-subjects import screen goes on to the file
    auto* import = new GradeAllSubjectsViewController(GradeAllSubjectsViewController::Mode::ImportGrades);
    nav()->push(import);
    ASSERT_TRUE(ScreenTest::typeInto(import, QStringLiteral("allSubjectsTitleText"), QStringLiteral("期中联考")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QFileDialog* picker = ScreenTest::waitForFilePicker();
    ASSERT_NE(picker, nullptr);
    picker->reject();
    closeConfirmation();

    // "导出" of the export options goes on with the chosen options
    bool exporting = false;
    auto* options = new WorkLogExportOptionsViewController({WorkLogRecord::blank(firstClass, QStringLiteral("homeVisit"))});
    options->onConfirm = [&exporting](const WorkLogExportOptions&) { exporting = true; };
    nav()->push(options);
    options->setFocus();
    QTest::keyClick(options, Qt::Key_Return);
    EXPECT_TRUE(exporting);

    // "完成" of the signature pad hands the signature to the work-log editor
    auto* editor = new WorkLogEditViewController(WorkLogRecord::blank(firstClass, QStringLiteral("homeVisit")));
    nav()->push(editor);
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::ControlModifier, Qt::Key_S)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        editor->clearSignatureTap(QString());
        editor->signTap(QString());
        QPointer<SignaturePadViewController> pad;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* found = window->findChild<SignaturePadViewController*>(); found && window->isVisible()) {
                    pad = found;
                }
            }
            return !pad.isNull();
        }));
        pad->canvas()->beginStroke(QPointF(10, 10));
        pad->canvas()->extendStroke(QPointF(80, 30));
        pad->canvas()->finishStroke();
        // The sheet has the keys, as it has when it opens on a desktop.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pad->window()));
        QTest::qWait(20);
        pad->window()->activateWindow();
        ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == pad->window(); }));
        pad->canvas()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), pad->canvas());
        QTest::keyClick(pad->canvas(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(editor->draftSignaturePath().has_value());
        EXPECT_TRUE(UiTest::waitUntil([&] { return pad.isNull(); })) << "the sheet closed";
    }
}

} // namespace

// Tab through every editor in the smallest window: each field the keys reach
// shows whole in its page where the page can hold it, a text area too, not
// only its cursor line.
TEST_F(MainActionKeysTest, EveryFieldTabReachesShowsWholeInTheSmallestWindow)
{
    root->resize(800, 520);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    for (const EditorCase& editor : EditorCatalog::cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        editor.seed();
        editor.open(*this);
        ViewController* screen = top();
        QWidget* field = ScreenTest::textInput(screen, editor.typed.first().first);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        QList<const QWidget*> reached{field};
        QStringList cut;
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !screen->isAncestorOf(focused) || reached.contains(focused)) {
                break;
            }
            reached.append(focused);
            const QScrollArea* page = nullptr;
            for (QWidget* around = focused->parentWidget(); around && !page;
                 around = around->parentWidget()) {
                page = qobject_cast<const QScrollArea*>(around);
            }
            const QRect shown =
                page ? QRect(focused->mapTo(page->viewport(), QPoint()), focused->size()) : QRect();
            if (page && shown.height() <= page->viewport()->height() &&
                !page->viewport()->rect().contains(shown)) {
                cut.append(TabStops::nameOf(focused));
            }
        }
        EXPECT_EQ(cut, QStringList());
        EditorCatalog::selectFeature("首页");
    }
}
