/*
 * Opens a table of prompts through SimpleAlert at three window sizes and measures the live
 * dialogs. programPrompts supplies the texts, openPrompt picks the call for one field or for two,
 * and the test checks the dialog against the visible part of the window and its labels, fields and
 * buttons against the dialog. Positions are mapped to the dialog first, so that widgets nested at
 * different depths can be compared. Each dialog must be shown and laid out before it is measured,
 * and destroyed before the next one opens.
 */
#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

// Every prompt of the program that holds a text field, with its own texts, in
// a window as wide as a phone, the smallest desktop window and a large one:
// its title and message show whole, and so do its fields and both buttons,
// inside the prompt and the prompt inside the window.
namespace {

struct ProgramPrompt {
    QString title;
    QString message;
    // Must hold one or two entries, as their number decides which prompt is opened. A single empty
    // text, as for 重命名课表, still means one field, only without a hint.
    QStringList placeholders;
    // Entries that end early take these last two defaults, so only a prompt with another caption
    // or style names them.
    QString acceptText = QStringLiteral("保存");
    // Reaches the dialog only with two fields; the call for one field does not pass it on.
    SimpleAlert::PromptAcceptStyle style = SimpleAlert::PromptAcceptStyle::Default;
};

// The test sees only what is listed here, so a new prompt or a changed text has to be entered by
// hand to be measured. Parts that vary, such as a pupil's name or the points, are filled with
// sample values, since their length counts towards the fit.
QList<ProgramPrompt> programPrompts()
{
    const QString pointRule = QStringLiteral("正数为加分，负数为扣分。");
    // Shared by 一键均分小组 and 一键均分, each of which appends its own closing sentence.
    const QString split =
        QStringLiteral("填「每组人数」则按人数分组（1～30 人）；不填则按组数均分（2～12 组）。");
    return {
        {QStringLiteral("自定义分"), QString(), {QStringLiteral("原因"), QStringLiteral("分值，如 2 或 -1")}},
        {QStringLiteral("欧阳子轩 · 自定义分"),
         pointRule + QStringLiteral("当前 128 分 · 小狐狸·成长期"),
         {QStringLiteral("原因，例如：小组合作出色"), QStringLiteral("分值，例如：2 或 -1")}},
        {QStringLiteral("一键均分小组"),
         split + QStringLiteral("按学号顺序入组，会覆盖现有小组。"),
         {QStringLiteral("组数，例如 6"), QStringLiteral("每组人数（选填）")},
         QStringLiteral("均分")},
        {QStringLiteral("一键均分"),
         split + QStringLiteral("会覆盖现有小组。"),
         {QStringLiteral("组数"), QStringLiteral("每组人数（选填）")},
         QStringLiteral("均分"),
         SimpleAlert::PromptAcceptStyle::Destructive},
        {QStringLiteral("修改规则"),
         pointRule,
         {QStringLiteral("名称，例如：小组合作"), QStringLiteral("分值，例如：2 或 -1")}},
        {QStringLiteral("添加自定义类型"),
         QStringLiteral("适合叔叔、姑姑、继父等家里自己的叫法。"),
         {QStringLiteral("例如：叔叔 / 姑姑 / 继父")},
         QStringLiteral("添加")},
        {QStringLiteral("添加自定义类型"),
         QStringLiteral("适合周练、摸底、竞赛等学校自己的叫法。"),
         {QStringLiteral("例如：周练 / 摸底考 / 竞赛")},
         QStringLiteral("添加")},
        {QStringLiteral("添加自定义科目"),
         QStringLiteral("适合校本课、选修课或学校自己的叫法。"),
         {QStringLiteral("例如：口语 / 信息技术提高")},
         QStringLiteral("添加")},
        {QStringLiteral("新增分类"),
         QStringLiteral("例如家访、约谈、学习活动等，可自由命名。"),
         {QStringLiteral("例如：课后辅导 / 社团")}},
        {QStringLiteral("添加类型"),
         QStringLiteral("例如：迟到、早退、值日缺席。点名时用颜色区分。"),
         {QStringLiteral("类型名称")},
         QStringLiteral("下一步")},
        {QStringLiteral("编辑分工"),
         QStringLiteral("组长会随轮换在组内轮流担任"),
         {QStringLiteral("例如：扫地、擦窗、摆桌椅")}},
        {QStringLiteral("欧阳子轩 · 纪律"),
         QStringLiteral("写入该学生档案，同一天可记多条"),
         {QStringLiteral("例如：课间追逐打闹")}},
        {QStringLiteral("考勤备注"), QStringLiteral("欧阳子轩 · 病假"), {QStringLiteral("选填，如请假原因")}},
        {QStringLiteral("新建课表"),
         QStringLiteral("自定义课表会带默认节次，课程需另行添加。"),
         {QStringLiteral("课表名称")},
         QStringLiteral("创建")},
        {QStringLiteral("重命名课表"), QString(), {QString()}},
        {QStringLiteral("自定义职务"),
         QStringLiteral("例如：团支书、语文课代表、生活委员"),
         {QStringLiteral("职务名称")}},
        {QStringLiteral("欧阳子轩的备注"),
         QStringLiteral("未交"),
         {QStringLiteral("选填，如页码漏做、请家长督促")}},
        {QStringLiteral("语文作业"),
         QStringLiteral("可改成页码或具体要求"),
         {QStringLiteral("例如：练习册第 8 页")},
         QStringLiteral("开始点名")},
        {QStringLiteral("新增评语"),
         QStringLiteral("写入「学习习惯与课堂表现」分类。可用 {name}、{ta} 作为姓名和人称占位。"),
         {QStringLiteral("例如：{name}上课认真，作业按时完成。")}},
        {QStringLiteral("保存为历史方案"),
         QStringLiteral("给当前座位表起个名字，方便以后恢复。"),
         {QStringLiteral("例如：开学第一周 / 公开课")}},
        {QStringLiteral("添加自定义列"),
         QStringLiteral("会作为表格表头，也会出现在学生档案里。"),
         {QStringLiteral("例如：兴趣小组")},
         QStringLiteral("确定")},
    };
}

// Both calls have to return while the dialog is still open, because the test goes on to measure it
// and closes it itself.
QDialog* openPrompt(QWidget* presenter, const ProgramPrompt& prompt)
{
    if (prompt.placeholders.size() == 1) {
        return SimpleAlert::promptText(presenter, prompt.title, prompt.message, prompt.placeholders.first(),
                                       {}, prompt.acceptText);
    }
    return SimpleAlert::promptTwoTexts(presenter, prompt.title, prompt.message, {prompt.placeholders.at(0)},
                                       {prompt.placeholders.at(1)}, {}, prompt.acceptText, prompt.style);
}

// Whether `label` shows all of its text: wrapped at its width, the text is
// no taller than the label, and the label lies inside the dialog.
bool showsWhole(const QLabel* label, const QDialog* dialog)
{
    // Mapped up to the dialog, since a label's own position is relative only to its direct parent.
    const QRect inDialog(label->mapTo(dialog, QPoint(0, 0)), label->size());
    // The height of 100000 is in effect no limit: the text wraps at the label's inner width, and
    // the result tells how tall it then is. If it needs three lines of 20 pixels, a label with 40
    // pixels inside fails, as 60 > 40.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                                           Qt::TextWordWrap, label->text());
    // The width is compared too because a run of text that cannot be broken sticks out beyond the
    // width given, without making the result any taller.
    return dialog->rect().contains(inDialog) && needed.height() <= label->contentsRect().height() &&
           needed.width() <= label->contentsRect().width();
}

class PromptFitTest : public UiKitTest {};

TEST_F(PromptFitTest, EveryPromptShowsItsWholeTextsFieldsAndButtonsAtEveryWidth)
{
    for (const QSize& size : {QSize(420, 860), QSize(800, 520), QSize(1440, 900)}) {
        window()->setGeometry(QRect(QPoint(0, 0), size));
        showWindow();
        // The window may be larger than the screen, and the prompt must fit the part that can be
        // seen. On a screen with 800 × 600 available, a window of 420 × 860 at the origin leaves
        // 420 × 600.
        const QRect room = window()->geometry() & window()->screen()->availableGeometry();
        for (const ProgramPrompt& program : programPrompts()) {
            SCOPED_TRACE(program.title.toStdString() + " at " + std::to_string(size.width()));
            // Turns null when the dialog is destroyed, which the end of the round waits for.
            QPointer<QDialog> prompt = openPrompt(window(), program);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt));
            // Handles layout events still pending after the dialog is shown; sizes read earlier
            // might not be the final ones.
            QApplication::processEvents();

            // The frame, if the dialog has one, counts as part of it. Both rectangles are in
            // screen coordinates.
            EXPECT_TRUE(room.contains(prompt->frameGeometry()))
                << prompt->frameGeometry().x() << "," << prompt->frameGeometry().y() << " " << prompt->width()
                << "x" << prompt->height();
            for (const QLabel* label : prompt->findChildren<QLabel*>()) {
                // A hidden label takes no room in the layout, so its size says nothing about its
                // text.
                if (label->isVisible()) {
                    EXPECT_TRUE(showsWhole(label, prompt)) << label->text().toStdString();
                }
            }
            const QList<QLineEdit*> fields = prompt->findChildren<QLineEdit*>();
            // Tells whether the prompt came up with the right number of fields; without this the
            // checks below would pass on a prompt with none.
            EXPECT_EQ(fields.size(), program.placeholders.size());
            // Areas already in use, in the dialog's coordinates: first all fields, then each
            // button once it has been checked. A button is added only after its comparison, so the
            // second is held against the fields and the first button, and none against itself.
            QList<QRect> taken;
            for (const QLineEdit* field : fields) {
                taken.append(QRect(field->mapTo(prompt, QPoint(0, 0)), field->size()));
                EXPECT_TRUE(prompt->rect().contains(taken.last())) << field->placeholderText().toStdString();
            }
            const QList<QPushButton*> buttons = prompt->findChildren<QPushButton*>();
            // Ends the test at once if there are more or fewer, as an additional QPushButton
            // inside the prompt would also be found here.
            ASSERT_EQ(buttons.size(), 2);
            for (const QPushButton* button : buttons) {
                const QRect inPrompt(button->mapTo(prompt, QPoint(0, 0)), button->size());
                EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
                // The size hint is the room the button asks for its caption, so a smaller button
                // could cut it off.
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                EXPECT_GE(button->height(), button->sizeHint().height()) << button->text().toStdString();
                EXPECT_TRUE(prompt->rect().contains(inPrompt)) << button->text().toStdString();
                for (const QRect& other : std::as_const(taken)) {
                    EXPECT_FALSE(other.intersects(inPrompt)) << button->text().toStdString();
                }
                taken.append(inPrompt);
            }
            prompt->close();
            // Closing alone is not enough: the dialog also has to delete itself, or this wait
            // fails. That way no prompt of an earlier round is left beside the next.
            ASSERT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
        }
    }
}

} // namespace
