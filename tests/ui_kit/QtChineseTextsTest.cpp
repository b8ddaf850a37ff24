#include "ui_kit/QtChineseTexts.h"

#include "UiKitTest.h"
#include "ui_kit/FileDialogSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <memory>

class QtChineseTextsTest : public UiKitTest {
protected:
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
        UiKitTest::TearDown();
    }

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
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("所有文件 (*)"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    delete dialog;
}
