/*
 * Holds the chosen day and offers three ways to change it: back, forward and a date picker. All of
 * them go through showDay(), which checks the day, stores it, redraws the label and then emits
 * dayChanged. The constructor sets today directly, without a signal, so an owner reads day() for
 * its first fill.
 */
#include "attendance/DayStepBar.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

DayStepBar::DayStepBar(const QString& namePrefix, QWidget* parent)
    : SoftCardView(parent)
    , day_(Clock::today())
{
    setObjectName(namePrefix + QStringLiteral("DateBar"));
    setFixedHeight(48);
    // Made in the order they stand, which is the order Tab takes them.
    QPushButton* previous =
        stepButton(QStringLiteral("chevron.left"), namePrefix + QStringLiteral("PrevDay"), -1);
    dateLabel_ = new QPushButton(StudentDateFormat::displayDay(day_), this);
    dateLabel_->setObjectName(namePrefix + QStringLiteral("DateLabel"));
    dateLabel_->setFlat(true);
    dateLabel_->setFont(FormStyle::font(17, QFont::DemiBold));
    FormStyle::followTextColor(dateLabel_, AppTheme::Colors::title());
    connect(dateLabel_, &QPushButton::clicked, this, [this] { pickDay(); });
    QPushButton* next =
        stepButton(QStringLiteral("chevron.right"), namePrefix + QStringLiteral("NextDay"), 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(previous);
    row->addStretch(1);
    row->addWidget(dateLabel_);
    row->addStretch(1);
    row->addWidget(next);
}

QPushButton* DayStepBar::stepButton(const QString& symbol, const QString& objectName, int step)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    // The icon is a tinted picture, so it is drawn again through AppTheme::follow instead of being
    // coloured once.
    AppTheme::follow(button, [button, symbol] {
        button->setIcon(SymbolIcon::tinted(symbol, AppTheme::Colors::title().color()));
    });
    // day_ is read at the click, so steps add up. addDays crosses months: one day back from 1 May
    // is 30 April.
    connect(button, &QPushButton::clicked, this, [this, step] { showDay(day_.addDays(step)); });
    return button;
}

void DayStepBar::showDay(const QDate& day)
{
    // Today is asked for again on each call, so a bar left open past midnight can step on to the
    // new day. A refused day changes nothing and emits nothing.
    if (!day.isValid() || day > Clock::today()) {
        return;
    }
    // The day is stored before the signal, because listeners may read day() instead of the
    // argument. Choosing the day already shown still emits.
    day_ = day;
    dateLabel_->setText(StudentDateFormat::displayDay(day_));
    Q_EMIT dayChanged(day_);
}

void DayStepBar::pickDay()
{
    // The picker may answer after the bar is destroyed; the QPointer is then null and the answer
    // is dropped. An empty answer leaves the day as it was.
    QPointer<DayStepBar> self(this);
    DesktopChoice::presentDate(dateLabel_, day_, std::nullopt, Clock::today(), false,
                               [self](std::optional<QDate> picked) {
                                   if (self && picked) {
                                       self->showDay(*picked);
                                   }
                               });
}
