#include "homework/HomeworkStudentCell.h"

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

ChipRowStyle statusChipStyle()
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
    style.equalWidths = true;
    return style;
}

QList<ChipItem> statusChips()
{
    QList<ChipItem> chips;
    for (HomeworkStatus status : HomeworkStatuses::all()) {
        const quint32 rgb = HomeworkStatuses::color(status).rgb() & 0xFFFFFF;
        chips.append({HomeworkStatuses::title(status), storedCode(status), AdaptiveColor{rgb, rgb}, true});
    }
    return chips;
}

} // namespace

HomeworkStudentCell::HomeworkStudentCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeworkStudentCell"));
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
    chipRow_ = new ChipRow(statusChipStyle(), this);
    chipRow_->setObjectName(QStringLiteral("statusChips"));
    chipRow_->setItems(statusChips(), 0);
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) {
        const QList<HomeworkStatus> all = HomeworkStatuses::all();
        if (index >= 0 && index < all.size() && onPick) {
            onPick(all[index]);
        }
    });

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

void HomeworkStudentCell::bind(const StudentListItem& item, const std::optional<HomeworkCheck>& check)
{
    student_ = item;
    const HomeworkStatus status = check ? check->status : HomeworkStatus::Submitted;
    const QString note = check && check->note ? *check->note : QString();
    const QColor avatarColor = item.gender == Gender::Female ? QColor(0xEC, 0x48, 0x99)
                                                             : AppTheme::Colors::primary().color();
    avatar_->setText(TextCleanup::firstCharacters(item.name, 1));
    avatar_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; }")
                               .arg(avatarColor.name())
                               .arg(kAvatar / 2));
    nameLabel_->setText(item.name);
    QString meta = QStringLiteral("学号 %1  ·  %2").arg(item.studentNo, HomeworkStatuses::title(status));
    if (!note.isEmpty()) {
        meta += QStringLiteral(" · ") + note;
    }
    metaLabel_->setText(meta);
    chipRow_->setSelectedIndex(int(HomeworkStatuses::all().indexOf(status)));
}

void HomeworkStudentCell::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("homeworkStudentActions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<HomeworkStudentCell> self(this);
    menu->addAction(QStringLiteral("备注"), this, [self] {
        if (self && self->onNote) {
            self->onNote();
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void HomeworkStudentCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter.drawLine(QPointF(16, height() - 0.5), QPointF(width() - 16, height() - 0.5));
}
