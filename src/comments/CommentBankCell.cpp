/*
 * Shows one sentence as a word-wrapped label whose height follows the width it is given.
 */
#include "comments/CommentBankCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kVerticalInset = 10;
constexpr int kHorizontalInset = 16;

} // namespace

CommentBankCell::CommentBankCell(QWidget* parent)
    : QWidget(parent)
{
    // Lets clicks through to the tree underneath, which handles copying and the context menu.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    body_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::title(),
                             QStringLiteral("commentBankText"));
    body_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kHorizontalInset, kVerticalInset, kHorizontalInset, kVerticalInset);
    layout->addWidget(body_);
}

void CommentBankCell::bind(const QString& text, bool isCustom)
{
    body_->setText(isCustom ? QStringLiteral("〔自定义〕") + text : text);
}

QString CommentBankCell::bodyText() const
{
    return body_->text();
}

int CommentBankCell::heightForWidth(int width) const
{
    // The layout adds the insets to the wrapped text, so narrower rows come out taller.
    return layout()->totalHeightForWidth(width);
}
