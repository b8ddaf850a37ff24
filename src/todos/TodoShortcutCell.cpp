/*
 * Shows one quick-add shortcut as a settings row. The constructor builds the fixed parts once;
 * bind then fills the title, the meta line and the badge, and can be called again with another
 * shortcut. Deleting is left to the owner through onDelete. The text helpers are static, so the
 * edit screen can use the same reminder wording without a cell.
 */
#include "todos/TodoShortcutCell.h"

#include "todos/TodoKind.h"
#include "todos/TodoRemind.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SingleClickRemoval.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TodoShortcutCell::TodoShortcutCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("todoShortcutCell"));
    AppTheme::followBackground(this, AppTheme::Colors::card());
    deleteButton_ = new QPushButton(this);
    deleteButton_->setObjectName(QStringLiteral("todoShortcutDeleteButton"));
    deleteButton_->setFlat(true);
    deleteButton_->setCursor(Qt::PointingHandCursor);
    deleteButton_->setToolTip(QStringLiteral("删除"));
    deleteButton_->setIcon(SymbolIcon::pixmap(QStringLiteral("minus.circle.fill"), 20, AppTheme::Colors::danger()));
    deleteButton_->setIconSize(QSize(20, 20));
    SingleClickRemoval::guard(deleteButton_);
    // onDelete is looked up at click time, so it may be set or replaced after construction; while
    // it is empty a click does nothing.
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (onDelete) {
            onDelete();
        }
    });
    badge_ = new BadgeLabel(QStringLiteral("todoShortcutBadge"), FormStyle::font(13, QFont::Medium), QSize(52, 24),
                            12, this);
    titleLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("todoShortcutTitle"), this);
    metaLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("todoShortcutMeta"), this);
    // The handle is only a picture with a tooltip; this class handles no drag itself.
    auto* handle = new QLabel(this);
    handle->setPixmap(SymbolIcon::pixmap(QStringLiteral("line.3.horizontal"), 16, AppTheme::Colors::subtitle()));
    handle->setToolTip(QStringLiteral("拖动排序"));

    auto* texts = FormStyle::textColumn({titleLabel_, metaLabel_}, 4);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 14, 12, 14);
    row->setSpacing(12);
    row->addWidget(deleteButton_);
    row->addWidget(badge_);
    // Only the text column stretches, so it takes the spare width and the handle stays at the
    // right edge.
    row->addLayout(texts, 1);
    row->addWidget(handle);
}

QString TodoShortcutCell::remindText(const QString& remindRaw)
{
    return TodoReminds::title(TodoReminds::fromStored(remindRaw));
}

QString TodoShortcutCell::metaText(const TodoShortcut& shortcut)
{
    // The padding to two digits turns hour 7 and minute 5 into 07:05.
    return TodoShortcut::dayTitle(shortcut.days) + QLatin1Char(' ')
           + QString::asprintf("%02d:%02d", shortcut.hour, shortcut.minute) + QStringLiteral(" · ")
           + remindText(shortcut.remindRaw);
}

void TodoShortcutCell::bind(const TodoShortcut& shortcut)
{
    titleLabel_->setText(shortcut.title);
    metaLabel_->setText(metaText(shortcut));
    // The badge names only built-in kinds; any other id shows as 其他.
    const TodoKind kind = TodoKinds::fromRawValue(shortcut.kindRaw).value_or(TodoKind::Other);
    // Title and tint come from the same resolved kind, so they cannot disagree.
    badge_->setTitle(TodoKinds::title(kind));
    badge_->setTint(TodoKinds::tintColor(kind));
}
