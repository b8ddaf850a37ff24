/*
 * Builds the popovers in which a date, a list row, a time or an action is picked. The list forms
 * share one path: makePopoverList() makes the list, onRowPicked() connects it, presentPopover()
 * shows it and takeKeyboard() gives it the focus. The date form puts a calendar on a screen inside
 * a NavigationController, whose bar buttons report the choice. In both, a pick dismisses the host
 * first and the caller's callback is handed to that dismissal, so the callback may open something
 * else.
 */
#include "ui_kit/DesktopChoice.h"

#include "storage/ClockTime.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/MenuLook.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/PopoverListDelegate.h"
#include "ui_kit/ViewController.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kListWidth = 280;
constexpr int kListRowHeight = 36;
constexpr int kActionWidth = 320;
constexpr int kActionRowHeight = 40;
constexpr int kMinutesPerDay = 24 * 60;

QListWidget* makePopoverList(const QString& objectName, int rowHeight)
{
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    list->setFrameShape(QFrame::NoFrame);
    // The view may measure one row and reuse its size, which holds because the delegate is given a
    // single row height.
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new PopoverListDelegate(rowHeight, list));
    // Without tracking, the list would get mouse moves only while a button is held.
    list->setMouseTracking(true);
    AppTheme::follow(list, [list] {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, AppTheme::Colors::card().color());
        list->setPalette(palette);
    });
    return list;
}

// The arrow keys and Return work as the popover opens, without a Tab first.
// Focus alone would make the first row current: a list that had no current
// row keeps none, so Return picks nothing until an arrow key chose a row.
void takeKeyboard(PopoverHost* host, QListWidget* list)
{
    if (!host) {
        return;
    }
    // Read before setFocus(), which can itself make the first row current.
    const bool hadCurrent = list->currentRow() >= 0;
    list->setFocus(Qt::PopupFocusReason);
    if (!hadCurrent) {
        list->setCurrentRow(-1);
        list->scrollToTop();
    }
}

// Reports the picked row after the popover has closed; a second activation of
// the same pick (click then double-click) is ignored by dismiss().
void onRowPicked(QListWidget* list, std::function<void(int)> picked)
{
    auto handle = [list, picked = std::move(picked)](QListWidgetItem* item) {
        const int row = list->row(item);
        PopoverHost* host = PopoverHost::containing(list);
        // Without a host there is nothing to dismiss, and row() is -1 for an item no longer in the
        // list; either way the pick is dropped.
        if (!host || row < 0) {
            return;
        }
        // The row number is copied into the callback, which therefore does not need the list once
        // the popover has closed.
        host->dismiss([picked, row] { picked(row); });
    };
    // Both signals are needed: itemActivated brings Return, itemClicked a single click where the
    // platform activates only on a double click.
    QObject::connect(list, &QListWidget::itemClicked, list, handle);
    QObject::connect(list, &QListWidget::itemActivated, list, handle);
}

int nearestTimeRow(const QTime& time, int minuteInterval, int rowCount)
{
    // The same rule as in timeOptions(), so that row n stands for n * step minutes. An interval
    // below 2, zero included, becomes 1, which also keeps the division valid.
    const int step = minuteInterval < 2 ? 1 : minuteInterval;
    const int minutes = time.hour() * 60 + time.minute();
    // Half a step is added before dividing, to round to the nearest row. 14:37 at 15 minutes: (877
    // + 7) / 15 = 58, which is 14:30. 23:58 would give row 96, past the end, and is held at row
    // 95, 23:45.
    return qMin(rowCount - 1, (minutes + step / 2) / step);
}

