/*
 * Builds one fixed-height row from a period, reading it only during construction: the cell keeps
 * no copy, so later changes to the record do not show by themselves. The delete button only emits
 * a signal and leaves the removal to whoever is connected. Icons are set inside theme callbacks.
 */
#include "timetable/TimetablePeriodCell.h"

#include "timetable/TimetablePeriod.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SingleClickRemoval.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TimetablePeriodCell::TimetablePeriodCell(const TimetablePeriod& period, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timetablePeriodCell"));
    setCursor(Qt::PointingHandCursor);
    AppTheme::followBackground(this, AppTheme::Colors::card());

    deleteButton_ = new QToolButton(this);
    deleteButton_->setObjectName(QStringLiteral("periodDeleteButton"));
    deleteButton_->setAutoRaise(true);
    deleteButton_->setToolTip(QStringLiteral("删除"));
    // The title is part of the name so that assistive tools can tell the rows apart, as in
    // "删除第1节".
    deleteButton_->setAccessibleName(QStringLiteral("删除") + period.title);
    AppTheme::follow(deleteButton_, [this] {
        deleteButton_->setIcon(
            SymbolIcon::tinted(QStringLiteral("minus.circle.fill"), AppTheme::Colors::danger()));
    });
    SingleClickRemoval::guard(deleteButton_);
    // Signal to signal: the checked flag of clicked is dropped, and the row stays until its owner
    // removes it.
    connect(deleteButton_, &QToolButton::clicked, this, &TimetablePeriodCell::deleteRequested);

    textLabel_ = FormStyle::label(
        period.title + QStringLiteral("    ") + period.startTime + QStringLiteral("–") + period.endTime, 17,
        QFont::DemiBold, AppTheme::Colors::title(), QStringLiteral("periodRowText"), this);
    auto* disclosure = new QLabel(this);
    // Without this the label itself would be the target of a press on the mark, not the row
    // beneath it.
    disclosure->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* handle = new QLabel(this);
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One callback redraws both marks. Each pixmap is drawn for its label's device pixel ratio to
    // stay sharp on scaled screens.
    AppTheme::follow(handle, [disclosure, handle] {
        disclosure->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14,
                                                 AppTheme::Colors::placeholder(),
                                                 disclosure->devicePixelRatioF()));
        handle->setPixmap(SymbolIcon::pixmap(QStringLiteral("line.3.horizontal"), 18,
                                             AppTheme::Colors::placeholder(), handle->devicePixelRatioF()));
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 16, 0);
    layout->setSpacing(10);
    layout->addWidget(deleteButton_);
    // The stretch of 1 gives the text all spare width, which pushes the two marks to the right
    // edge.
    layout->addWidget(textLabel_, 1);
    layout->addWidget(disclosure);
    layout->addWidget(handle);
    setFixedHeight(64);
}
