#pragma once

#include <QDate>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class PopoverHost;
class QWidget;

// One entry of an action popover. A destructive entry, and every entry
// titled as a deletion ("删除…"), is drawn in the danger colour.
struct DesktopAction {
    QString title;
    bool isPreferred = false;
    std::function<void()> handler;
    bool isDestructive = false;
};

// The popover pickers of the desktop: each is anchored to a widget, closes on
// a pick and reports the pick only after it has closed. A click outside closes
// it without reporting. Every helper returns the popover, or nullptr when the
// anchor is in no shown window (then nothing is ever reported).
namespace DesktopChoice {

PopoverHost* presentPopover(QWidget* content, QWidget* from, const QSize& size);

// "选择日期" with "完成", and "清除" (reporting no date) when `allowsClear`.
PopoverHost* presentDate(QWidget* from, const QDate& date, const std::optional<QDate>& minimumDate,
                         const std::optional<QDate>& maximumDate, bool allowsClear,
                         std::function<void(std::optional<QDate>)> onPicked);

PopoverHost* presentList(QWidget* from, const QStringList& options, const std::optional<QString>& selected,
                         std::function<void(const QString&)> onPick);
// The same list told apart by row, for options that may repeat a text.
PopoverHost* presentListRows(QWidget* from, const QStringList& options, int selectedRow,
                             std::function<void(int row)> onPickRow);

// The times of day on a grid of `minuteInterval` minutes (1 when below 2). A
// time off the grid marks no row and opens at the nearest one.
PopoverHost* presentTime(QWidget* from, const QTime& time, int minuteInterval,
                         std::function<void(const QTime&)> onPicked);

PopoverHost* presentActions(QWidget* from, const QString& title, const QString& message,
                            const QList<DesktopAction>& actions);

// The sizes the helpers use, for their callers' layouts.
QSize listPopoverSize(qsizetype optionCount);
QSize actionPopoverSize(const QString& message, qsizetype actionCount);
QStringList timeOptions(int minuteInterval);

} // namespace DesktopChoice
