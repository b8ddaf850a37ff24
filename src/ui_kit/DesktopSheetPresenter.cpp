/*
 * Places and opens menus and modal sheets, and finds a sheet again from a widget inside it. What
 * it opens does not block and deletes itself on close, so a caller must not use the plain pointer
 * after that. A sheet is known by being a QDialog with the shared object name: presentSheet() sets
 * the name, sheetContaining() climbs the parents looking for it, and dismissSheet() closes what
 * that finds.
 */
#include "ui_kit/DesktopSheetPresenter.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheet.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ModalPlacement.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopupPlacement.h"
#include "ui_kit/ViewController.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const char* const kSheetName = "desktopSheet";

} // namespace

namespace DesktopSheetPresenter {

QPoint actionSheetAnchor(const QWidget* presentingView)
{
    const QRect bounds = presentingView->rect();
    // A view 30 px high gives 24, one 100 px high gives 50, and one 400 px high is held to 80.
    const int y = qMin(qMax(bounds.height() / 2, 24), 80);
    return presentingView->mapToGlobal(QPoint(bounds.width() / 2, y));
}

void presentActionSheet(QMenu* menu, QWidget* presentingView, QWidget* source)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FocusKeeper::keepFor(menu, presentingView ? presentingView : menu->parentWidget());
    // The style has to be applied before sizeHint() is read, or the menu could be placed by a size
    // it does not open with.
    menu->ensurePolished();
    const QSize size = menu->sizeHint();
    QPoint position;
    if (source) {
        const QRect area = PopupPlacement::area(source, size);
        position =
            PopupPlacement::beside(size, QRect(source->mapToGlobal(QPoint(0, 0)), source->size()), area);
    } else if (presentingView) {
        const QPoint anchor = actionSheetAnchor(presentingView);
        // A menu 200 px wide with its anchor at x 500 starts at x 400.
        position = QPoint(anchor.x() - size.width() / 2, anchor.y());
    }
    menu->popup(position);
}

QPoint contextMenuPosition(const QWidget* row, const QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        return event->globalPos();
    }
    // A little in from the row's leading edge, level with its middle, so the
    // menu opens over the row it belongs to.
    return row->mapToGlobal(QPoint(qMin(24, row->width() / 2), row->height() / 2));
}

void presentContextMenu(QMenu* menu, const QPoint& globalPos)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FocusKeeper::keepFor(menu, menu->parentWidget());
    menu->ensurePolished();
    const QSize size = menu->sizeHint();
    // A corner at the pointer, turned to the left or upwards where the window ends.
    const QRect area = PopupPlacement::area(menu->parentWidget(), size);
    // The empty rectangle at the pointer takes the place of a source widget, so the placement rule
    // of action sheets serves here too.
    menu->popup(PopupPlacement::beside(size, QRect(globalPos, QSize(0, 0)), area));
}

QDialog* presentSheet(QWidget* presenter, QWidget* content, const QString& title, const QSize& size)
{
    auto* sheet = new DesktopSheet(presenter ? presenter->window() : nullptr);
    sheet->setObjectName(QString::fromLatin1(kSheetName));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowTitle(title.isEmpty() ? content->windowTitle() : title);
    AppTheme::followBackground(sheet, AppTheme::Colors::background());
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // No larger than the window it covers: what does not fit scrolls inside
    // the sheet, under its bar and above its buttons.
    const QSize wanted = size.isValid() ? size : sheet->sizeHint();
    // Only a size with a negative side, like the default QSize(), falls back to sizeHint(), which
    // is why the content must be in the layout by then.
    sheet->resize(ModalPlacement::fitted(wanted, presenter ? presenter->window() : nullptr));
    ModalPlacement::attach(sheet);
    FocusKeeper::keepFor(sheet, presenter);
    sheet->open();
    return sheet;
}

QDialog* presentScreen(QWidget* presenter, ViewController* screen, const QSize& size)
{
    // Once in the sheet, this controller is the one DesktopSheet::reject() finds and asks before
    // it closes.
    auto* navigation = new NavigationController(screen);
    return presentSheet(presenter, navigation, screen->title(), size.isValid() ? size : QSize(540, 620));
}

QDialog* sheetContaining(const QWidget* widget)
{
    // The walk starts at the widget itself, so a sheet finds itself. The nearest match wins: from
    // a sheet opened over another sheet, the upper one is returned.
    for (auto* current = const_cast<QWidget*>(widget); current; current = current->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(current);
            dialog && dialog->objectName() == QLatin1String(kSheetName)) {
            return dialog;
        }
    }
    return nullptr;
}

void dismissSheet(QWidget* widget, std::function<void()> after)
{
    if (QDialog* sheet = sheetContaining(widget)) {
        // done() does not pass through DesktopSheet::reject(), so the navigation stack is not
        // asked. The deletion on close waits for the event loop, while `after` runs right here.
        sheet->done(QDialog::Accepted);
    }
    if (after) {
        after();
    }
}

} // namespace DesktopSheetPresenter
