/*
 * Builds a button out of two stacked labels instead of the button's own text. The preset is read
 * only during construction; afterwards the card keeps just its index.
 */
#include "seating/SeatingPresetCard.h"

#include "seating/SeatingPreset.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QVBoxLayout>

SeatingPresetCard::SeatingPresetCard(const SeatingPreset& preset, int index, QWidget* parent)
    : QPushButton(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("layoutPreset_%1").arg(index));
    setMinimumHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, so assistive tools get the title here.
    setAccessibleName(preset.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 10, 6, 10);
    layout->setSpacing(2);
    QLabel* title = FormStyle::label(preset.title, 14, QFont::DemiBold, AppTheme::Colors::title(),
                                     QStringLiteral("layoutPresetTitle"), this);
    QLabel* subtitle = FormStyle::label(preset.subtitle, 11, QFont::Normal, AppTheme::Colors::subtitle(),
                                        QStringLiteral("layoutPresetSubtitle"), this);
    for (QLabel* label : {title, subtitle}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // The mouse passes through the labels, which makes the whole card one click target.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
    }
    AppTheme::follow(this, [this] {
        // The selector is the class name, so the rule spares the labels, and renaming the class
        // means changing this string too. The focus border replaces the one removed by "border:
        // none".
        setStyleSheet(QStringLiteral("SeatingPresetCard { background: %1; border: none; border-radius: 12px; }"
                                     "SeatingPresetCard:focus { border: 1px solid %2; }")
                          .arg(AppTheme::Colors::inputFill().color().name(), AppTheme::Colors::primary().color().name()));
    });
}
