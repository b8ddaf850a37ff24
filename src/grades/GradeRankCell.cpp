#include "grades/GradeRankCell.h"

#include "storage/StudentListItem.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kRankWidth = 36;
constexpr int kSeparatorLeft = 56;
constexpr int kSeparatorRight = 16;
const QString noRank = QStringLiteral("—");

} // namespace

GradeRankCell::GradeRankCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gradeRankCell"));
    setFixedHeight(60);
    setAttribute(Qt::WA_OpaquePaintEvent);
    rankLabel_ = new QLabel(this);
    rankLabel_->setObjectName(QStringLiteral("rankNumber"));
    rankLabel_->setFont(FormStyle::font(19, QFont::Bold));
    rankLabel_->setAlignment(Qt::AlignCenter);
    rankLabel_->setFixedWidth(kRankWidth);
    AppTheme::follow(rankLabel_, [this] { tintRank(); });
    nameLabel_ = FormStyle::elidedLabel(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(), QStringLiteral("rankName"), this);
    noLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("rankStudentNo"), this);
    valueLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(), QStringLiteral("rankValue"), this);
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::placeholder().color()));

    auto* names = FormStyle::textColumn({nameLabel_, noLabel_}, 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    row->addWidget(rankLabel_);
    row->addSpacing(8);
    row->addLayout(names, 1);
    row->addSpacing(8);
    row->addWidget(valueLabel_);
    row->addSpacing(4);
    row->addWidget(chevron);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void GradeRankCell::bind(const StudentListItem& item, std::optional<int> rank, const QString& valueText)
{
    ranked_ = rank.has_value();
    rankLabel_->setText(rank ? QString::number(*rank) : noRank);
    tintRank();
    nameLabel_->setText(item.name);
    noLabel_->setText(QStringLiteral("学号 ") + item.studentNo);
    valueLabel_->setText(valueText);
}

void GradeRankCell::tintRank()
{
    // Inside a list the label draws with the Text role, elsewhere WindowText.
    const QColor tint = (ranked_ ? AppTheme::Colors::primary() : AppTheme::Colors::placeholder()).color();
    QPalette palette = rankLabel_->palette();
    palette.setColor(QPalette::WindowText, tint);
    palette.setColor(QPalette::Text, tint);
    rankLabel_->setPalette(palette);
}

QString GradeRankCell::rankText() const
{
    return rankLabel_->text();
}

QString GradeRankCell::nameText() const
{
    return nameLabel_->text();
}

QString GradeRankCell::numberText() const
{
    return noLabel_->text();
}

QString GradeRankCell::valueText() const
{
    return valueLabel_->text();
}

void GradeRankCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(kSeparatorLeft, height() - 1, qMax(0, width() - kSeparatorLeft - kSeparatorRight), 1),
                     AppTheme::Colors::separator().color());
}