// Takes minutes since midnight: 65 gives "01:05".
QString timeText(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Days that cannot be chosen read as disabled: greyed, whatever their weekday.
void greyDaysOutOfRange(QCalendarWidget* calendar)
{
    // Only days around the month shown are formatted, so this must run again whenever the calendar
    // turns to another page. For June the loop covers 18 May to 15 July.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    QTextCharFormat disabled;
    disabled.setForeground(AppTheme::Colors::placeholder().color());
    // The grid shows up to two weeks of the months around the one shown.
    for (QDate day = first.addDays(-14); day <= first.addMonths(1).addDays(14); day = day.addDays(1)) {
        // Both limits are themselves choosable.
        const bool choosable = day >= calendar->minimumDate() && day <= calendar->maximumDate();
        calendar->setDateTextFormat(day, choosable ? QTextCharFormat() : disabled);
    }
}

ViewController* makeDateScreen(QCalendarWidget* calendar, bool allowsClear,
                               std::function<void(std::optional<QDate>)> onPicked)
{
    // `onPicked` gets the selected day from "完成" and nullopt from "清除". Closing the popover in
    // another way does not call it, so a caller can tell clearing from leaving the date alone.
    auto* screen = new ViewController;
    screen->setObjectName(QStringLiteral("desktopDateScreen"));
    screen->setTitle(QStringLiteral("选择日期"));
    AppTheme::followBackground(screen, AppTheme::Colors::card());
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(calendar);

    QPointer<QCalendarWidget> picker(calendar);
    auto report = [screen, onPicked](std::optional<QDate> date) {
        // Looked up when a button is pressed, because the screen is not in a popover yet while it
        // is being built.
        if (PopoverHost* host = PopoverHost::containing(screen)) {
            host->dismiss([onPicked, date] {
                if (onPicked) {
                    onPicked(date);
                }
            });
        }
    };
    screen->setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("完成"), QStringLiteral("datePickerDoneButton"),
        [picker, report] { report(picker ? std::optional<QDate>(picker->selectedDate()) : std::nullopt); },
        BarButtonItem::Style::Done)});
    // Must match the object name given to the "完成" button above, since the main action is found by
    // that name.
    screen->setMainBarItem(QStringLiteral("datePickerDoneButton"));
    // Return (or a double click) on a day confirms it, as "完成" does.
    QObject::connect(calendar, &QCalendarWidget::activated, screen, [screen] { screen->triggerMainAction(); });
    if (allowsClear) {
        screen->setLeftBarButtonItems(
            {BarButtonItem::withText(QStringLiteral("清除"), QStringLiteral("datePickerClearButton"),
                                     [report] { report(std::nullopt); })});
    }
    return screen;
}

// One row per option, the rows `isChecked` accepts marked; `openRow`, else the
// first marked row, current and scrolled to the middle.
PopoverHost* presentCheckedList(QWidget* from, const QStringList& options, const std::function<bool(int)>& isChecked,
                                std::function<void(int row)> onPickRow, int openRow = -1)
{
    QListWidget* list = makePopoverList(QStringLiteral("desktopChoiceList"), kListRowHeight);
    list->setFont(FormStyle::font(16));
    int firstChecked = -1;
    for (int row = 0; row < options.size(); ++row) {
        auto* item = new QListWidgetItem(options.at(row), list);
        // `isChecked` is called only in this loop, before the function returns, so callers may
        // pass a lambda that captures their locals by reference. `onPickRow` runs much later and
        // must own what it uses.
        const bool checked = isChecked(row);
        item->setData(PopoverListDelegate::CheckedRole, checked);
        // Options with equal text can all be marked; the list opens at the first of them.
        if (checked && firstChecked < 0) {
            firstChecked = row;
        }
    }
    onRowPicked(list, std::move(onPickRow));
    PopoverHost* host = DesktopChoice::presentPopover(list, from, DesktopChoice::listPopoverSize(options.size()));
    // An `openRow` outside the list, such as the default -1, falls back to the first marked row,
    // and -1 remains when no row is marked.
    const int current = openRow >= 0 && openRow < options.size() ? openRow : firstChecked;
    // Comes after presenting, as centring depends on the height the list was given, and before
    // takeKeyboard(), which would otherwise find no current row and leave none.
    if (host && current >= 0) {
        list->setCurrentRow(current);
        list->scrollToItem(list->item(current), QAbstractItemView::PositionAtCenter);
    }
    takeKeyboard(host, list);
    return host;
}

} // namespace

