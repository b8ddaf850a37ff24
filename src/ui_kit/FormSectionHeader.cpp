/*
 * Stacks a title and, if given, a smaller subtitle, both made by FormStyle so that they share its
 * fonts and theme colours.
 */
#include "ui_kit/FormSectionHeader.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QVBoxLayout>

FormSectionHeader::FormSectionHeader(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(FormStyle::label(title, 17, QFont::DemiBold, AppTheme::Colors::title(),
                                       QStringLiteral("sectionTitle"), this));
    if (!subtitle.isEmpty()) {
        QLabel* subtitleLabel = FormStyle::label(subtitle, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                                 QStringLiteral("sectionSubtitle"), this);
        // A long explanation breaks into more lines instead of widening the form; the title is
        // left on one line.
        subtitleLabel->setWordWrap(true);
        layout->addWidget(subtitleLabel);
    }
}
