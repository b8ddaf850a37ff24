#include "EditorCatalog.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/FocusRing.h"

#include <QScrollArea>

namespace {

// What closes the picker or menu the teacher clicked open, without a choice.
enum class Close { Escape, Cancel };

struct ClickedCase {
    const char* editor;
    // The picker field, or the button, she clicks.
    QString control;
    Close close;
};

const EditorCase& editorNamed(const QString& name)
{
    static const QList<EditorCase> all = EditorCatalog::cases();
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&name](const EditorCase& editor) { return editor.name == name; });
    EXPECT_NE(found, all.cend()) << name.toStdString();
    return *found;
}

// The popover, menu or prompt that is open over the main window.
QWidget* shownOverlay()
{
    QWidget* overlay = nullptr;
    UiTest::waitUntil([&overlay] {
        overlay = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                    : QApplication::activeModalWidget();
        return overlay != nullptr;
    });
    return overlay;
}

void closeWithoutChoice(Close close)
{
    QWidget* overlay = shownOverlay();
    ASSERT_NE(overlay, nullptr);
    if (close == Close::Escape) {
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys && overlay->isAncestorOf(keys) ? keys : overlay, Qt::Key_Escape);
    } else {
        QAbstractButton* cancel = nullptr;
        for (auto* button : overlay->findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("取消")) {
                cancel = button;
            }
        }
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    UiTest::waitUntil(
        [] { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); });
    QApplication::processEvents();
}

} // namespace

// On the feature pane, which takes the keys from a click on an empty part of
// it, a control that the teacher clicks to open a picker, a menu or a prompt
// has the keys, and they come back to it with its ring when that closes.
class ClickedKeysTest : public LeaveGuardFixture {
protected:
    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        FocusRing::install();
        // The comment editor needs a student, the countdown's field one to link.
        EditorCatalog::addStudent("韩梅梅", "1");
    }

    // Opens the editor and clicks `control` in it, as the teacher does.
    QWidget* clickIn(const ClickedCase& clicked)
    {
        editorNamed(clicked.editor).open(*this);
        QWidget* named = top()->findChild<QWidget*>(clicked.control);
        EXPECT_NE(named, nullptr) << clicked.control.toStdString();
        if (!named) {
            return nullptr;
        }
        auto* box = named->findChild<DesktopValueBox*>();
        QWidget* control = box ? box : named;
        // She scrolls down to what she clicks.
        for (QWidget* around = control->parentWidget(); around; around = around->parentWidget()) {
            if (auto* page = qobject_cast<QScrollArea*>(around)) {
                page->ensureWidgetVisible(control);
            }
        }
        QTest::mouseClick(control, Qt::LeftButton);
        QApplication::processEvents();
        return control;
    }

    // The keys of the main window, once the window manager made it active again.
    QWidget* keysAfterwards()
    {
        root->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        return QApplication::focusWidget();
    }

    static QWidget* ringed()
    {
        const FocusRing* ring = FocusRing::current();
        return ring ? ring->widget() : nullptr;
    }
};

TEST_F(ClickedKeysTest, APickerOpenedByAClickGivesTheKeysBackToItsFieldWithItsRing)
{
    const QList<ClickedCase> pickers{
        {"student form", QStringLiteral("studentBirthdayField"), Close::Escape},
        {"comment", QStringLiteral("commentKindField"), Close::Escape},
        {"to-do", QStringLiteral("todoTimeField"), Close::Escape},
        {"work log", QStringLiteral("workLogDateField"), Close::Escape},
        {"countdown", QStringLiteral("countdownStudentField"), Close::Cancel},
    };
    for (const ClickedCase& picker : pickers) {
        SCOPED_TRACE(picker.editor);
        QWidget* box = clickIn(picker);
        ASSERT_NE(box, nullptr);
        closeWithoutChoice(picker.close);

        EXPECT_EQ(keysAfterwards(), box);
        EXPECT_EQ(ringed(), box);
    }
}

// A button that opens a menu, a list of actions or a prompt keeps the keys
// when that closes without a choice, and shows it: the next Enter opening it
// again is no surprise.
TEST_F(ClickedKeysTest, AButtonWhoseMenuOrPromptClosesWithoutAChoiceShowsItKeepsTheKeys)
{
    const QList<ClickedCase> buttons{
        {"comment", QStringLiteral("commentInsertButton"), Close::Escape},
        {"work log", QStringLiteral("workLogPhotoButton"), Close::Escape},
        {"lesson", QStringLiteral("subjectAddButton"), Close::Cancel},
    };
    for (const ClickedCase& clicked : buttons) {
        SCOPED_TRACE(clicked.editor);
        QWidget* button = clickIn(clicked);
        ASSERT_NE(button, nullptr);
        closeWithoutChoice(clicked.close);

        EXPECT_EQ(keysAfterwards(), button);
        EXPECT_EQ(ringed(), button);
    }
}
