/*
 * Builds a settings row from a title, a detail line, an arrow that starts hidden and an optional
 * accessory, and turns input into callbacks. A left click or Enter runs onTap, while the delete
 * keys lead to onDelete through a confirmation. The callbacks are plain public members, looked up
 * when the input arrives, so they can be set or replaced after construction.
 */
#include "points/PointSettingsRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SimpleAlert.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

PointSettingsRow::PointSettingsRow(Kind kind, const QString& objectName, QWidget* parent)
    : PointListRow(QStringLiteral("删除"), QStringLiteral("pointSettingsRowMenu"), parent)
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
    auto* texts = FormStyle::textColumn({titleLabel_, detailLabel_}, 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    row->addLayout(texts, 1);
    row->addWidget(disclosure_, 0, Qt::AlignVCenter);
    // The detail label is hidden so the centred title stands alone; setTexts still fills it,
    // without showing it.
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
    // Changing a copy of the label's palette replaces the text colour and keeps its other roles.
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    titleLabel_->setPalette(palette);
}

void PointSettingsRow::setAccessory(QWidget* accessory)
{
    accessory_ = accessory;
    accessory->setParent(this);
    // The cast relies on the constructor having installed a QHBoxLayout. The accessory is
    // appended, so it sits to the right of the disclosure arrow.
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

void PointSettingsRow::tap()
{
    // A copy runs: the tap may reload the screen, which rebinds this row.
    const std::function<void()> callback = onTap;
    if (callback) {
        callback();
    }
}

void PointSettingsRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the row cancels the click, as with a normal button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PointSettingsRow::keyPressEvent(QKeyEvent* event)
{
    // Without onDelete these keys go to QWidget like any unhandled key, so a parent can still use
    // them.
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tap();
    } else if (deleteKey && onDelete) {
        askBeforeDelete();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// A key is easier to press by accident than the menu's 删除 is to choose.
void PointSettingsRow::askBeforeDelete()
{
    // Copied out of the member first, as tap() does, because a reload may rebind or replace this
    // row.
    const std::function<void()> remove = onDelete;
    SimpleAlert::confirmDestructive(this, deleteQuestion, deleteNote, remove);
}

std::function<void()> PointSettingsRow::rowAction() const
{
    // Empty when the row has no onDelete.
    return onDelete;
}
