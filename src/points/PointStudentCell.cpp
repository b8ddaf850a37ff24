#include "points/PointStudentCell.h"

#include "points/PointPetIconView.h"
#include "points/PointPetStage.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/FormStyle.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

} // namespace

PointStudentCell::PointStudentCell(QWidget* parent)
    : StudentRow(QStringLiteral("pointStudent"), parent)
{
    setObjectName(QStringLiteral("pointStudentCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    badge_ = new BadgeLabel(QStringLiteral("pointRankBadge"), FormStyle::font(12, QFont::DemiBold), QSize(44, 22), 10,
                            this);
    petIcon_ = new PointPetIconView(this);
    petIcon_->setObjectName(QStringLiteral("pointPetIcon"));
    petIcon_->setCursor(Qt::PointingHandCursor);
    petIcon_->installEventFilter(this);
    avatar()->hide();
    metaLabel()->setMaximumHeight(metaLabel()->fontMetrics().lineSpacing() * 2 + 2);
    pointsLabel_ = new QLabel(this);
    pointsLabel_->setObjectName(QStringLiteral("pointStudentPoints"));
    pointsLabel_->setFont(FormStyle::font(19, QFont::Bold));
    pointsLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pointsLabel_->setMinimumWidth(48);
    detailButton_ = FormStyle::textButton(QStringLiteral("流水"), 14, AppTheme::Colors::primary(), Qt::AlignCenter,
                                          QStringLiteral("pointDetailButton"), this);
    detailButton_->setFixedWidth(44);
    connect(detailButton_, &QPushButton::clicked, this, [this] { run(onDetail); });

    leading()->insertWidget(0, petIcon_, 0, Qt::AlignVCenter);
    leading()->insertWidget(0, badge_, 0, Qt::AlignVCenter);
    trailing()->addWidget(pointsLabel_, 0, Qt::AlignVCenter);
    trailing()->addWidget(detailButton_, 0, Qt::AlignVCenter);
    layout()->setContentsMargins(16, 12, 12, 12);
    AppTheme::follow(this, [this] { applyColors(); });
}

void PointStudentCell::bind(const PointStudentSummary& summary, std::optional<int> rank, bool showTier,
                            bool showPet)
{
    summary_ = summary;
    const bool petShown = !rank && showPet;
    const bool tierBadge = !rank && !showPet && showTier;
    badge_->setVisible(rank || tierBadge);
    if (rank) {
        badge_->setTitle(QString::number(*rank));
    } else if (tierBadge) {
        badge_->setTitle(summary.tier.title());
    }
    badgeColor_ = summary.tier.color();
    petIcon_->setVisible(petShown);
    if (petShown) {
        petIcon_->configure(summary.petSpecies, PointPetStage::from(summary.points), summary.points, 40, true);
    }
    layout()->setContentsMargins(petShown ? 14 : 16, 12, 12, 12);
    nameLabel()->setText(summary.student.name);
    setMeta(summary.metaLine(showTier, showPet));
    pointsLabel_->setText(QString::number(summary.points));
    if (showPet) {
        pointsColor_ = summary.petSpecies.accent();
    } else if (showTier) {
        pointsColor_ = summary.tier.color();
    } else {
        pointsColor_.reset();
    }
    applyColors();
}

void PointStudentCell::run(std::function<void()> callback)
{
    if (callback) {
        callback();
    }
}

void PointStudentCell::applyColors()
{
    setTextColor(pointsLabel_, pointsColor_.value_or(AppTheme::Colors::title().color()));
    badge_->setTint(badgeColor_);
}

void PointStudentCell::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        run(onOpen);
        return;
    }
    StudentRow::keyPressEvent(event);
}

bool PointStudentCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == petIcon_ && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            run(onPetTap);
        }
        return true;
    }
    return StudentRow::eventFilter(watched, event);
}
