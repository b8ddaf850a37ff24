#include "attendance/BehaviorStudentCell.h"

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

constexpr quint32 kFemaleAvatar = 0xEC4899;

QString rgba(QColor color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

} // namespace

BehaviorStudentCell::BehaviorStudentCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("behaviorStudentCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    avatar_ = new QLabel;
    avatar_->setObjectName(QStringLiteral("behaviorAvatar"));
    avatar_->setFixedSize(36, 36);
    avatar_->setAlignment(Qt::AlignCenter);
    avatar_->setFont(FormStyle::font(17, QFont::DemiBold));
    nameLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                  QStringLiteral("behaviorName"));
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("behaviorMeta"));
    metaLabel_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(nameLabel_);
    texts->addWidget(metaLabel_);
    top->addLayout(texts, 1);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        auto* chip = new QPushButton(behaviorKindTitle(kind));
        chip->setObjectName(QStringLiteral("chip_") + storedCode(kind));
        chip->setFont(FormStyle::font(13, QFont::Medium));
        chip->setFixedHeight(28);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, kind] {
            if (onPick) {
                onPick(kind);
            }
        });
        chips->addWidget(chip, 1);
        chipButtons_ << chip;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addLayout(chips);
}

void BehaviorStudentCell::bind(const StudentListItem& item, const QList<BehaviorRecord>& notes)
{
    avatar_->setText(item.name.left(1));
    const QColor fill = item.gender == Gender::Female ? AppTheme::fixed(kFemaleAvatar)
                                                      : AppTheme::Colors::primary().color();
    avatar_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 18px; }").arg(fill.name()));
    nameLabel_->setText(item.name);

    QStringList counts;
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        const auto count = std::count_if(notes.cbegin(), notes.cend(),
                                         [kind](const BehaviorRecord& note) { return note.kind == kind; });
        if (count > 0) {
            counts << behaviorKindTitle(kind) + QString::number(count);
        }
        const QColor tint = AppTheme::behaviorTint(storedCode(kind));
        QPushButton* chip = chipButtons_.at(int(kind));
        chip->setProperty("lit", count > 0);
        chip->setStyleSheet(
            count > 0 ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 14px; }")
                            .arg(rgba(tint, 0.16), tint.name())
                      : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid transparent; "
                                       "border-radius: 14px; }")
                            .arg(AppTheme::Colors::inputFill().color().name(), AppTheme::Colors::title().color().name()));
    }
    metaLabel_->setText(QStringLiteral("学号 ") + item.studentNo + QStringLiteral("  ·  ") +
                        (counts.isEmpty() ? QStringLiteral("今日未记") : counts.join(QLatin1Char(' '))));
}

void BehaviorStudentCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen) {
        onOpen();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BehaviorStudentCell::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        onOpen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BehaviorStudentCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 32, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(AppTheme::Colors::primary().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
