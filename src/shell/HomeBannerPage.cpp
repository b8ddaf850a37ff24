/*
 * Builds one carousel page as a painted widget: the banner's fixed background colour with title,
 * subtitle and hint stacked over it. The constructor does all the setup and keeps the two text
 * labels, which the getters read back; there is no rebinding, so another banner needs a new page.
 */
#include "shell/HomeBannerPage.h"

#include "shell/HomeBanners.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ElidedLabel.h"
#include "ui_kit/FormStyle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Changes only the WindowText colour, which a QLabel uses for its text, and leaves the rest of the
// label's palette alone.
void paintWhite(QLabel* label, qreal alpha)
{
    QPalette palette = label->palette();
    QColor white(Qt::white);
    white.setAlphaF(alpha);
    palette.setColor(QPalette::WindowText, white);
    label->setPalette(palette);
}

} // namespace

HomeBannerPage::HomeBannerPage(const HomeBannerItem& banner, int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("bannerPage"));
    setProperty("bannerIndex", index);
    // Without auto-fill a plain child widget would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::fixed(banner.bg));
    setPalette(palette);

    auto* title = new ElidedLabel(this);
    title->setObjectName(QStringLiteral("bannerTitle"));
    title->setFont(FormStyle::font(23, QFont::Bold));
    title->setText(banner.title);
    paintWhite(title, 1.0);
    title_ = title;

    auto* subtitle = new ElidedLabel(this);
    subtitle->setObjectName(QStringLiteral("bannerSubtitle"));
    subtitle->setFont(FormStyle::font(14));
    subtitle->setMaximumLineCount(3);
    subtitle->setText(banner.subtitle);
    // Reserves three lines even for a short text: a line spacing of 20 px gives 62 px.
    subtitle->setFixedHeight(QFontMetrics(subtitle->font()).lineSpacing() * 3 + 2);
    subtitle_ = subtitle;
    paintWhite(subtitle_, 0.9);

    auto* hint = new QLabel(QStringLiteral("点击了解"), this);
    hint->setObjectName(QStringLiteral("bannerHint"));
    hint->setFont(FormStyle::font(13, QFont::Medium));
    paintWhite(hint, 0.7);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 28, 20, 16);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addSpacing(8);
    layout->addWidget(subtitle_);
    // The stretch takes the spare height and so keeps the hint at the bottom.
    layout->addStretch(1);
    layout->addWidget(hint);
    // The carousel takes the clicks and drags of its pages.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString HomeBannerPage::titleText() const
{
    return title_->text();
}

QString HomeBannerPage::subtitleText() const
{
    return subtitle_->text();
}
