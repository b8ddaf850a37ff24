/*
 * Installs QtChineseTexts under an English default locale and reads back texts that come from Qt
 * itself: a text field's menu, standard buttons and the file dialog. The second test opens the
 * dialog on a real folder and also measures its columns. In both, the locale is set first, then
 * the texts are installed, and only then are the widgets made, so that they are built with the
 * translations in place. Translators and the default locale hold for the whole process, so
 * TearDown takes both back.
 */
#include "ui_kit/QtChineseTexts.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/FileDialogSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <memory>

class QtChineseTextsTest : public UiKitTest {
protected:
    void TearDown() override
    {
        // findChildren returns a list of its own, so deleting the translators does not disturb the
        // loop. Only direct children of the application are taken; a translator owned by some
        // other object stays.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // Both tests change the default locale, and it would otherwise stay changed for whatever
        // runs next in this process.
        QLocale::setDefault(QLocale::c());
        UiKitTest::TearDown();
    }

    // Keeps only the words of a menu entry: the part after a tab is the shortcut, and & marks the
    // access key. "复制(&C)\tCtrl+C" becomes "复制(C)", so a caller should compare the start of the
    // text, not the whole.
    static QStringList shownTexts(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (QAction* action : actions) {
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
        }
        return texts;
    }
};

TEST_F(QtChineseTextsTest, QtsOwnTextsAreChineseWhateverTheLocale)
{
    // Given a desktop in English
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // When the program starts
    ASSERT_TRUE(QtChineseTexts::install(*qApp));

    // Then a text field's own menu offers 复制 and 粘贴
    QLineEdit field(QStringLiteral("王小明"));
    field.selectAll();
    // The caller owns this menu. It is declared after the field and so destroyed before it; the
    // other way round, the field would already have deleted it as its child.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList texts = shownTexts(menu->actions());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith("复制");
    })) << texts.join(' ').toStdString();
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("粘贴"); }));

    // And the standard buttons and the file dialog's kinds read in Chinese
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QFileDialog* dialog = FileDialogSetup::make(window(), QStringLiteral("filePicker"),
                                                QStringLiteral("选择文件"), QStringLiteral("打开"));
    auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // The name is the one Qt gives this box in its own widget dialog; a native dialog of the
    // desktop would have no such child.
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("所有文件 (*)"));
    // The default was English at the start of the test, so the installation must have changed the
    // locale as well as the texts.
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    delete dialog;
}

TEST_F(QtChineseTextsTest, TheFileDialogListsSizesAndDatesInChineseInColumnsWideEnough)
{
    // Given a desktop in English and a folder with a 16-byte file and a folder
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(QtChineseTexts::install(*qApp));
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("照片")));
    QFile file(folder.filePath(QStringLiteral("名单.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sixteen characters of one byte each, which the size column must show as 16 字节.
    file.write("0123456789abcdef");
    file.close();
    const QDateTime modified(QDate(2024, 12, 17), QTime(14, 5));
    // Opened again only to set the time: setFileTime needs an open file, and content written
    // afterwards would move the modification time on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // When the file dialog opens on it, over a window as wide as the test screen
    window()->setGeometry(0, 0, 800, 600);
    showWindow();
    QFileDialog* dialog = FileDialogSetup::make(window(), QStringLiteral("filePicker"),
                                                QStringLiteral("选择文件"), QStringLiteral("选择"));
    dialog->setDirectory(folder.path());
    dialog->setViewMode(QFileDialog::Detail);
    dialog->open();
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QModelIndex name;
    QModelIndex subfolder;
    // Qt's file system model reads the folder in the background, so the rows turn up some time
    // after the dialog opens. Each try starts again from the current root, and the test goes on
    // only when both entries have been found.
    ASSERT_TRUE(UiTest::waitUntil([&] {
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (index.data().toString() == QStringLiteral("名单.txt")) {
                name = index;
            } else if (index.data().toString() == QStringLiteral("照片")) {
                subfolder = index;
            }
        }
        return name.isValid() && subfolder.isValid();
    }));

    // Then its size and date read in Chinese, each in a column that shows it whole
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // The model's columns are name, size, type and date, numbered from 0.
    const QString size = name.siblingAtColumn(1).data().toString();
    const QString date = name.siblingAtColumn(3).data().toString();
    EXPECT_EQ(size, QStringLiteral("16 字节"));
    // Formed with the same Chinese locale instead of being written out, because the short format
    // comes from Qt's locale data.
    EXPECT_EQ(date, chinese.toString(modified, QLocale::ShortFormat));
    for (int column = 1; column <= 3; ++column) {
        const QString shown = name.siblingAtColumn(column).data().toString();
        // The 12 pixels leave room for the cell's margins: a text 60 pixels wide needs a column of
        // at least 72.
        EXPECT_GE(view->header()->sectionSize(column), view->fontMetrics().horizontalAdvance(shown) + 12)
            << shown.toStdString();
        // And the column stands inside the list, not behind its scroll bar
        EXPECT_LE(view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column),
                  view->viewport()->width())
            << shown.toStdString();
    }
    // Checked on the folder, since its type is a fixed word of Qt's own, while a file's type
    // depends on its kind.
    EXPECT_EQ(subfolder.siblingAtColumn(2).data().toString(), QStringLiteral("文件夹"));
    dialog->close();
}
