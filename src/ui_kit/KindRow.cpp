/*
 * Builds the widget for one row of a kind list: a colour dot, the title above a line saying
 * built-in or custom, and a chevron at the right. The widgets are laid out once from the values
 * passed in, so a changed kind needs a new row.
 */
#include "ui_kit/KindRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QPixmap kindColorDot(quint32 colorHex)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Only the low 24 bits count, and the dot is opaque: 0x80FF0000 is drawn as plain red.
    painter.setBrush(QColor::fromRgb(QRgb(colorHex & 0xFFFFFF)));
    // A circle 16 px wide, 2 px in from each side, keeps its smoothed edge clear of the pixmap's
    // border.
    painter.drawEllipse(QRectF(2, 2, 16, 16));
    return pixmap;
}

} // namespace

namespace KindRow {

QWidget* make(const QString& namePrefix, const QString& title, quint32 colorHex, bool builtIn)
{
    // Made without a parent, so the caller must take ownership.
    auto* cell = new QWidget;
    cell->setObjectName(namePrefix + QStringLiteral("Cell"));
    auto* dot = new QLabel(cell);
    dot->setPixmap(kindColorDot(colorHex));
    auto* titleLabel = FormStyle::label(title, 17, QFont::Normal, AppTheme::Colors::title(),
                                        namePrefix + QStringLiteral("Title"), cell);
    auto* detail =
        FormStyle::label(builtIn ? QStringLiteral("内置") : QStringLiteral("自定义"), 13, QFont::Normal,
                         AppTheme::Colors::subtitle(), namePrefix + QStringLiteral("Detail"), cell);
    auto* texts = FormStyle::textColumn({titleLabel, detail}, 2);
    auto* chevron = new QLabel(cell);
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle()));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->addWidget(dot);
    // The stretch gives spare width to the texts, which keeps the chevron at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(chevron);
    return cell;
}

} // namespace KindRow
