/*
 * Lays out one list row and fills it from a record. The constructor builds the badge, the two
 * wrapping text labels and the chevron once, with the texts empty, and bind then sets the
 * contents. Because bind replaces the badge's title and tint and both texts each time, a row can
 * be bound again to a different record.
 */
#include "worklog/WorkLogCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WorkLogCell::WorkLogCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workLogCell"));
    AppTheme::followBackground(this, AppTheme::Colors::card());
    badge_ = new BadgeLabel(QStringLiteral("workLogBadge"), FormStyle::font(12, QFont::Medium), QSize(64, 22), 10,
                            this);
    titleLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("workLogTitle"), this);
    titleLabel_->setWordWrap(true);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("workLogMeta"), this);
    metaLabel_->setWordWrap(true);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle()));

    auto* texts = FormStyle::textColumn({titleLabel_, metaLabel_}, 4);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(badge_, 0, Qt::AlignTop);
    // The text column alone has a stretch factor, so it takes the spare width between badge and
    // chevron.
    row->addLayout(texts, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void WorkLogCell::bind(const WorkLogRecord& record, const std::optional<QString>& studentNames)
{
    badge_->setTitle(WorkLogKindStore::title(record.kindRaw));
    badge_->setTint(WorkLogKindStore::tint(record.kindRaw));
    titleLabel_->setText(record.summaryLine());
    metaLabel_->setText(metaLine(record, studentNames));
}

QLabel* WorkLogCell::badge() const
{
    return badge_;
}

// For the date "2024-05-06", no names, the place "办公室" and 30 minutes, the result is "2024-05-06
// ·  办公室  ·  30 分钟". Only the date is added without a check.
QString WorkLogCell::metaLine(const WorkLogRecord& record, const std::optional<QString>& studentNames)
{
    QStringList parts{record.occurDate};
    // A missing value and an empty one are both skipped, so two separators never meet over an
    // empty part.
    if (studentNames && !studentNames->isEmpty()) {
        parts << *studentNames;
    }
    if (record.place && !record.place->isEmpty()) {
        parts << *record.place;
    }
    if (record.durationMinutes && *record.durationMinutes > 0) {
        parts << QStringLiteral("%1 分钟").arg(*record.durationMinutes);
    }
    if (const std::optional<QString> media = record.mediaSummary()) {
        parts << *media;
    }
    return parts.join(QStringLiteral("  ·  "));
}
