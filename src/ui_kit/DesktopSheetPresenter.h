#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QContextMenuEvent;
class QDialog;
class QMenu;
class QWidget;
class ViewController;

// Every action sheet and every sheet-style screen is presented through here.
namespace DesktopSheetPresenter {

// Where an action sheet without a source goes: the horizontal middle of the
// presenting view, and its vertical middle held between 24 and 80 px from its
// top; in global coordinates.
QPoint actionSheetAnchor(const QWidget* presentingView);

// Opens `menu` without blocking and deletes it after it closes. With `source`
// it opens below that widget; without, centred on actionSheetAnchor().
void presentActionSheet(QMenu* menu, QWidget* presentingView, QWidget* source = nullptr);

// Where a row's context menu opens: at the pointer for a right-click, and at
// the row itself for the menu key or Shift+F10. In global coordinates.
QPoint contextMenuPosition(const QWidget* row, const QContextMenuEvent* event);

// Opens `menu` with a corner at `globalPos`, inside its window, without
// blocking, and deletes it after it closes.
void presentContextMenu(QMenu* menu, const QPoint& globalPos);

// Shows `content` as a window-modal sheet over the presenter's window and
// returns the sheet window (deleted when closed). An empty `size` takes the
// content's own size.
QDialog* presentSheet(QWidget* presenter, QWidget* content, const QString& title = QString(),
                      const QSize& size = QSize());

// Shows `screen` in its own navigation stack (its title and bar buttons on
// the bar) as a sheet, 540 x 620 unless `size` says otherwise. The screen
// closes it with dismissSheet(this, ...).
QDialog* presentScreen(QWidget* presenter, ViewController* screen, const QSize& size = QSize());

// Closes the sheet that shows `widget`, then runs `after`. Without a sheet,
// `after` still runs.
void dismissSheet(QWidget* widget, std::function<void()> after = {});

// The sheet that shows `widget`, if any.
QDialog* sheetContaining(const QWidget* widget);

} // namespace DesktopSheetPresenter
