#include "points/PointSettingsRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

PointSettingsRow::PointSettingsRow(Kind kind, const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    titleLabel_ = FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::title(),
                                   QStringLiteral("pointSettingsRowTitle"), this);
    detailLabel_ = FormStyle::label(QString(), 12, QFont::Normal, AppTheme::Colors::subtitle(),
                                    QStringLiteral("pointSettingsRowDetail"), this);
    detailLabel_->setWordWrap(true);
    disclosure_ = FormStyle::label(QStringLiteral("›"), 20, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("pointSettingsRowDisclosure"), this);
    disclosure_->hide();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel_);
    texts->addWidget(detailLabel_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    row->addLayout(texts, 1);
    row->addWidget(disclosure_, 0, Qt::AlignVCenter);
    if (kind == Kind::CenteredAction) {
        titleLabel_->setAlignment(Qt::AlignCenter);
        detailLabel_->hide();
    }
}

void PointSettingsRow::setTexts(const QString& title, const QString& detail)
{
    titleLabel_->setText(title);
    detailLabel_->setText(detail);
}

void PointSettingsRow::setTitleColor(const QColor& color)
{
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    titleLabel_->setPalette(palette);
}

void PointSettingsRow::setAccessory(QWidget* accessory)
{
    accessory_ = accessory;
    accessory->setParent(this);
    static_cast<QHBoxLayout*>(layout())->addWidget(accessory, 0, Qt::AlignVCenter);
}

void PointSettingsRow::setDisclosure(bool shown)
{
    disclosure_->setVisible(shown);
}

QString PointSettingsRow::titleText() const
{
    return titleLabel_->text();
}

QString PointSettingsRow::detailText() const
{
    return detailLabel_->text();
}

void PointSettingsRow::run(std::function<void()> callback)
{
    if (callback) {
        callback();
    }
}

void PointSettingsRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        run(onTap);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PointSettingsRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        run(onTap);
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (onDelete) {
            run(onDelete);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PointSettingsRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!onDelete) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pointSettingsRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(QStringLiteral("删除"));
    QPointer<PointSettingsRow> self(this);
    connect(remove, &QAction::triggered, this, [self] {
        if (self) {
            run(self->onDelete);
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void PointSettingsRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 16, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
