/*
 * Edits one quick-add shortcut, new or stored, on a working copy in item_. The constructor builds
 * the fields, fills them from the copy and records that state as saved. Saving checks the title,
 * reads the fields back into the copy and writes the whole list to the store; deleting asks first
 * and then removes the entry by its id. The day and reminder fields work with display titles, so
 * values are translated to titles when filling and back when saving.
 */
#include "todos/TodoShortcutEditViewController.h"

#include "storage/CaseTitles.h"
#include "storage/ClockTime.h"
#include "storage/RecordSync.h"
#include "todos/TodoKindChoice.h"
#include "todos/TodoRemind.h"
#include "todos/TodoShortcutCell.h"
#include "todos/TodoShortcutStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TodoShortcut newShortcut()
{
    return {RecordSync::newLocalId(), QString(), QStringLiteral("other"), 0, 18, 0, QStringLiteral("atDue")};
}

QStringList dayTitles()
{
    QStringList titles;
    for (const auto& [title, days] : TodoShortcut::dayChoices()) {
        titles << title;
    }
    return titles;
}

} // namespace

TodoShortcutEditViewController::TodoShortcutEditViewController(const std::optional<TodoShortcut>& item,
                                                               QWidget* parent)
    : RecordEditViewController(item.value_or(newShortcut()), !item.has_value(),
                               {QStringLiteral("todoShortcutEdit"), QStringLiteral("新增快捷"),
                                QStringLiteral("编辑快捷"), QStringLiteral("todoShortcutSaveButton")},
                               parent)
{
    buildUI();
    fill();
    // Has to follow fill, so that the loaded values and not the empty fields count as the saved
    // state.
    inputs_.keepAsSaved();
}

void TodoShortcutEditViewController::buildUI()
{
    titleField_ = new LabeledField(QStringLiteral("按钮名称 *"), QStringLiteral("例如：今晚改作业"));
    titleField_->setObjectName(QStringLiteral("todoShortcutTitleField"));
    kindField_ = new LabeledOptionField(QStringLiteral("分类"), {});
    kindField_->setObjectName(QStringLiteral("todoShortcutKindField"));
    // Takes the stored kind here, which is why fill does not set it; kindField_ must exist by now.
    kindChoice_ = new TodoKindChoice(kindField_, item_.kindRaw, this);
    dayField_ = new LabeledOptionField(QStringLiteral("截止日期"), dayTitles(), QStringLiteral("今天"));
    dayField_->setObjectName(QStringLiteral("todoShortcutDayField"));
    timeField_ = new LabeledTimeField(QStringLiteral("时间"));
    timeField_->setObjectName(QStringLiteral("todoShortcutTimeField"));
    remindField_ = new LabeledOptionField(
        QStringLiteral("提醒"), titlesOf(TodoReminds::all, TodoReminds::title), QStringLiteral("到期时"));
    remindField_->setObjectName(QStringLiteral("todoShortcutRemindField"));
    deleteButton_ = new QPushButton(QStringLiteral("删除这个快捷"), this);
    deleteButton_->setObjectName(QStringLiteral("todoShortcutDeleteButton"));
    deleteButton_->setFlat(true);
    deleteButton_->setCursor(Qt::PointingHandCursor);
    deleteButton_->setFont(FormStyle::font(16, QFont::Medium));
    FormStyle::followTextColor(deleteButton_, AppTheme::Colors::danger());
    deleteButton_->setVisible(!isNew_);
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTap(); });

    auto* card = new SoftCardView;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(16);
    stack->addWidget(new FormSectionHeader(QStringLiteral("待办页快捷按钮"),
                                           QStringLiteral("点一下就会按分类、时间和提醒预填一条待办，仍可再改。")));
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget* field : {static_cast<QWidget*>(titleField_), static_cast<QWidget*>(kindField_),
                           static_cast<QWidget*>(dayField_), static_cast<QWidget*>(timeField_),
                           static_cast<QWidget*>(remindField_)}) {
        stack->addWidget(field);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 0);
    layout->setSpacing(24);
    layout->addWidget(card);
    layout->addWidget(deleteButton_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void TodoShortcutEditViewController::fill()
{
    titleField_->textField()->setText(item_.title);
    dayField_->applySelection(TodoShortcut::dayTitle(item_.days));
    timeField_->setTimeString(QString::asprintf("%02d:%02d", item_.hour, item_.minute));
    remindField_->applySelection(TodoShortcutCell::remindText(item_.remindRaw));
}

bool TodoShortcutEditViewController::saveBeforeLeaving()
{
    const QString title = titleField_->text();
    // Checked before item_ changes, so a refused save leaves the working copy as it was.
    if (title.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请填写名称"), QStringLiteral("快捷按钮上会显示这个名字。"));
        return false;
    }
    item_.title = title;
    item_.kindRaw = kindChoice_->chosenKind();
    // The title is mapped back to its day count, not to its place in the list: "一周后" gives 7
    // although its index is 6. A title outside the choices leaves 0, which is today.
    item_.days = 0;
    for (const auto& [dayTitle, days] : TodoShortcut::dayChoices()) {
        if (dayTitle == dayField_->selectedValue()) {
            item_.days = days;
        }
    }
    // Text that does not parse keeps the previous hour and minute.
    if (const std::optional<QTime> time = ClockTime::parse(timeField_->timeString())) {
        item_.hour = time->hour();
        item_.minute = time->minute();
    }
    // A title that matches no case falls back to AtDue, the same reminder a new shortcut starts
    // with.
    item_.remindRaw = TodoReminds::rawValue(
        TodoReminds::fromTitle(remindField_->selectedValue()).value_or(TodoRemind::AtDue));
    // The list is read again here, so changes stored since this screen opened are kept. An entry
    // with the same id is replaced in place and keeps its position; otherwise the shortcut goes
    // last.
    QList<TodoShortcut> shortcuts = TodoShortcutStore::all();
    auto existing = std::find_if(shortcuts.begin(), shortcuts.end(),
                                 [&](const TodoShortcut& shortcut) { return shortcut.id == item_.id; });
    if (existing != shortcuts.end()) {
        *existing = item_;
    } else {
        shortcuts.append(item_);
    }
    TodoShortcutStore::save(shortcuts);
    inputs_.keepAsSaved();
    return true;
}

void TodoShortcutEditViewController::deleteTap()
{
    // The confirmation may be answered after this screen is gone; the guarded pointer is then null
    // and nothing is removed.
    QPointer<TodoShortcutEditViewController> self(this);
    SimpleAlert::confirmDestructive(this, QStringLiteral("删除这个快捷？"), item_.title, [self] {
        if (!self) {
            return;
        }
        QList<TodoShortcut> shortcuts = TodoShortcutStore::all();
        shortcuts.removeIf([&](const TodoShortcut& shortcut) { return shortcut.id == self->item_.id; });
        TodoShortcutStore::save(shortcuts);
        // Leaving comes last, since the removal above still reads this screen's item_.
        self->popSelf();
    });
}

