/*
 * Shows one group's roster as three lines of text beside a chevron. The constructor lays out empty
 * labels, and bind() fills them from a roster; it sets all three, so binding again leaves nothing
 * of the earlier group.
 */
#include "duty/DutyRosterCell.h"

#include "duty/DutyGroupRoster.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DutyRosterCell::DutyRosterCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dutyRosterCell"));
    AppTheme::followBackground(this, AppTheme::Colors::card());
    titleLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("rowTitle"), this);
    // Both variants are the same value, so the leader's line does not change colour with the
    // theme.
    static const AdaptiveColor teal{0x0D9488, 0x0D9488};
    leaderLabel_ = FormStyle::label(QString(), 15, QFont::Medium, teal, QStringLiteral("rowLeader"), this);
    detailLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                    QStringLiteral("rowDetail"), this);
    // A group with many roles makes a long line, which wraps instead of being cut off or widening
    // the row.
    detailLabel_->setWordWrap(true);
    auto* texts = FormStyle::textColumn({titleLabel_, leaderLabel_, detailLabel_}, 4);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->addLayout(texts, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

// The leader has a line of his own, so leader slots are left out of the others. 扫地 filled by A and
// 擦窗 by B read "扫地 A  ·  擦窗 B"; with no other slots a fixed text takes their place.
void DutyRosterCell::bind(const DutyGroupRoster& roster, bool offDuty)
{
    titleLabel_->setText(roster.group.title + (offDuty ? QStringLiteral(" · 今日不当班") : QString()));
    leaderLabel_->setText(QStringLiteral("组长 · ") + roster.leaderName());
    QStringList others;
    for (const DutySlot& slot : roster.slots) {
        if (!slot.role.isLeader) {
            others.append(slot.role.title + QLatin1Char(' ') + slot.studentName);
        }
    }
    detailLabel_->setText(others.isEmpty() ? QStringLiteral("暂无其他分工") : others.join(QStringLiteral("  ·  ")));
}