namespace DesktopChoice {

PopoverHost* presentPopover(QWidget* content, QWidget* from, const QSize& size)
{
    return PopoverHost::present(content, from, size);
}

PopoverHost* presentDate(QWidget* from, const QDate& date, const std::optional<QDate>& minimumDate,
                         const std::optional<QDate>& maximumDate, bool allowsClear,
                         std::function<void(std::optional<QDate>)> onPicked)
{
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("desktopDatePicker"));
    calendar->setLocale(QLocale(QStringLiteral("zh_CN")));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (minimumDate) {
        calendar->setMinimumDate(*minimumDate);
    }
    if (maximumDate) {
        calendar->setMaximumDate(*maximumDate);
    }
    // Set after the limits, because the calendar keeps its selected day within them, and before
    // the greying, because selecting a day also turns to its month. The page signal is connected
    // only below, so the first page is greyed by a direct call.
    calendar->setSelectedDate(date);
    greyDaysOutOfRange(calendar);
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar] { greyDaysOutOfRange(calendar); });

    auto* navigation = new NavigationController(makeDateScreen(calendar, allowsClear, std::move(onPicked)));
    PopoverHost* host = presentPopover(navigation, from, QSize(340, 408));
    // The arrow keys choose a day as the popover opens, without a Tab first.
    if (host) {
        calendar->setFocus(Qt::PopupFocusReason);
    }
    return host;
}

QSize listPopoverSize(qsizetype optionCount)
{
    // An empty list still gets the height of one row: 36 + 12 = 48 px. Three options give 120 px;
    // from 13 on (480 px) the height stays at 460 and the list scrolls.
    const qsizetype rows = qMax<qsizetype>(1, optionCount);
    return QSize(kListWidth, int(qMin<qsizetype>(460, rows * kListRowHeight + 12)));
}

PopoverHost* presentList(QWidget* from, const QStringList& options, const std::optional<QString>& selected,
                         std::function<void(const QString&)> onPick)
{
    // Matches by text, and nullopt marks no row. The pick callback keeps its own copy of the
    // options to turn the row back into its text.
    return presentCheckedList(
        from, options, [&](int row) { return selected && options.at(row) == *selected; },
        [options, onPick = std::move(onPick)](int row) {
            if (onPick) {
                onPick(options.at(row));
            }
        });
}

PopoverHost* presentListRows(QWidget* from, const QStringList& options, int selectedRow,
                             std::function<void(int row)> onPickRow)
{
    // Works by row number alone, so options with the same text stay distinct; -1 marks none.
    return presentCheckedList(
        from, options, [selectedRow](int row) { return row == selectedRow; },
        [onPickRow = std::move(onPickRow)](int row) {
            if (onPickRow) {
                onPickRow(row);
            }
        });
}

QStringList timeOptions(int minuteInterval)
{
    const int step = minuteInterval < 2 ? 1 : minuteInterval;
    QStringList options;
    // Starts at midnight and stops before 24:00. A step of 15 gives 96 rows up to 23:45; one that
    // does not divide the day, such as 7, ends at its last multiple, 23:55.
    for (int minutes = 0; minutes < kMinutesPerDay; minutes += step) {
        options.append(timeText(minutes));
    }
    return options;
}

PopoverHost* presentTime(QWidget* from, const QTime& time, int minuteInterval,
                         std::function<void(const QTime&)> onPicked)
{
    const QStringList options = timeOptions(minuteInterval);
    // An invalid time becomes an empty text, which matches no row.
    const QString held = time.isValid() ? ClockTime::format(time) : QString();
    // A time off the grid (14:37) opens at the nearest step, so the arrow keys
    // start from where the time is rather than from midnight; no row is marked.
    const int openRow = time.isValid() ? nearestTimeRow(time, minuteInterval, int(options.size())) : -1;
    return presentCheckedList(
        from, options, [&](int row) { return options.at(row) == held; },
        [options, onPicked = std::move(onPicked)](int row) {
            // The row's text is parsed back into a time; text that does not parse is not reported.
            const std::optional<QTime> picked = ClockTime::parse(options.at(row));
            if (picked && onPicked) {
                onPicked(*picked);
            }
        },
        openRow);
}

