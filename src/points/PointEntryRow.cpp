#include "points/PointEntryRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr QRgb kGain = 0x059669;

} // namespace

PointEntryRow::PointEntryRow(QWidget* parent)
    : PointListRow(QStringLiteral("撤销"), QStringLiteral("pointEntryMenu"), parent)
{
    setObjectName(QStringLiteral("pointEntryRow"));
    mainLabel_ = FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::title(),
                                  QStringLiteral("pointEntryText"), this);
    detailLabel_ = FormStyle::label(QString(), 12, QFont::Normal, AppTheme::Colors::subtitle(),
                                    QStringLiteral("pointEntryDetail"), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(2);
    column->addWidget(mainLabel_);
    column->addWidget(detailLabel_);
    AppTheme::follow(this, [this] { applyColors(); });
}

void PointEntryRow::bind(const std::optional<PointEntry>& entry)
{
    entry_ = entry;
    setFocusPolicy(entry ? Qt::StrongFocus : Qt::NoFocus);
    if (entry) {
        mainLabel_->setText(entry->deltaText() + QStringLiteral("  ") + entry->title);
        detailLabel_->setText(entry->note ? entry->occurDate + QStringLiteral("  ·  ") + *entry->note
                                          : entry->occurDate);
    } else {
        mainLabel_->setText(QStringLiteral("还没有流水"));
        detailLabel_->setText(QStringLiteral("点右上角「记分」开始"));
    }
    applyColors();
}

QString PointEntryRow::mainText() const
{
    return mainLabel_->text();
}

QString PointEntryRow::detailText() const
{
    return detailLabel_->text();
}

void PointEntryRow::applyColors()
{
    QColor color = AppTheme::Colors::subtitle().color();
    if (entry_) {
        color = entry_->delta < 0 ? AppTheme::Colors::danger().color() : QColor::fromRgb(kGain);
    }
    QPalette palette = mainLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    mainLabel_->setPalette(palette);
}

std::function<void()> PointEntryRow::rowAction() const
{
    return entry_ ? onUndo : std::function<void()>();
}

void PointEntryRow::keyPressEvent(QKeyEvent* event)
{
    if (!runActionForKey(event)) {
        QWidget::keyPressEvent(event);
    }
}
