/*
 * Covers signing from both ends: the rows in the editor, one for the whole record and one for each
 * linked student, and the pad that turns strokes into an image. sign() joins the two by pressing a
 * row's button, drawing on the pad and finishing it; openPad() shows a pad alone and collects its
 * images in delivered. The editor makes its rows anew when the linked students change, so a row
 * has to be looked up again after that.
 */
#include "WorkLogScreenTestSupport.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "worklog/SignatureCanvasView.h"
#include "worklog/SignaturePadViewController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogSignatureRow.h"

class WorkLogSignatureTest : public WorkLogScreenTest {
protected:
    // Each row's title and status, in order.
    static QStringList rows(WorkLogEditViewController* editor)
    {
        // Rows replaced by a change of students can still be children for a while. Events are run
        // first, and rows that are hidden or have no name are left out, so that only the current
        // ones are read.
        QApplication::processEvents();
        QStringList shown;
        for (auto* row : child<QWidget>(editor, "workLogSignatures")->findChildren<WorkLogSignatureRow*>()) {
            if (!row->isHidden() && !row->objectName().isEmpty()) {
                shown << row->findChild<QLabel*>("signatureTitle")->text() + " " + row->statusLabel()->text();
            }
        }
        return shown;
    }

    // The id is that of a student, or shared for the row that signs the whole record.
    static WorkLogSignatureRow* row(WorkLogEditViewController* editor, const QString& id)
    {
        return child<WorkLogSignatureRow>(editor, "signatureRow_" + id);
    }

    // Opens the pad from the row, writes a stroke and finishes it.
    static void sign(WorkLogSignatureRow* row)
    {
        QTest::mouseClick(row->signButton(), Qt::LeftButton);
        QApplication::processEvents();
        auto* pad = sheetScreen<SignaturePadViewController>();
        ASSERT_NE(pad, nullptr);
        stroke(pad->canvas(), {{20, 20}, {60, 40}, {120, 30}});
        pad->doneTap();
        QApplication::processEvents();
    }

    static void stroke(SignatureCanvasView* canvas, const QList<QPoint>& points)
    {
        QTest::mousePress(canvas, Qt::LeftButton, {}, points.first());
        for (const QPoint& point : points.mid(1)) {
            // Made by hand so that the move reports the left button as held. No button causes a
            // move, so the first button argument is empty and the held one goes into the second.
            QMouseEvent move(QEvent::MouseMove, point, canvas->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, points.last());
    }

    SignaturePadViewController* openPad()
    {
        auto* pad = new SignaturePadViewController;
        pad->onComplete = [this](const QImage& image) { delivered << image; };
        DesktopSheetPresenter::presentScreen(nav.get(), pad, QSize(640, 520));
        QApplication::processEvents();
        return pad;
    }

    // True as soon as one pixel is darker than half lightness. The loops include bottom() and
    // right(), which in a QRect are the last row and column inside it. The area must lie within
    // the image.
    static bool inked(const QImage& image, const QRect& area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    return true;
                }
            }
        }
        return false;
    }

    // Images from the pads of openPad(), in the order they were finished. A cancelled pad adds
    // none.
    QList<QImage> delivered;
};

TEST_F(WorkLogSignatureTest, RowsFollowTheLinkedStudents)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    WorkLogEditViewController* editor = push(new WorkLogEditViewController(draft("家访")));
    EXPECT_EQ(rows(editor), QStringList({"整条签字 未签"}));

    auto* students = child<LabeledMultiStudentField>(editor, "workLogStudentField");
    // The rows keep the order of the selection, 李四 before 张三, although the students were added the
    // other way round.
    students->setSelectedIds({li, zhang});
    EXPECT_EQ(rows(editor), QStringList({"整条签字 未签", "李四 未签", "张三 未签"}));

    sign(row(editor, zhang));
    WorkLogSignatureRow* signed_ = row(editor, zhang);
    EXPECT_EQ(signed_->statusLabel()->text(), "已签");
    EXPECT_EQ(signed_->signButton()->text(), "重签");
    EXPECT_FALSE(signed_->clearButton()->isHidden());
    // The image is written as soon as the pad is done, before the record itself has been saved.
    EXPECT_EQ(filesInClassFolder().size(), 1);

    // Unlinking a student gives up the signature as well: linked again, 张三 starts as unsigned.
    students->setSelectedIds({li});
    EXPECT_EQ(rows(editor), QStringList({"整条签字 未签", "李四 未签"}));
    students->setSelectedIds({li, zhang});
    EXPECT_EQ(rows(editor), QStringList({"整条签字 未签", "李四 未签", "张三 未签"}));

    sign(row(editor, "shared"));
    QTest::mouseClick(row(editor, "shared")->clearButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rows(editor).first(), "整条签字 未签");
    EXPECT_TRUE(row(editor, "shared")->clearButton()->isHidden());

    // An image without pixels cannot be stored. The editor reports it and the row stays as it was;
    // only the title, the part before the slash, is compared.
    editor->saveSignature(QImage(), QString());
    EXPECT_EQ(answerAlert().section(" / ", 0, 0), "无法保存签字");
    EXPECT_EQ(rows(editor).first(), "整条签字 未签");
}

