/*
 * Shows a list of kinds and edits it by replacing the whole list: adding, renaming, deleting and
 * restoring each hand a complete list to store_.save and leave items_ alone. The reload callback
 * given to the list view refills items_ from store_.all and builds the row widgets from it in the
 * same pass, so a row number means the same kind in both. Names typed in the prompt go through
 * saveName, which returns false to refuse one.
 */
#include "ui_kit/KindListManageViewController.h"

#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/KindRow.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RecordNamePrompt.h"
#include "ui_kit/SimpleAlert.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

KindListManageViewController::KindListManageViewController(Store store, Texts texts, QWidget* parent)
    : ViewController(parent)
    , store_(std::move(store))
    , texts_(std::move(texts))
{
    // The parameters have been moved from by now, so the body reads texts_, also through named().
    setObjectName(named("Manage"));
    setTitle(texts_.title);
    // The add button stands outermost on the right.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("恢复默认"), named("RestoreButton"),
                                                    [this] { restoreTap(); }),
                            BarButtonItem::withSymbol(QStringLiteral("plus"), named("AddButton"),
                                                      [this] { addTap(); })});

    // Creates list_, which the layout and the reload() below both use.
    buildList();
    auto* footer = FormStyle::label(
        texts_.footer, 13, QFont::Normal, AppTheme::Colors::subtitle(), named("Footer"), this);
    footer->setWordWrap(true);
    footer->setContentsMargins(16, 0, 16, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(list_, 1);
    layout->addWidget(footer);
    reload();
}

void KindListManageViewController::buildList()
{
    list_ = new RecordListView(new QListWidget, {named("Table"), named("Empty"), named("Menu")}, this);
    list_->open = [this](int row) { edit(items_.value(row)); };
    list_->actions = [this](int row) { return QList<RecordRowAction>{list_->deleteAction(row)}; };
    list_->deletion = [this](int row) {
        // The callbacks below hold the id, not the row, because rows may have shifted by the time
        // one runs.
        const QString id = items_.at(row).id;
        // The last kind is never deleted; Delete then only says why.
        if (items_.size() <= 1) {
            // deleteKind() refuses here and shows the reason, so there is nothing to confirm
            // first.
            return RecordDeletion{.run = [this, id] { deleteKind(id); }, .asks = false};
        }
        return RecordDeletion{.message = QStringLiteral("已经记下的记录仍会保留。"),
                              .run = [this, id] { deleteKind(id); }};
    };
    // The same ids that saveName passes to makeCurrent.
    list_->recordKey = [this](int row) { return items_.at(row).id; };
    list_->recordName = [this](int row) { return items_.at(row).title; };
    list_->reloadOn({store_.didChange}, [this] {
        // Refilled before the rows are made, as the callbacks above look up items_ by row number.
        items_ = store_.all();
        QList<QWidget*> rows;
        for (const StoredKind& kind : std::as_const(items_)) {
            // isBuiltIn may be left empty, and calling an empty std::function throws; without it
            // each row is marked as custom.
            rows.append(KindRow::make(texts_.namePrefix, kind.title, kind.colorHex,
                                      store_.isBuiltIn && store_.isBuiltIn(kind.id)));
        }
        list_->setRowWidgets(rows, 60);
    });
}

QListWidget* KindListManageViewController::tableView() const
{
    return qobject_cast<QListWidget*>(list_->view());
}

QString KindListManageViewController::named(const char* suffix) const
{
    return texts_.namePrefix + QLatin1String(suffix);
}

void KindListManageViewController::reload()
{
    list_->reload();
}

void KindListManageViewController::addTap()
{
    edit(std::nullopt);
}

void KindListManageViewController::edit(const std::optional<StoredKind>& kind)
{
    RecordNamePrompt::present(
        this, kind,
        {QStringLiteral("新增分类"), QStringLiteral("修改分类"), texts_.nameExamples,
         QStringLiteral("例如：课后辅导 / 社团")},
        [this, kind](QWidget* prompt, const QString& text) { return saveName(prompt, kind, text); });
}

// With a kind, looks it up by id and changes only its title, so its id and colour stay. Without
// one, or when that id is no longer in items_, the name is added as a new kind after the check for
// duplicates. Returns true once the list has been handed to the store.
bool KindListManageViewController::saveName(QWidget* prompt, const std::optional<StoredKind>& kind,
                                            const QString& text)
{
    // Checked after cleaning, so a text of which cleaning leaves nothing counts as empty too.
    const QString name = TextCleanup::cleanedName(text);
    if (name.isEmpty()) {
        SimpleAlert::present(prompt, QStringLiteral("请填写名称"), QStringLiteral("分类名称不能为空。"));
        return false;
    }
    QList<StoredKind> changed = items_;
    if (kind) {
        for (StoredKind& item : changed) {
            if (item.id == kind->id) {
                item.title = name;
                store_.save(changed);
                // Comes after the save and goes by id, since the save can bring a new set of rows.
                list_->makeCurrent(item.id);
                return true;
            }
        }
    }
    for (const StoredKind& item : std::as_const(changed)) {
        // The stored title is cleaned as well, so titles that differ only in what cleaning removes
        // count as the same.
        if (TextCleanup::cleanedName(item.title) == name) {
            SimpleAlert::present(prompt, QStringLiteral("名称重复"), QStringLiteral("已有同名分类。"));
            return false;
        }
    }
    const StoredKind added = store_.newItem(name);
    changed.append(added);
    store_.save(changed);
    list_->makeCurrent(added.id);
    return true;
}

void KindListManageViewController::deleteRow(int row)
{
    // A row outside the list is ignored, as at() requires a valid index.
    if (row >= 0 && row < items_.size()) {
        deleteKind(items_.at(row).id);
    }
}

void KindListManageViewController::deleteKind(const QString& id)
{
    // Checked here for both callers, deleteRow() and the list's own deletion; the list may also
    // have shrunk to one kind after the question was asked.
    if (items_.size() <= 1) {
        presentSimpleAlert(QStringLiteral("无法删除"), QStringLiteral("至少保留一个分类。"));
        return;
    }
    QList<StoredKind> changed = items_;
    // Removes by id from a copy; an unknown id removes nothing and the list is saved as it was.
    changed.removeIf([&](const StoredKind& item) { return item.id == id; });
    store_.save(changed);
}

QMenu* KindListManageViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

void KindListManageViewController::restoreTap()
{
    // Captures copies of the two store functions instead of the screen, so the callback does not
    // need the screen to be alive. The built-in list is fetched only when the callback runs.
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认分类？"), texts_.restoreMessage,
        [save = store_.save, builtIn = store_.builtIn] { save(builtIn()); }, QStringLiteral("恢复"));
}
