/*
 * Draws one clickable row with a title, an optional hint below it and a tick on the right. bind()
 * fills the three labels, which are the row's only state: the getters read the labels back. A
 * click merely emits clicked() and does not change the tick; the owner decides and calls bind()
 * again.
 */
#include "ui_kit/SheetColumnCell.h"

#include "storage/SheetColumn.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SheetColumnCell::SheetColumnCell(QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(this))
    , detail_(new QLabel(this))
    , check_(new QLabel(QStringLiteral("✓"), this))
{
    setObjectName(QStringLiteral("sheetColumnCell"));
    setCursor(Qt::PointingHandCursor);
    AppTheme::followBackground(this, AppTheme::Colors::card());

    title_->setObjectName(QStringLiteral("sheetColumnTitle"));
    title_->setFont(FormStyle::font(17, QFont::Medium));
    FormStyle::followTextColor(title_, AppTheme::Colors::title());

    detail_->setObjectName(QStringLiteral("sheetColumnDetail"));
    detail_->setFont(FormStyle::font(14, QFont::Normal));
    detail_->setWordWrap(true);
    // At most two lines.
    detail_->setMaximumHeight(detail_->fontMetrics().lineSpacing() * 2);
    FormStyle::followTextColor(detail_, AppTheme::Colors::subtitle());

    check_->setObjectName(QStringLiteral("sheetColumnCheck"));
    check_->setFont(FormStyle::font(17, QFont::DemiBold));
    check_->setFixedWidth(20);
    FormStyle::followTextColor(check_, AppTheme::Colors::primary());

    auto* texts = FormStyle::textColumn({title_, detail_}, 2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addLayout(texts, 1);
    layout->addWidget(check_);
    setMinimumHeight(56);
}

void SheetColumnCell::bind(const SheetColumn& column, bool checked)
{
    title_->setText(column.required ? column.id + QStringLiteral("（必留）") : column.id);
    detail_->setText(column.hint);
    // A hidden label takes no room in the layout, so a row without a hint shows its title alone.
    detail_->setVisible(!column.hint.isEmpty());
    // Keeps its width when unticked so the texts do not move.
    check_->setText(checked ? QStringLiteral("✓") : QString());
}

QString SheetColumnCell::titleText() const
{
    return title_->text();
}

QString SheetColumnCell::detailText() const
{
    // isVisibleTo() asks whether the label would show if the row did, so the answer is right even
    // while the row itself is not on screen.
    return detail_->isVisibleTo(this) ? detail_->text() : QString();
}

bool SheetColumnCell::isChecked() const
{
    return !check_->text().isEmpty();
}

void SheetColumnCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that got the press, so letting go outside the row must be
    // ruled out here; this lets the user cancel a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
    QWidget::mouseReleaseEvent(event);
}