QSize actionPopoverSize(const QString& message, qsizetype actionCount)
{
    // Room for the title and its margins; a message adds its own height and 8 px more. Three
    // actions without a message give 3 * 40 + 52 + 8 = 180 px, and with a message 34 px high 222
    // px.
    int header = 52;
    if (!message.isEmpty()) {
        const QFontMetrics metrics(FormStyle::font(13));
        // The margins leave 292 of the 320 px for the label; measuring at 288 errs towards more
        // lines rather than fewer. The 200 here does not limit the result, hence the qMin below.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 288, 200), Qt::TextWordWrap, message);
        header += int(std::ceil(qMin(200, bounds.height()))) + 8;
    }
    const qsizetype height = actionCount * kActionRowHeight + header + 8;
    return QSize(kActionWidth, int(qMin<qsizetype>(560, height)));
}

PopoverHost* presentActions(QWidget* from, const QString& title, const QString& message,
                            const QList<DesktopAction>& actions)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("desktopActions"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(14, 12, 14, 10);
    header->setSpacing(6);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("desktopActionsTitle"));
    titleLabel->setFont(FormStyle::font(15, QFont::DemiBold));
    header->addWidget(titleLabel);
    QLabel* messageLabel = nullptr;
    if (!message.isEmpty()) {
        messageLabel = new QLabel(message);
        messageLabel->setObjectName(QStringLiteral("desktopActionsMessage"));
        messageLabel->setFont(FormStyle::font(13));
        messageLabel->setWordWrap(true);
        header->addWidget(messageLabel);
    }
    AppTheme::follow(content, [titleLabel, messageLabel] {
        titleLabel->setStyleSheet(QStringLiteral("color: %1").arg(AppTheme::Colors::title().color().name()));
        // Stays null when there is no message.
        if (messageLabel) {
            messageLabel->setStyleSheet(
                QStringLiteral("color: %1").arg(AppTheme::Colors::subtitle().color().name()));
        }
    });
    layout->addLayout(header);

    QListWidget* list = makePopoverList(QStringLiteral("desktopActionList"), kActionRowHeight);
    for (const DesktopAction& action : actions) {
        auto* item = new QListWidgetItem(action.title, list);
        item->setFont(FormStyle::font(15, action.isPreferred ? QFont::DemiBold : QFont::Normal));
        // A title that MenuLook takes for a deletion is coloured as danger even when the action is
        // not flagged. Danger also wins over the preferred colour, while a preferred action keeps
        // its heavier font.
        if (action.isDestructive || MenuLook::namesDeletion(action.title)) {
            item->setData(Qt::ForegroundRole, AppTheme::Colors::danger().color());
        } else if (action.isPreferred) {
            item->setData(Qt::ForegroundRole, AppTheme::Colors::primary().color());
        }
    }
    // The stretch gives the list all height left under the header, so it is the list that scrolls
    // when the popover reaches its 560 px limit.
    layout->addWidget(list, 1);
    // Rows were added one per action in order, so the row number indexes `actions`, held here as a
    // copy because the handler runs after this function has returned.
    onRowPicked(list, [actions](int row) {
        if (actions.at(row).handler) {
            actions.at(row).handler();
        }
    });
    PopoverHost* host = presentPopover(content, from, actionPopoverSize(message, actions.size()));
    // No row has been made current, so Return cannot run an action, a destructive one included,
    // until an arrow key has chosen it.
    takeKeyboard(host, list);
    return host;
}

} // namespace DesktopChoice
