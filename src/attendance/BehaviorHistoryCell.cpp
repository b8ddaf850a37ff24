#include "attendance/BehaviorHistoryCell.h"

#include "storage/BehaviorRecord.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

BehaviorHistoryCell::BehaviorHistoryCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("behaviorHistoryCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    dateLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("historyDate"));
    badge_ = FormStyle::label(QString(), 13, QFont::Medium, AppTheme::Colors::title(), QStringLiteral("historyBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setFixedHeight(20);
    badge_->setMinimumWidth(44);
    contentLabel_ = FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::title(),
                                     QStringLiteral("historyContent"));
    contentLabel_->setWordWrap(true);
    auto* chevron = new QLabel;
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::placeholder().color()));

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(dateLabel_);
    top->addWidget(badge_);
    top->addStretch(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addLayout(top);
    texts->addWidget(contentLabel_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addLayout(texts, 1);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
}

void BehaviorHistoryCell::bind(const BehaviorRecord& record)
{
    dateLabel_->setText(record.occurDate);
    badge_->setText(QStringLiteral("  %1  ").arg(behaviorKindTitle(record.kind)));
    const QColor tint = AppTheme::behaviorTint(storedCode(record.kind));
    badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 0.12); border-radius: 10px; }")
                              .arg(tint.name())
                              .arg(tint.red())
                              .arg(tint.green())
                              .arg(tint.blue()));
    contentLabel_->setText(record.content);
}

void BehaviorHistoryCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen) {
        onOpen();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BehaviorHistoryCell::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        onOpen();
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onDelete) {
        onDelete();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BehaviorHistoryCell::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("behaviorHistoryMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, [this] {
        if (onDelete) {
            onDelete();
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void BehaviorHistoryCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 32, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(AppTheme::Colors::primary().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
