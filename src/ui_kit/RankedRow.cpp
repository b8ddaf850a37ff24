/*
 * Builds one ranking row as a flat button whose place, title and subtitle are child labels in a
 * layout, not the button's own text.
 */
#include "ui_kit/RankedRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace RankedRow {

QPushButton* make(int place, const QString& title, const QString& subtitle, const LabelNames& names,
                  QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    // The button has no text of its own, so assistive tools get its name from here.
    button->setAccessibleName(title);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    auto* placeLabel = FormStyle::label(QString::number(place), 16, QFont::DemiBold,
                                        AppTheme::Colors::primary(), names.place, button);
    placeLabel->setFixedWidth(22);
    auto* titleLabel =
        FormStyle::label(title, 16, QFont::Medium, AppTheme::Colors::title(), names.title, button);
    auto* subtitleLabel =
        FormStyle::label(subtitle, 13, QFont::Normal, AppTheme::Colors::subtitle(), names.subtitle, button);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 8, 0, 8);
    texts->setSpacing(2);
    for (QLabel* label : {placeLabel, titleLabel, subtitleLabel}) {
        // Keeps the button itself the widget under the pointer, over the texts too.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(placeLabel, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // A push button sizes itself by its text and icon, not by a layout inside it, so the height is
    // set by hand: a layout wanting 60 px gives 60, one wanting 40 gives 52.
    button->setMinimumHeight(std::max(52, row->sizeHint().height()));
    return button;
}

} // namespace RankedRow
