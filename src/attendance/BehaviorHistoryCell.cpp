/*
 * Lays out one behaviour note as a history row and fills it from a record. The constructor builds
 * the labels empty, with the day and kind badge on one line above the wrapped text and a chevron
 * at the right edge, and bind() then supplies the words and the badge's colours. No copy of the
 * record is kept, so a changed note shows only after another bind().
 */
#include "attendance/BehaviorHistoryCell.h"

#include "storage/BehaviorRecord.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BehaviorHistoryCell::BehaviorHistoryCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("behaviorHistoryCell"));
    setCursor(Qt::PointingHandCursor);
    dateLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("historyDate"));
    badge_ = FormStyle::label(QString(), 13, QFont::Medium, AppTheme::Colors::title(), QStringLiteral("historyBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    // Twenty pixels high matches the 10 px corner radius set in bind(), which gives the badge
    // fully round ends; change the two together.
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
    // The four arg() calls fill %1 to %4 in order: the tint's name for the text, then its red,
    // green and blue for the background. A tint of #336699 gives the text #336699 on rgba(51, 102,
    // 153, 0.12).
    badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 0.12); border-radius: 10px; }")
                              .arg(tint.name())
                              .arg(tint.red())
                              .arg(tint.green())
                              .arg(tint.blue()));
    contentLabel_->setText(record.content);
}
