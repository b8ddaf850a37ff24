/*
 * Shows one button per entry of the icon table and lets the user switch between them. A button's
 * tag is its index in that table and in iconButtons_, which is how a tap finds its icon and a
 * repaint finds its button. A tap marks the new choice at once and then asks AppIdentity to apply
 * it; a refusal comes back through the completion, which shows an alert and returns the mark to
 * the stored choice.
 */
#include "shell/AppearanceSettingsViewController.h"

#include "shell/AppIdentity.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SoftCardView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 72;

} // namespace

AppearanceSettingsViewController::AppearanceSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("appearanceSettings"), QStringLiteral("更换图标"), parent)
    , selectedIcon_(AppIdentity::selectedIconName())
{
    buildUI();
    // The selection styles hold colours written out as text, so they must be built again when the
    // theme changes.
    AppTheme::follow(this, [this] { refreshIconSelection(); });
}

void AppearanceSettingsViewController::buildUI()
{
    QVBoxLayout* stack = FormColumn::fill(this, QString()).rows;
    stack->addWidget(new FormSectionHeader(QStringLiteral("启动图标"),
                                           QStringLiteral("名字固定为「") + QStringLiteral("Kivora") +
                                               QStringLiteral("」。换成桌面图标时，系统会弹一次确认。")));
    stack->addWidget(makeIconCard());
    stack->addStretch(1);
}

QWidget* AppearanceSettingsViewController::makeIconCard()
{
    auto* card = new SoftCardView;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    for (int tag = 0; tag < AppIdentity::icons().size(); ++tag) {
        row->addWidget(makeIconButton(tag), 1);
    }
    // Runs after the loop because it styles the buttons already in iconButtons_.
    refreshIconSelection();
    return card;
}

QAbstractButton* AppearanceSettingsViewController::makeIconButton(int tag)
{
    const AppIdentity::IconOption& option = AppIdentity::icons().at(tag);
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("iconOption%1").arg(tag));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* preview = new QLabel(button);
    preview->setObjectName(QStringLiteral("iconPreview"));
    preview->setFixedSize(kPreviewSide, kPreviewSide);
    preview->setAlignment(Qt::AlignCenter);
    // The artwork is 72 - 8 = 64 px wide, which leaves 4 px on every side for the 3 px selection
    // border.
    preview->setPixmap(
        AppIdentity::previewImage(option.previewImageName).pixmap(QSize(kPreviewSide - 8, kPreviewSide - 8)));
    // The labels lie on top of the button and would otherwise be what the mouse hits; letting
    // events through keeps the whole area clickable.
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(option.title, button);
    caption->setObjectName(QStringLiteral("iconCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(FormStyle::font(14, QFont::Medium));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addWidget(caption);
    // A QPushButton takes its size hint from its own text and icon, not from a layout inside it,
    // so the height is set here: 72 for the preview, 8 for the spacing and 24 for the caption.
    button->setMinimumHeight(kPreviewSide + 32);
    connect(button, &QPushButton::clicked, this, [this, tag] { iconTap(tag); });
    // Must be called in table order, since refreshIconSelection() pairs buttons and options by
    // index.
    iconButtons_.append(button);
    return button;
}

void AppearanceSettingsViewController::refreshIconSelection()
{
    const QString primary = AppTheme::Colors::primary().color().name();
    const QString title = AppTheme::Colors::title().color().name();
    for (int index = 0; index < iconButtons_.size() && index < AppIdentity::icons().size(); ++index) {
        const bool selected = AppIdentity::icons().at(index).iconName == selectedIcon_;
        QAbstractButton* button = iconButtons_.at(index);
        button->setProperty("selected", selected);
        // Every button uses the same two label names; searching from the button keeps the match to
        // its own children.
        if (auto* preview = button->findChild<QLabel*>(QStringLiteral("iconPreview"))) {
            preview->setStyleSheet(QStringLiteral("border: %1px solid %2; border-radius: 18px;")
                                       .arg(selected ? 3 : 0)
                                       .arg(primary));
        }
        if (auto* caption = button->findChild<QLabel*>(QStringLiteral("iconCaption"))) {
            caption->setStyleSheet(QStringLiteral("color: %1;").arg(selected ? primary : title));
        }
    }
}

void AppearanceSettingsViewController::iconTap(int tag)
{
    if (tag < 0 || tag >= AppIdentity::icons().size()) {
        return;
    }
    // Marked before the outcome is known; the failure path below undoes it.
    selectedIcon_ = AppIdentity::icons().at(tag).iconName;
    refreshIconSelection();
    QPointer<AppearanceSettingsViewController> self(this);
    AppIdentity::applyIcon(selectedIcon_, [self](const std::optional<AppIdentityError>& error) {
        if (!error) {
            return;
        }
        const QString message = error->userMessage();
        // applyIcon() calls the completion before it returns, so the alert is queued to open after
        // the click handler has finished. The page may be gone by then, hence the application as
        // context and the check of the guarded pointer.
        QMetaObject::invokeMethod(
            qApp,
            [self, message] {
                if (!self) {
                    return;
                }
                self->presentSimpleAlert(QStringLiteral("无法更换图标"), message);
                // A refused switch stores nothing, so reading the store gives the choice from
                // before the tap.
                self->selectedIcon_ = AppIdentity::selectedIconName();
                self->refreshIconSelection();
            },
            Qt::QueuedConnection);
    });
}
