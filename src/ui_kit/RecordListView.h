#pragma once

#include "ui_kit/CoalescedReload.h"
#include "ui_kit/CurrentRecordRow.h"
#include "ui_kit/RecordRowMenu.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QMenu;

// What deleting one record means: the question the Delete key asks first
// and the deletion itself, bound to the record. Without a title of its own
// the question names the record: "删除「期末考试」？".
struct RecordDeletion {
    QString title;
    QString message;
    std::function<void()> run;
    // False: Delete deletes at once, for a deletion that only explains why
    // it cannot happen.
    bool asks = true;
};

// The list of a feature's records: its item view (a QListView with the
// feature's model and cell, or a QListWidget of row widgets) with the empty
// state over it. A click or Enter opens a row, right-click or the menu key
// opens the row's context menu, and Delete or Backspace asks with the
// destructive confirmation before it deletes the row. The row the keys act on
// is always the selected one, and it stays on its record when the rows are
// listed again in another order. The feature says what a row offers; the list
// owns none of the records.
class RecordListView : public QWidget {
    Q_OBJECT
public:
    // Object names: the view, the empty label and the row's context menu.
    struct Names {
        QString table;
        QString empty;
        QString menu;
    };

    RecordListView(QAbstractItemView* view, const Names& names, QWidget* parent = nullptr);
    // The model's records in a RowListView, each painted by `cell`; rows
    // that share one height (ListCellDelegate::rowsShareHeight) are laid out
    // as such.
    RecordListView(QAbstractItemModel* model, QAbstractItemDelegate* cell, const Names& names,
                   QWidget* parent = nullptr);

    QAbstractItemView* view() const { return view_; }
    QLabel* emptyLabel() const { return emptyLabel_; }
    int rowCount() const;

    // Shows `text` over the list when it is empty, hides it otherwise.
    void showEmptyText(bool empty, const QString& text);
    // Fills a QListWidget with one row widget per record, each at least
    // `minimumHeight` high; the list draws the rows' background and selection.
    void setRowWidgets(const QList<QWidget*>& rows, int minimumHeight);

    // What a row offers. Each gets a row the list has.
    std::function<void(int row)> open;
    std::function<QList<RecordRowAction>(int row)> actions;
    std::function<RecordDeletion(int row)> deletion;
    // What tells the row's record from the others (its local id); the
    // model's RecordListModel::RecordKeyRole unless given.
    std::function<QString(int row)> recordKey;
    // What the teacher calls the row's record, for the question Delete asks;
    // the row's display text unless given.
    std::function<QString(int row)> recordName;

    // The row's context menu (nullptr for no row); deleted when it closes.
    QMenu* contextMenuFor(int row);
    // The context menu's "删除" of the row: the deletion without a question.
    RecordRowAction deleteAction(int row) const;
    // What Delete does on the row: asks first, then deletes.
    void deleteAsking(int row);
    // Runs a store call that changes the records: a failure shows the
    // standard alert titled `failureTitle`, a success reloads the list.
    void changeRecords(const QString& failureTitle, const std::function<void()>& call);

    // Registers the feature's reload: run by reload() and whenever one of
    // `notifications` is posted. A reload asked for while one runs comes once
    // after it; the current row stays on its record.
    void reloadOn(const QStringList& notifications, std::function<void()> reload);
    void reload();
    // Runs `change`, which lists the rows again, and keeps the keys on the
    // current row's record wherever it now stands; where it is gone, on the
    // row now at its place.
    void keepCurrentRow(const std::function<void()>& change);
    // The record `key` (one she has just added or changed) becomes the
    // current row, and the list takes the keys once the prompt that saved it
    // has closed.
    void makeCurrent(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasRow(int row) const;
    int currentRow() const;
    QString keyOf(int row) const;
    QString nameOf(int row) const;
    void openRow(int row);
    void showMenu(int row, const QPoint& globalPos);
    bool handleKey(QKeyEvent* event);
    bool handleContextMenu(QObject* watched, QContextMenuEvent* event);
    void keepCurrentSelected();
    void styleView();

    QAbstractItemView* view_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QString menuName_;
    std::function<void()> reload_;
    CoalescedReload reloading_;
    CurrentRecordRow current_;
};
