#include "points/PointEntryRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kGain = 0x059669;

} // namespace

PointEntryRow::PointEntryRow(QWidget* parent)
    : QWidget(parent)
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

void PointEntryRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!entry_) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pointEntryMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* undo = menu->addAction(QStringLiteral("撤销"));
    QPointer<PointEntryRow> self(this);
    connect(undo, &QAction::triggered, this, [self] {
        if (self && self->onUndo) {
            const std::function<void()> undo = self->onUndo;
            undo();
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void PointEntryRow::keyPressEvent(QKeyEvent* event)
{
    if (entry_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onUndo) {
        // A copy: the undo reloads the ledger, which rebinds this row.
        const std::function<void()> undo = onUndo;
        undo();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PointEntryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 16, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
