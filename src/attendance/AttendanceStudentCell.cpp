#include "attendance/AttendanceStudentCell.h"

#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kAvatar = 36;

ChipRowStyle kindChipStyle()
{
    ChipRowStyle style;
    style.look = ChipRowStyle::Look::Outlined;
    style.fillAlpha = 0.16;
    style.fontPixelSize = 13;
    style.fontWeight = QFont::Medium;
    style.rowHeight = 28;
    style.chipHeight = 28;
    style.cornerRadius = 14;
    style.spacing = 6;
    style.edgeInset = 0;
    style.horizontalPadding = 8;
    return style;
}

} // namespace

AttendanceStudentCell::AttendanceStudentCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("attendanceStudentCell"));
    avatar_ = new QLabel(this);
    avatar_->setObjectName(QStringLiteral("studentAvatar"));
    avatar_->setFixedSize(kAvatar, kAvatar);
    avatar_->setAlignment(Qt::AlignCenter);
    avatar_->setFont(FormStyle::font(17, QFont::DemiBold));
    nameLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                  QStringLiteral("studentName"), this);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("studentMeta"), this);
    metaLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chipRow_ = new ChipRow(kindChipStyle(), this);
    chipRow_->setObjectName(QStringLiteral("kindChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(nameLabel_);
    texts->addWidget(metaLabel_);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(avatar_, 0, Qt::AlignVCenter);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(chipRow_);
}

void AttendanceStudentCell::bind(const StudentListItem& item, const std::optional<AttendanceRecord>& record,
                                 const QList<AttendanceKind>& kinds)
{
    student_ = item;
    const QColor avatarColor = item.gender == Gender::Female ? QColor(0xEC, 0x48, 0x99)
                                                             : AppTheme::Colors::primary().color();
    avatar_->setText(TextCleanup::firstCharacters(item.name, 1));
    const QString avatarStyle = QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; }")
                                    .arg(avatarColor.name())
                                    .arg(kAvatar / 2);
    if (avatar_->styleSheet() != avatarStyle) {
        avatar_->setStyleSheet(avatarStyle);
    }
    nameLabel_->setText(item.name);
    QString meta = QStringLiteral("学号 ") + item.studentNo + QStringLiteral("  ·  ");
    if (!record) {
        meta += QStringLiteral("正常（不记档）");
    } else {
        meta += record->kind.displayTitle();
        if (record->note && !record->note->isEmpty()) {
            meta += QStringLiteral(" · ") + *record->note;
        }
    }
    metaLabel_->setText(meta);

    QList<ChipItem> chips;
    QStringList keys;
    for (const AttendanceKind& kind : kinds) {
        const AdaptiveColor tint = AppTheme::attendanceTint(kind);
        chips.append({kind.displayTitle(), kind.rawValue, tint, true});
        keys.append(kind.rawValue + QLatin1Char('|') + chips.last().title + QLatin1Char('|') +
                    QString::number(tint.light));
    }
    // Rebuilt only when a kind, its title or its colour changed.
    if (keys != chipKeys_) {
        kinds_ = kinds;
        chipKeys_ = keys;
        chipRow_->setItems(chips, -1);
    }
    chipRow_->setSelectedIndex(record ? int(kinds.indexOf(record->kind)) : -1);
}

void AttendanceStudentCell::chipTap(int index)
{
    if (index >= 0 && index < kinds_.size() && onPick) {
        onPick(kinds_.at(index));
    }
}

void AttendanceStudentCell::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen) {
        onOpen();
    }
}

void AttendanceStudentCell::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("attendanceStudentActions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AttendanceStudentCell> self(this);
    menu->addAction(QStringLiteral("恢复正常"), this, [self] {
        if (self && self->onRestore) {
            self->onRestore();
        }
    });
    menu->addAction(QStringLiteral("备注"), this, [self] {
        if (self && self->onNote) {
            self->onNote();
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void AttendanceStudentCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter.drawLine(QPointF(16, height() - 0.5), QPointF(width() - 16, height() - 0.5));
}
