/*
 * Wraps an item view with what a record list needs: opening, deleting and a context menu for a
 * row, an empty note, and reloading. Clicks come from the view's signal, keys and menu requests
 * through eventFilter(); they end in openRow(), deleteAsking() and showMenu(), which act through
 * the callbacks `open`, `deletion` and `actions` and do nothing where one is not set. reload() has
 * no effect until reloadOn() has supplied the function it runs.
 */
#include "ui_kit/RecordListView.h"

#include "platform/NotificationCenter.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellDelegate.h"
#include "ui_kit/RecordListModel.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/RowSelectionLook.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

namespace {

// The view comes back without a parent, which the other constructor sets. It owns `cell` but not
// the model.
QAbstractItemView* recordRowListView(QAbstractItemModel* model, QAbstractItemDelegate* cell)
{
    auto* view = new RowListView;
    view->setModel(model);
    cell->setParent(view);
    view->setItemDelegate(cell);
    // Uniform sizes let the view measure one row for all, so they are used only when the delegate
    // is a ListCellDelegate that says its rows share a height.
    const auto* listCell = dynamic_cast<const ListCellDelegate*>(cell);
    view->setUniformItemSizes(listCell && listCell->rowsShareHeight());
    return view;
}

} // namespace

RecordListView::RecordListView(QAbstractItemModel* model, QAbstractItemDelegate* cell, const Names& names,
                               QWidget* parent)
    : RecordListView(recordRowListView(model, cell), names, parent)
{
}

RecordListView::RecordListView(QAbstractItemView* view, const Names& names, QWidget* parent)
    : QWidget(parent)
    , view_(view)
    , menuName_(names.menu)
    , current_(view, [this](int row) { return keyOf(row); })
{
    view_->setParent(this);
    view_->setObjectName(names.table);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keys arrive at the view and menu requests made with the mouse at its viewport, so both are
    // watched.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    styleView();
    connect(view_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    keepCurrentSelected();

    emptyLabel_ =
        FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::subtitle(), names.empty, this);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setContentsMargins(32, 0, 32, 0);
    emptyLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyLabel_->hide();

    EmptyNoteOverlay::lay(this, view_, emptyLabel_);
}

void RecordListView::styleView()
{
    view_->setFrameShape(QFrame::NoFrame);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setMouseTracking(true);
    if (qobject_cast<QListWidget*>(view_)) {
        // Row widgets draw no background of their own; the list draws the
        // card, the separator and the selection behind them.
        AppTheme::follow(view_, [view = view_] {
            view->setStyleSheet(
                QStringLiteral("QListWidget { background: %1; } "
                               "QListWidget::item { background: %2; border-bottom: 1px solid %3; } "
                               "QListWidget::item:selected { background: %4; }")
                    .arg(AppTheme::Colors::background().color().name(),
                         AppTheme::Colors::card().color().name(),
                         AppTheme::Colors::separator().color().name(),
                         RowSelectionLook::background().name()));
        });
        return;
    }
    // Starts from the view's present palette so that only the base colour changes.
    AppTheme::follow(view_, [view = view_] {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, AppTheme::Colors::background());
        view->setPalette(palette);
    });
}

// The view must have its model by now: setModel() gives a view a new selection model, and the
// connection is to the present one.
void RecordListView::keepCurrentSelected()
{
    // The row the keys act on shows as selected, also when the keyboard
    // brought the focus in without choosing one.
    const auto follow = [this](const QModelIndex& current) {
        // select() leaves the current index alone, so this does not trigger itself again.
        if (current.isValid() && !view_->selectionModel()->isSelected(current)) {
            view_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        }
    };
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
}

int RecordListView::rowCount() const
{
    return view_->model() ? view_->model()->rowCount() : 0;
}

bool RecordListView::hasRow(int row) const
{
    return row >= 0 && row < rowCount();
}

int RecordListView::currentRow() const
{
    return current_.currentRow();
}

QString RecordListView::keyOf(int row) const
{
    if (!hasRow(row)) {
        return QString();
    }
    return recordKey ? recordKey(row)
                     : view_->model()->index(row, 0).data(RecordListModel::RecordKeyRole).toString();
}

QString RecordListView::nameOf(int row) const
{
    // Expects a valid row; deleteAsking() checks it first.
    return recordName ? recordName(row) : view_->model()->index(row, 0).data(Qt::DisplayRole).toString();
}

void RecordListView::showEmptyText(bool empty, const QString& text)
{
    emptyLabel_->setText(text);
    emptyLabel_->setVisible(empty);
}

