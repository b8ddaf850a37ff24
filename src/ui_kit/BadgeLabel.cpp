/*
 * Makes a label whose size is set at construction and whose colours and rounded corners come from
 * a style sheet, so the pill shows only once setTint() has been called.
 */
#include "ui_kit/BadgeLabel.h"

#include "ui_kit/FormStyle.h"

BadgeLabel::BadgeLabel(const QString& objectName, const QFont& font, QSize least, int radius, QWidget* parent)
    : QLabel(parent)
    , radius_(radius)
{
    setObjectName(objectName);
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setFixedHeight(least.height());
    setMinimumWidth(least.width());
}

void BadgeLabel::setTitle(const QString& title)
{
    setText(QStringLiteral("  ") + title + QStringLiteral("  "));
}

void BadgeLabel::setTint(const QColor& tint)
{
    // The first arg() fills both colours, the second the radius.
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; }")
                      .arg(tint.name(), FormStyle::rgba(tint, 0.12))
                      .arg(radius_));
}
