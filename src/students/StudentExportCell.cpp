/*
 * Draws one selectable row with a title, a wrapping detail line and a tick on the right. A left
 * click or a key press does not change the row itself: it calls onToggle, and the owner then
 * answers through setChecked, which updates the stored flag, the tick and the accessible name
 * together.
 */
#include "students/StudentExportCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

StudentExportCell::StudentExportCell(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
    QLabel* titleLabel = FormStyle::label(title, 17, QFont::Medium, AppTheme::Colors::title(),
                                          QStringLiteral("exportRowTitle"));
    QLabel* detail = FormStyle::label(subtitle, 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                      QStringLiteral("exportRowSubtitle"));
    detail->setWordWrap(true);
    check_ = new QLabel;
    check_->setObjectName(QStringLiteral("exportRowCheck"));
    check_->setFixedSize(20, 20);
    auto* texts = FormStyle::textColumn({titleLabel, detail}, 2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addLayout(texts, 1);
    layout->addWidget(check_, 0, Qt::AlignVCenter);
}

void StudentExportCell::setChecked(bool checked)
{
    checked_ = checked;
    // Unchecking sets a null pixmap instead of hiding the label, so its fixed 20 by 20 box keeps
    // its place and the texts do not shift.
    check_->setPixmap(checked ? SymbolIcon::pixmap(QStringLiteral("checkmark"), 18,
                                                    AppTheme::Colors::primary().color(), devicePixelRatioF())
                              : QPixmap());
    setAccessibleName(checked ? QStringLiteral("已勾选") : QStringLiteral("未勾选"));
}

void StudentExportCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing after dragging off the row does not toggle it, so a press can still be abandoned.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle) {
        onToggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StudentExportCell::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && onToggle) {
        onToggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StudentExportCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 32, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(AppTheme::Colors::primary().color());
        // A one pixel pen draws drawRect one pixel beyond the given width and height, so without
        // the adjustment the right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
