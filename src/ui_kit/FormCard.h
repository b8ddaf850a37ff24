#pragma once

#include <QList>
#include <QMargins>
#include <QString>

class QWidget;

// A form card: a SoftCardView holding a vertical stack, led by a
// FormSectionHeader when `title` is not empty, then `views`.
namespace FormCard {

QWidget* make(const QString& title, const QString& subtitle, const QList<QWidget*>& views, int spacing = 14,
              const QMargins& margins = QMargins(16, 16, 16, 16));

} // namespace FormCard
