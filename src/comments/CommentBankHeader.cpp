/*
 * Lays out a section heading of fixed height with the title taking the spare width and, for custom
 * categories, a delete button at the right. The button just calls the given callback; asking for
 * confirmation and deleting are up to the owner.
 */
#include "comments/CommentBankHeader.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CommentBankHeader::CommentBankHeader(const CommentBankCategory& category, std::function<void()> onDelete,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commentBankHeader:") + category.id);
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    AppTheme::followBackground(this, AppTheme::Colors::background());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(FormStyle::label(category.title, 14, QFont::DemiBold, AppTheme::Colors::subtitle(),
                                    QStringLiteral("commentBankHeaderTitle")),
                   1);
    // Built-in categories skip this block, which leaves deleteButton_ null.
    if (!category.isBuiltin) {
        deleteButton_ = FormStyle::textButton(QStringLiteral("删除分类"), 14, AppTheme::Colors::danger(),
                                              Qt::AlignRight, QStringLiteral("commentBankDeleteCategory"));
        // The callback is moved into the connection and lives as long as it; an empty one makes
        // the click do nothing.
        connect(deleteButton_, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] {
            if (onDelete) {
                onDelete();
            }
        });
        row->addWidget(deleteButton_);
    }
}