// Takes over `rows`: they become the list's, or are deleted when the view is not a QListWidget.
void RecordListView::setRowWidgets(const QList<QWidget*>& rows, int minimumHeight)
{
    auto* list = qobject_cast<QListWidget*>(view_);
    if (!list) {
        qDeleteAll(rows);
        return;
    }
    // The old rows leave at once, not only when their deletion comes round.
    for (int index = 0; index < list->count(); ++index) {
        QListWidgetItem* item = list->item(index);
        if (QWidget* old = list->itemWidget(item)) {
            list->removeItemWidget(item);
            old->hide();
            old->setParent(nullptr);
        }
    }
    list->clear();
    for (QWidget* row : rows) {
        row->setAutoFillBackground(false);
        auto* item = new QListWidgetItem(list);
        // Only the height is asked for: with a minimum of 56, a row wanting 72 gets 72 and one
        // wanting 40 gets 56.
        item->setSizeHint(QSize(0, std::max(minimumHeight, row->sizeHint().height())));
        list->setItemWidget(item, row);
    }
}

// isVisibleTo() asks whether the list or a parent below the window is hidden, whatever the state
// of the window itself.
void RecordListView::openRow(int row)
{
    // A double click reports its row twice; once the first has opened a
    // screen over the list, the second is not the teacher's.
    if (hasRow(row) && open && view_->isVisibleTo(window())) {
        open(row);
    }
}

QMenu* RecordListView::contextMenuFor(int row)
{
    if (!hasRow(row) || !actions) {
        return nullptr;
    }
    return RecordRowMenu::make(this, menuName_, actions(row));
}

RecordRowAction RecordListView::deleteAction(int row) const
{
    // With no `deletion` set, the action keeps its title but has an empty function.
    return {QStringLiteral("删除"), deletion ? deletion(row).run : std::function<void()>()};
}

void RecordListView::deleteAsking(int row)
{
    if (!hasRow(row) || !deletion) {
        return;
    }
    const RecordDeletion asked = deletion(row);
    if (!asked.run) {
        return;
    }
    if (!asked.asks) {
        asked.run();
        return;
    }
    // A key reaches a row she may not be looking at: the question says which.
    const QString title =
        asked.title.isEmpty() ? QStringLiteral("删除「%1」？").arg(nameOf(row)) : asked.title;
    SimpleAlert::confirmDestructive(this, title, asked.message, asked.run);
}

void RecordListView::changeRecords(const QString& failureTitle, const std::function<void()>& call)
{
    // After a failed call the list is not reloaded.
    if (runOrAlert(this, failureTitle, call)) {
        reload();
    }
}

void RecordListView::showMenu(int row, const QPoint& globalPos)
{
    if (QMenu* menu = contextMenuFor(row)) {
        DesktopSheetPresenter::presentContextMenu(menu, globalPos);
    }
}

void RecordListView::reloadOn(const QStringList& notifications, std::function<void()> reload)
{
    reload_ = std::move(reload);
    for (const QString& name : notifications) {
        // `this->` is needed: the bare name is the parameter, already moved from.
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { this->reload(); });
    }
}

void RecordListView::reload()
{
    if (!reload_) {
        return;
    }
    // The reload runs inside keepCurrentRow() because listing the rows again can change their
    // order, and a bare row number would then point at another record.
    keepCurrentRow([this] { reloading_.run(reload_); });
}

void RecordListView::keepCurrentRow(const std::function<void()>& change)
{
    current_.keepThrough(change);
}

void RecordListView::makeCurrent(const QString& key)
{
    current_.moveTo(key);
}

bool RecordListView::handleKey(QKeyEvent* event)
{
    // Ctrl+Enter or Shift+Delete are left to the view; the keypad flag is let through because the
    // keypad's Enter carries it.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // The key counts as handled even when there is no current row or it cannot be deleted.
        deleteAsking(currentRow());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentRow() < 0) {
            return false;
        }
        openRow(currentRow());
        return true;
    default:
        return false;
    }
}

bool RecordListView::handleContextMenu(QObject* watched, QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key has no pointer position, so the menu opens at the middle of the current
        // row, or 16 px into the viewport when no row is current.
        const QRect at = view_->visualRect(view_->currentIndex());
        showMenu(currentRow(), view_->viewport()->mapToGlobal(at.isValid() ? at.center() : QPoint(16, 16)));
        return true;
    }
    // The position is in the watched widget's coordinates, while indexAt() wants the viewport's.
    const QPoint inViewport =
        watched == view_ ? view_->viewport()->mapFrom(view_, event->pos()) : event->pos();
    const QModelIndex index = view_->indexAt(inViewport);
    // The row under the pointer becomes current, so the highlighted row is the one the menu acts
    // on. Beside the rows the index is invalid, its row() is -1, and contextMenuFor() then gives
    // no menu.
    if (index.isValid()) {
        view_->setCurrentIndex(index);
    }
    showMenu(index.row(), event->globalPos());
    return true;
}

bool RecordListView::eventFilter(QObject* watched, QEvent* event)
{
    // False from handleKey() lets the view have the key, as with the arrows.
    if (event->type() == QEvent::KeyPress && watched == view_) {
        return handleKey(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::ContextMenu) {
        return handleContextMenu(watched, static_cast<QContextMenuEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}