// Given two 刘洋 linked to a record, each one's row and the pad she signs on
// say which 刘洋 it is.
TEST_F(WorkLogSignatureTest, TwoStudentsOfOneNameSignOnRowsAndPadsThatNameThem)
{
    const QString liuA = addStudent("刘洋", "2024004");
    const QString liuB = addStudent("刘洋", "2024017");
    const QString wang = addStudent("王芳", "2024002");
    WorkLogEditViewController* editor = push(new WorkLogEditViewController(draft("家访")));
    child<LabeledMultiStudentField>(editor, "workLogStudentField")->setSelectedIds({liuA, liuB, wang});
    EXPECT_EQ(rows(editor),
              QStringList({"整条签字 未签", "刘洋（2024004） 未签", "刘洋（2024017） 未签", "王芳 未签"}));

    // Pairs a row's id with the title its pad must show. The shared row belongs to no student, so
    // its title has no name.
    const struct {
        QString row, padTitle;
    } cases[] = {{"shared", "手写签字"}, {liuB, "手写签字 · 刘洋（2024017）"}, {wang, "手写签字 · 王芳"}};
    for (const auto& c : cases) {
        QTest::mouseClick(row(editor, c.row)->signButton(), Qt::LeftButton);
        QApplication::processEvents();
        auto* pad = sheetScreen<SignaturePadViewController>();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->title(), c.padTitle);
        // Closed before the next round, because sheetScreen() returns the first open pad it comes
        // across.
        pad->cancelTap();
        QApplication::processEvents();
    }
}

// The rows come anew with each change of the linked students; Tab still goes
// through them where they stand, between the minutes and the buttons below.
TEST_F(WorkLogSignatureTest, TabGoesThroughTheSignatureRowsInTheirPlace)
{
    const QString zhang = addStudent("张三", "1");
    WorkLogEditViewController* editor = push(new WorkLogEditViewController(draft("家访")));
    child<LabeledMultiStudentField>(editor, "workLogStudentField")->setSelectedIds({zhang});
    // Signing shows the clear button, so this row has two stops for Tab while the unsigned
    // student's row has one.
    sign(row(editor, "shared"));
    // Qt gives keyboard focus only within an active window; without one, focusWidget() would be
    // null and there would be nothing to send the keys to.
    nav->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav->window()));

    child<QWidget>(editor, "workLogDurationField")->findChild<QLineEdit*>()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops;
    // Five presses: two in the shared row, one in the student's row, then the save and export
    // buttons.
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    const QList<QWidget*> expected{row(editor, "shared")->signButton(), row(editor, "shared")->clearButton(),
                                   row(editor, zhang)->signButton(),
                                   child<QWidget>(editor, "workLogSaveButton"),
                                   child<QWidget>(editor, "workLogExportRecordButton")};
    EXPECT_EQ(stops, expected);
}

TEST_F(WorkLogSignatureTest, ThePadRefusesABlankCanvasAndHandsBackWhiteAroundTheInk)
{
    SignaturePadViewController* pad = openPad();
    pad->doneTap();
    EXPECT_EQ(answerAlert(), "请先签名 / 空白画布无法保存。");
    stroke(pad->canvas(), {{20, 20}, {80, 60}});
    // Clearing has to forget the strokes and not just wipe the picture, or the second attempt
    // would deliver a white image.
    pad->clearTap();
    pad->doneTap();
    EXPECT_EQ(answerAlert(), "请先签名 / 空白画布无法保存。");
    EXPECT_TRUE(delivered.isEmpty());
    // A refusal leaves the pad open, so the user can go on and sign.
    EXPECT_NE(sheetScreen<SignaturePadViewController>(), nullptr);

    stroke(pad->canvas(), {{20, 20}, {60, 40}, {100, 20}, {140, 40}});
    // Taken before the pad is finished, since the canvas may not outlast it.
    const QSize canvasSize = pad->canvas()->size();
    pad->doneTap();
    ASSERT_EQ(delivered.size(), 1);
    const QImage image = delivered[0];
    EXPECT_FALSE(image.hasAlphaChannel());
    // The canvas is measured in logical pixels and the image in device pixels: with a ratio of 2,
    // a canvas of 300 x 200 gives 600 x 400.
    EXPECT_EQ(image.size(), canvasSize * image.devicePixelRatio());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
    // With a ratio of 1 this covers x from 40 to 79 and y from 25 to 44, which takes in the
    // stroke's point at 60, 40.
    EXPECT_TRUE(inked(image, QRect(40, 25, 40, 20)));
    EXPECT_TRUE(UiTest::waitUntil([] { return sheetScreen<SignaturePadViewController>() == nullptr; }));

    openPad()->cancelTap();
    // The second pad is cancelled, so the count stays at the one image already delivered.
    EXPECT_EQ(delivered.size(), 1);
}

TEST_F(WorkLogSignatureTest, ATapLeavesADotOfTheLineWidth)
{
    SignaturePadViewController* pad = openPad();
    // A press and release without a move must count as a stroke, or a dot in a name would be lost.
    QTest::mouseClick(pad->canvas(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(pad->canvas()->strokeCount(), 1);
    pad->doneTap();
    ASSERT_EQ(delivered.size(), 1);
    const qreal ratio = delivered[0].devicePixelRatio();
    // The two areas bound the dot from inside and outside: ink within one pixel of the centre,
    // none from four pixels to the right and below. Both grow with the device pixel ratio, as the
    // image does.
    EXPECT_TRUE(inked(delivered[0], QRect(QPoint(49, 49) * ratio, QPoint(51, 51) * ratio)));
    EXPECT_FALSE(inked(delivered[0], QRect(QPoint(54, 54) * ratio, QPoint(60, 60) * ratio)));
}
