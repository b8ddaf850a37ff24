/*
 * Shows one feature as a settings row with icon, title, switch and drag mark. bind() fills the row
 * silently, whereas a change of the switch goes through toggleChanged() to the onToggle callback
 * and then recolours the title. titleVisible_ keeps the state last applied, so the title's colour
 * can be worked out again without a new bind().
 */
#include "shell/HomeFeatureSettingCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"
#include "ui_kit/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>

HomeFeatureSettingCell::HomeFeatureSettingCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeFeatureSettingCell"));
    AppTheme::followBackground(this, AppTheme::Colors::card());
    iconWrap_ = new QLabel(this);
    iconWrap_->setObjectName(QStringLiteral("featureIcon"));
    iconWrap_->setFixedSize(32, 32);
    iconWrap_->setAlignment(Qt::AlignCenter);
    titleLabel_ = FormStyle::label(QString(), 17, QFont::Medium, AppTheme::Colors::title(),
                                   QStringLiteral("featureTitle"), this);
    // The colour depends on the row's state as well as the theme, so a function is registered here
    // instead of one fixed colour.
    AppTheme::follow(titleLabel_, [this] { refreshTitleColor(); });
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(QStringLiteral("featureToggle"));
    connect(toggle_, &QAbstractButton::toggled, this, [this] { toggleChanged(); });

    // Rows are dragged anywhere; the handle only shows that they can be.
    auto* handle = new QLabel(this);
    handle->setObjectName(QStringLiteral("featureReorderHandle"));
    // Lets a press on the handle through to the row, so a drag can begin there too.
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    AppTheme::follow(handle, [handle] {
        handle->setPixmap(SymbolIcon::pixmap(QStringLiteral("line.3.horizontal"), 18, AppTheme::Colors::placeholder(),
                                             handle->devicePixelRatioF()));
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(12);
    layout->addWidget(iconWrap_);
    layout->addWidget(titleLabel_, 1);
    layout->addWidget(toggle_);
    layout->addWidget(handle);
    setFixedHeight(56);
}

// Without a feature the id and title become empty and the icon neutral, so a reused row keeps
// nothing of the feature it showed before.
void HomeFeatureSettingCell::bind(const std::optional<HomeFeature>& feature, bool visible)
{
    featureId_ = feature ? feature->id : QString();
    titleLabel_->setText(feature ? feature->title : QString());
    const QColor background =
        feature ? AppTheme::fixed(feature->bgHex) : AppTheme::Colors::inputFill().color();
    const QColor tint = feature ? AppTheme::fixed(feature->fgHex) : AppTheme::Colors::subtitle().color();
    const QString symbol = feature ? feature->symbol : QStringLiteral("square.grid.2x2");
    iconWrap_->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 8px;").arg(background.name()));
    iconWrap_->setPixmap(SymbolIcon::pixmap(symbol, 16, tint, devicePixelRatioF()));
    // Otherwise a differing state would emit toggled and reach onToggle as if the user had
    // switched it. With the signal blocked, the title colour must be applied explicitly below.
    const QSignalBlocker blocker(toggle_);
    toggle_->setChecked(visible);
    applyTitleColor(visible);
}

void HomeFeatureSettingCell::toggleChanged()
{
    // The callback is optional; the title is recoloured with or without it.
    if (onToggle) {
        onToggle(toggle_->isChecked());
    }
    applyTitleColor(toggle_->isChecked());
}

void HomeFeatureSettingCell::applyTitleColor(bool visible)
{
    titleVisible_ = visible;
    refreshTitleColor();
}

void HomeFeatureSettingCell::refreshTitleColor()
{
    // A hidden feature's title takes the subtitle colour.
    const QColor color = (titleVisible_ ? AppTheme::Colors::title() : AppTheme::Colors::subtitle()).color();
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    titleLabel_->setPalette(palette);
    // The list's style sheet draws the rows' text from its own palette; a
    // rule of the label's own is the one colour it cannot override.
    titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}
