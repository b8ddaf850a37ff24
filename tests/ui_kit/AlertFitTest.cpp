#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

// The program's alerts with more than two buttons or a title (of a button or
// of the alert) longer than four characters, in windows as wide as a phone,
// the smallest desktop window and a large one: every button shows its whole
// title.
namespace {

struct ProgramAlert {
    QString title;
    QString message;
    QStringList buttons;
};

QList<ProgramAlert> programAlerts()
{
    return {
        {QStringLiteral("导入备份？"),
         QStringLiteral("来自 Kivora · 2024-03-01 08:00\n2 个班级 · 86 名学生 · 120 张照片\n\n"
                        "换机请用「用备份恢复本机」。同一部手机再导入一次，看起来会和原来一样。"),
         {QStringLiteral("取消"), QStringLiteral("用备份恢复本机"), QStringLiteral("合并进现有数据")}},
        {QStringLiteral("确定覆盖？"),
         QStringLiteral("本机现有班级、学生、成绩、照片都会被删除，只保留这份备份里的内容。此操作无法撤销。"),
         {QStringLiteral("取消"), QStringLiteral("清空并导入")}},
        {QStringLiteral("尚未保存"),
         QStringLiteral("当前编辑尚未保存，离开会丢失这次填写的内容。"),
         {QStringLiteral("取消"), QStringLiteral("不保存"), QStringLiteral("保存")}},
        {QStringLiteral("顺延后续节次？"),
         QStringLiteral("开始时间推迟了 10 分钟。是否将后面的 6 个节次也整体推迟 10 分钟？"),
         {QStringLiteral("全部顺延"), QStringLiteral("只改这一节"), QStringLiteral("取消")}},
        {QStringLiteral("题干里已有文字"),
         QStringLiteral("要用新认出的字替换，还是接在后面？"),
         {QStringLiteral("替换"), QStringLiteral("追加"), QStringLiteral("取消")}},
        {QStringLiteral("13800138000"),
         QString(),
         {QStringLiteral("复制号码"), QStringLiteral("拨打"), QStringLiteral("取消")}},
        // Titles longer than four characters
        {QStringLiteral("导入名册 Excel"),
         QStringLiteral("将按表格中的「小组」重建全部值日小组，并覆盖现有分组。请先在学生管理中建好学生，学号"
                        "或姓名需能对应上。"),
         {QStringLiteral("取消"), QStringLiteral("选择文件")}},
        {QStringLiteral("设置教室布局"),
         QStringLiteral("请先到「布局设置」选择教室有几排几列。默认 8×8，最多 20×20。"),
         {QStringLiteral("稍后再说"), QStringLiteral("去设置")}},
        {QStringLiteral("恢复默认类型？"),
         QStringLiteral("会重新加入迟到、早退、病假、事假、旷课。已有自定义类型会保留。"),
         {QStringLiteral("取消"), QStringLiteral("恢复")}},
        {QStringLiteral("减少上课天数"),
         QStringLiteral("改为周一至周五会删除周六、周日已排的 6 节课，且不可恢复。"),
         {QStringLiteral("取消"), QStringLiteral("删除")}},
    };
}

// The alert as the program builds it: the first "取消" cancels, a title that
// replaces or clears is destructive, the last of the others is preferred.
QDialog* openAlert(QWidget* presenter, const ProgramAlert& alert)
{
    using Action = SimpleAlert::AlertAction;
    QList<Action> actions;
    for (const QString& button : alert.buttons) {
        Action action{button, Action::Style::Default, {}};
        if (button == QStringLiteral("取消") || button == QStringLiteral("稍后再说")) {
            action.style = Action::Style::Cancel;
        } else if (button.contains(QStringLiteral("恢复本机")) || button.contains(QStringLiteral("清空")) ||
                   button == QStringLiteral("不保存") || button == QStringLiteral("替换") ||
                   button == QStringLiteral("删除")) {
            action.style = Action::Style::Destructive;
        }
        actions.append(action);
    }
    return SimpleAlert::presentChoices(presenter, alert.title, alert.message, actions);
}

class AlertFitTest : public UiKitTest {};

TEST_F(AlertFitTest, EveryButtonShowsItsWholeTitleInsideTheWindowAtEveryWidth)
{
    for (const QSize& size : {QSize(420, 860), QSize(800, 520), QSize(1440, 900)}) {
        window()->setGeometry(QRect(QPoint(0, 0), size));
        showWindow();
        // A window wider than the screen is held to the screen by the desktop.
        const QRect room = window()->geometry() & window()->screen()->availableGeometry();
        for (const ProgramAlert& alert : programAlerts()) {
            SCOPED_TRACE(alert.title.toStdString() + " at " + std::to_string(size.width()));
            QPointer<QDialog> dialog = openAlert(window(), alert);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            QApplication::processEvents();

            EXPECT_TRUE(room.contains(dialog->frameGeometry()))
                << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " " << dialog->width()
                << "x" << dialog->height();
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            ASSERT_EQ(buttons.size(), alert.buttons.size());
            QList<QRect> taken;
            for (QPushButton* button : buttons) {
                const QRect inAlert(button->mapTo(dialog, QPoint(0, 0)), button->size());
                EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                EXPECT_TRUE(dialog->rect().contains(inAlert)) << button->text().toStdString();
                for (const QRect& other : std::as_const(taken)) {
                    EXPECT_FALSE(other.intersects(inAlert)) << button->text().toStdString();
                }
                taken.append(inAlert);
            }
            // Buttons one under the other span the alert, as a row of them does
            const bool stacked = buttons.size() > 1 && buttons[0]->x() == buttons[1]->x();
            if (stacked) {
                for (QPushButton* button : buttons) {
                    EXPECT_GE(button->width(), dialog->width() - 2 * 24 - 2) << button->text().toStdString();
                }
            }
            dialog->close();
            ASSERT_TRUE(UiTest::waitUntil([&] { return dialog.isNull(); }));
        }
    }
}

} // namespace
