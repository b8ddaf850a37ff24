/*
 * Lays out a title, a wrapping explanation and a switch, and passes the teacher's clicks on
 * through onChange. The switch itself holds the state, which isOn() and setOn() read and write
 * directly.
 */
#include "ui_kit/LabeledSwitchRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ToggleSwitch.h"

#include <QGridLayout>
#include <QLabel>

LabeledSwitchRow::LabeledSwitchRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    QLabel* titleLabel = FormStyle::label(title, 17, QFont::DemiBold, AppTheme::Colors::title(),
                                          QStringLiteral("switchTitle"), this);
    QLabel* subtitleLabel = FormStyle::label(subtitle, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                             QStringLiteral("switchSubtitle"), this);
    subtitleLabel->setWordWrap(true);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(QStringLiteral("switchToggle"));
    // clicked() comes from the teacher only, not from setChecked().
    connect(toggle_, &ToggleSwitch::clicked, this, [this] {
        // The callback is looked up at each click, so a host may set or replace it after
        // construction. The switch has already changed by then, so isOn() gives the new state.
        if (onChange) {
            onChange();
        }
    });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(titleLabel, 0, 0);
    layout->addWidget(subtitleLabel, 1, 0);
    // The switch sits in the title's row only, so it is centred on the title and not on both
    // lines.
    layout->addWidget(toggle_, 0, 1, Qt::AlignVCenter | Qt::AlignRight);
    layout->setColumnStretch(0, 1);
}

bool LabeledSwitchRow::isOn() const
{
    return toggle_->isChecked();
}

void LabeledSwitchRow::setOn(bool on)
{
    toggle_->setChecked(on);
}
