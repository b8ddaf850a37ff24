/*
 * Stacks the heading and the given views in one new card; adding them to its layout makes them the
 * card's children, so they are deleted with it.
 */
#include "ui_kit/FormCard.h"

#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/SoftCardView.h"

#include <QVBoxLayout>

namespace FormCard {

QWidget* make(const QString& title, const QString& subtitle, const QList<QWidget*>& views, int spacing,
              const QMargins& margins)
{
    auto* card = new SoftCardView;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(margins);
    stack->setSpacing(spacing);
    if (!title.isEmpty()) {
        stack->addWidget(new FormSectionHeader(title, subtitle));
    }
    for (QWidget* view : views) {
        stack->addWidget(view);
    }
    // No parent is set here, so the caller must place the card.
    return card;
}

} // namespace FormCard
