#pragma once

#include "storage/StoredKind.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <functional>
#include <optional>

class QListWidget;
class QMenu;
class RecordListView;

// The screen on which the teacher adds, renames, deletes and restores one of
// her kind lists (to-do kinds, work-log kinds). Every change saves a changed
// copy of the whole list; the rows come back from the store's notification.
// Records keep their kind ids whatever happens here.
class KindListManageViewController : public ViewController {
    Q_OBJECT
public:
    // The list's store.
    struct Store {
        QString didChange;
        std::function<QList<StoredKind>()> all;
        std::function<QList<StoredKind>()> builtIn;
        std::function<void(const QList<StoredKind>&)> save;
        std::function<StoredKind(const QString& title)> newItem;
        std::function<bool(const QString& id)> isBuiltIn;

        // The store of a StoredKindCatalog.
        template <typename Catalog>
        static Store of()
        {
            return {Catalog::didChange, &Catalog::all, &Catalog::builtIn,
                    &Catalog::save, &Catalog::newItem, &Catalog::isBuiltIn};
        }
    };
    // What the screen says, and the prefix of its widgets' object names
    // ("<prefix>Manage", "<prefix>Table", "<prefix>AddButton" …).
    struct Texts {
        QString namePrefix;
        QString title;
        QString footer;
        QString nameExamples;
        QString restoreMessage;
    };

    KindListManageViewController(Store store, Texts texts, QWidget* parent = nullptr);

    const QList<StoredKind>& items() const { return items_; }
    QListWidget* tableView() const;

    void addTap();
    void restoreTap();
    // Asks for a name: a new kind when `kind` is empty, else a new title for it.
    void edit(const std::optional<StoredKind>& kind);
    // Deletes the kind of `row` unless it is the only one left.
    void deleteRow(int row);
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);

private:
    QString named(const char* suffix) const;
    void buildList();
    void reload();
    void deleteKind(const QString& id);
    // A refusal shows over `prompt`, which keeps the name typed.
    bool saveName(QWidget* prompt, const std::optional<StoredKind>& kind, const QString& text);

    Store store_;
    Texts texts_;
    QList<StoredKind> items_;
    RecordListView* list_ = nullptr;
};
