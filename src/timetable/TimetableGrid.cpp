/*
 * Turns a timetable snapshot into a card of rows: one for the weekdays, then one per period.
 * makeGrid() reads the clock once, so the week number, the current time and today's column agree
 * across the grid. It asks the snapshot for the lessons visible in each slot and hands them to
 * makeCell(), while makePeriodLabel() makes the button that starts each row. Nothing is kept
 * between calls: the buttons carry copies of their period, weekday and lessons, which the tap
 * handlers can read from the button they are given.
 */
#include "timetable/TimetableGrid.h"

#include "platform/Clock.h"
#include "storage/ClockTime.h"
#include "timetable/TimetableCellText.h"
#include "timetable/TimetablePeriodButton.h"
#include "timetable/TimetableSlotButton.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SoftCardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QLabel* headerLabel(const QString& text, bool isToday)
{
    auto* label = new QLabel(text);
    label->setObjectName(isToday ? QStringLiteral("gridTodayHeader") : QStringLiteral("gridDayHeader"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(FormStyle::font(14, QFont::DemiBold));
    if (isToday) {
        // Text and fill in one style sheet, so that both follow the look.
        AppTheme::follow(label, [label] {
            label->setStyleSheet(
                QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
                    .arg(AppTheme::Colors::primary().color().name(), TimetableGrid::todayTint().name()));
        });
    } else {
        FormStyle::followTextColor(label, AppTheme::Colors::title());
    }
    return label;
}

QWidget* row(const QList<QWidget*>& views, int height)
{
    auto* widget = new QWidget;
    widget->setFixedHeight(height);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* view : views) {
        // An ignored width hint and an equal stretch give every view in the row the same width,
        // whatever its text. The header and the period rows are separate layouts, so their columns
        // line up only because of this and the shared spacing.
        view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        layout->addWidget(view, 1);
    }
    return widget;
}

} // namespace

namespace TimetableGrid {

QColor todayTint()
{
    // In the dark look a faint primary over the card, as the light one is over white.
    static const AdaptiveColor tint = AppTheme::Colors::adaptive(0xEEF2FF, 0x252540);
    // The static holds both shades, and the colour is picked on each call. A caller that must keep
    // up with the look therefore has to ask again, as the AppTheme::follow callbacks here do.
    return tint.color();
}

QString cellText(const QList<TimetableLesson>& lessons)
{
    return lessons.isEmpty() ? QStringLiteral("+") : TimetableCellText::of(lessons);
}

QWidget* makeGrid(const TimetableSnapshot& snapshot, TimetableWeekFilter filter, const Taps& taps)
{
    const QList<TimetableWeekday> days = TimetableWeekday::firstDays(snapshot.settings.weekdayCount);
    const std::optional<TimetableWeekday> today = TimetableWeekday::today();
    // The week is worked out from today's date, once for the whole grid, and passed with the
    // filter to each slot's lookup.
    const int week = snapshot.settings.resolvedWeekNumber(Clock::today());
    const QString now = ClockTime::format(Clock::now().time());

    auto* card = new SoftCardView;
    card->setObjectName(QStringLiteral("timetableGrid"));
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(8, 10, 8, 10);
    stack->setSpacing(4);

    QList<QWidget*> header{FormStyle::label(QStringLiteral("节次"), 12, QFont::Medium,
                                            AppTheme::Colors::subtitle(),
                                            QStringLiteral("gridPeriodHeader"))};
    qobject_cast<QLabel*>(header.first())->setAlignment(Qt::AlignCenter);
    for (const TimetableWeekday day : days) {
        // `today` is optional. When it is empty it equals no day, so no column is marked.
        header.append(headerLabel(day.shortTitle(), today == day));
    }
    stack->addWidget(row(header, 28));

    for (const TimetablePeriod& period : snapshot.periods) {
        TimetablePeriodButton* periodButton = makePeriodLabel(period, now);
        // `taps` is captured by copy because the caller's reference may be gone by the time of a
        // click. The button is also the context object, so the connection ends with it. An unset
        // handler makes the tap do nothing.
        QObject::connect(periodButton, &QAbstractButton::clicked, periodButton, [periodButton, taps] {
            if (taps.period) {
                taps.period(periodButton);
            }
        });
        QList<QWidget*> views{periodButton};
        for (const TimetableWeekday day : days) {
            TimetableSlotButton* cell = makeCell(
                day, period, snapshot.lessonsVisible(day, period.localId, filter, week), today == day);
            QObject::connect(cell, &QAbstractButton::clicked, cell, [cell, taps] {
                if (taps.slot) {
                    taps.slot(cell);
                }
            });
            views.append(cell);
        }
        stack->addWidget(row(views, 68));
    }
    // Without periods the loop adds no rows, so the card would show the weekday header alone. This
    // line tells the teacher where to add them.
    if (snapshot.periods.isEmpty()) {
        QLabel* empty =
            FormStyle::label(QStringLiteral("还没有节次，请先点右上角「设置」添加。"), 14, QFont::Normal,
                             AppTheme::Colors::subtitle(), QStringLiteral("gridNoPeriodsLabel"));
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        stack->addWidget(empty);
    }
    return card;
}

TimetablePeriodButton* makePeriodLabel(const TimetablePeriod& period, const QString& now)
{
    auto* button = new TimetablePeriodButton;
    button->setObjectName(QStringLiteral("timetablePeriodButton"));
    button->period = period;
    const QColor tint = period.tintColor();
    // The start counts and the end does not. With a period from "08:00" to "08:40", the label is
    // strong at "08:00" and faint again at "08:40", so of two periods that touch only the later
    // one is marked. Comparing text gives the order of time only while both sides are zero-padded
    // "HH:mm".
    const bool inProgress = !(now < period.startTime) && now < period.endTime;
    button->setFillColor(withAlpha(tint, inProgress ? 0.2f : 0.1f));
    button->setFont(FormStyle::font(12, QFont::DemiBold));
    button->setText(period.title);
    button->setTextColor(tint);
    button->setMaximumLines(1);
    button->setDetailText(period.startTime, withAlpha(tint, 0.8f));
    button->setAccessibleName(period.title + QStringLiteral(" ") + period.startTime);
    return button;
}

TimetableSlotButton* makeCell(TimetableWeekday day, const TimetablePeriod& period,
                              const QList<TimetableLesson>& lessons, bool isToday)
{
    auto* button = new TimetableSlotButton;
    button->setObjectName(QStringLiteral("timetableSlotButton"));
    button->weekday = day;
    button->period = period;
    button->lessons = lessons;
    button->setText(cellText(lessons));
    // The line breaks of a cell with several lines become spaces, so the accessible name reads as
    // one sentence: day, period, then the cell's text.
    button->setAccessibleName(day.label() + QStringLiteral(" ") + period.title + QStringLiteral(" ") +
                              button->text().replace(QChar(u'\n'), QChar(u' ')));
    if (lessons.isEmpty()) {
        // An empty cell takes its colours from the look, so they are set inside follow and change
        // with it. `isToday` matters only here: a cell with lessons keeps its lesson's tint in
        // today's column too.
        AppTheme::follow(button, [button, isToday] {
            button->setTextColor(AppTheme::Colors::placeholder().color());
            button->setFillColor(isToday ? todayTint() : AppTheme::Colors::inputFill().color());
        });
    } else {
        // The first lesson colours the whole cell, even when several share the slot, so the order
        // of `lessons` decides the colour.
        const QColor tint = lessons.first().tintColor();
        button->setTextColor(tint);
        button->setFillColor(withAlpha(tint, 0.12f));
    }
    return button;
}

} // namespace TimetableGrid
