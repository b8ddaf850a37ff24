/*
 * Lists the bank as a tree of category headings with sentence rows, and handles copying, deleting
 * and adding. setGroups() rebuilds the tree from a copy of the groups; rows carry indexes into
 * that copy, which snippetAt() turns back into a sentence. Menus, confirmations and prompts answer
 * later, so their callbacks hold a guarded pointer to this widget and their own copies of the
 * data. Each successful change to the store ends in changed(), and the tree shows it once
 * setGroups() is called again.
 */
#include "comments/CommentBankSegment.h"

#include "comments/CommentBank.h"
#include "comments/CommentBankCell.h"
#include "comments/CommentBankHeader.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentRowHeights.h"
#include "storage/TextCleanup.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/RowSelectionLook.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace {

// Items of sentence rows carry their section and position.
constexpr int kSectionRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;

} // namespace

CommentBankSegment::CommentBankSegment(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("commentBankTree"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // Stops the user from collapsing sections; setGroups() can still expand them from code.
    setItemsExpandable(false);
    // Wrapped sentences differ in height, so the tree must not apply the first row's height to the
    // rest.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFrameShape(QFrame::NoFrame);
    AppTheme::followBackground(viewport(), AppTheme::Colors::card());
    RowSelectionLook::apply(this);
    connect(this, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showRowMenu(at); });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (const CommentSnippet* snippet = snippetAt(item)) {
            copy(*snippet);
        }
    });
}

void CommentBankSegment::setGroups(const QList<CommentBankGroup>& groups)
{
    // Replaces the list that the row indexes refer to, so pointers obtained earlier from
    // snippetAt() must not be used after this.
    groups_ = groups;
    clear();
    QPointer<CommentBankSegment> self(this);
    for (int section = 0; section < groups_.size(); ++section) {
        const CommentBankGroup& group = groups_[section];
        auto* heading = new QTreeWidgetItem(this);
        // Enabled but not selectable, so a heading cannot be highlighted like a sentence while its
        // button still works.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setSizeHint(0, QSize(0, CommentBankHeader::kHeight));
        // The callback keeps the section's index, which deleteCategoryTap() checks against the
        // current groups before using it.
        setItemWidget(heading, 0, new CommentBankHeader(group.category, [self, section] {
                          if (self) {
                              self->deleteCategoryTap(section);
                          }
                      }));
        for (int row = 0; row < group.snippets.size(); ++row) {
            auto* item = new QTreeWidgetItem(heading);
            item->setData(0, kSectionRole, section);
            item->setData(0, kRowRole, row);
            auto* cell = new CommentBankCell;
            cell->setObjectName(QStringLiteral("commentBankCell:") + group.snippets[row].localId);
            cell->bind(group.snippets[row].text, !group.snippets[row].isBuiltin);
            setItemWidget(item, 0, cell);
        }
        heading->setExpanded(true);
    }
    // Remembers the width these heights were worked out for, so that resizeEvent() can tell
    // whether they still hold.
    fittedWidth_ = viewport()->width();
    CommentRowHeights::fit(this);
}

const CommentSnippet* CommentBankSegment::snippetAt(QTreeWidgetItem* item) const
{
    // A heading has no stored indexes, and toInt() would read them as 0. Without the parent test,
    // a heading would pass for the first sentence of the first section.
    if (!item || !item->parent()) {
        return nullptr;
    }
    const int section = item->data(0, kSectionRole).toInt();
    const int row = item->data(0, kRowRole).toInt();
    if (section < 0 || section >= groups_.size() || row < 0 || row >= groups_[section].snippets.size()) {
        return nullptr;
    }
    // Points into groups_, so it is valid until the groups are next replaced; copy the sentence
    // for later use.
    return &groups_[section].snippets[row];
}

void CommentBankSegment::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Row heights depend on the width through word wrap, so a change of height alone needs no new
    // fit. The width is stored before fitting, so a nested resize at the same width would stop
    // here.
    if (viewport()->width() != fittedWidth_) {
        fittedWidth_ = viewport()->width();
        CommentRowHeights::fit(this);
    }
}

// Delete and Backspace ask to delete the current sentence, Return and Enter copy it. Other keys,
// and these keys on a heading, keep the tree's own behavior.
void CommentBankSegment::keyPressEvent(QKeyEvent* event)
{
    const CommentSnippet* snippet = snippetAt(currentItem());
    if (snippet && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        confirmDeleteSnippet(*snippet);
        return;
    }
    if (snippet && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        copy(*snippet);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CommentBankSegment::showRowMenu(const QPoint& position)
{
    QTreeWidgetItem* item = itemAt(position);
    const CommentSnippet* snippet = snippetAt(item);
    if (!snippet) {
        return;
    }
    // Moves the highlight to the row under the pointer, so it is clear which sentence the menu
    // acts on.
    setCurrentItem(item);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("commentBankRowActions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CommentBankSegment> self(this);
    // Taken by value because the groups may be replaced while the menu is open, which would leave
    // the pointer dangling.
    const CommentSnippet chosen = *snippet;
    menu->addAction(QStringLiteral("删除"), this, [self, chosen] {
        if (self) {
            self->confirmDeleteSnippet(chosen);
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, viewport()->mapToGlobal(position));
}

// Copies the stored text, so placeholders such as {name} stay in and the mark shown on custom
// sentences is left out.
void CommentBankSegment::copy(const CommentSnippet& snippet)
{
    QGuiApplication::clipboard()->setText(snippet.text);
    SimpleAlert::present(this, QStringLiteral("已复制"),
                         QStringLiteral("可粘贴到学生评语中。编辑评语时也会用到这些句子。"));
}

// Tells the owner that the bank has changed; the tree itself is not reloaded here.
void CommentBankSegment::changed()
{
    if (onChanged) {
        onChanged();
    }
}

void CommentBankSegment::confirmDeleteSnippet(const CommentSnippet& snippet)
{
    const QString title =
        snippet.isBuiltin ? QStringLiteral("从本班评语库去掉这句？") : QStringLiteral("删除这句评语？");
    const QString message =
        snippet.isBuiltin ? QStringLiteral("内置句子不会改源码，只是本班不再显示。可随时再新增同样内容。")
                          : QStringLiteral("删除后评语库里不再出现这句。");
    QPointer<CommentBankSegment> self(this);
    // The sentence passed in may belong to groups_, so the callback captures a copy that outlives
    // a rebuild of the list.
    SimpleAlert::confirmDestructive(this, title, message, [self, snippet] {
        if (!self) {
            return;
        }
        // A failed delete ends here, so the owner is not told of a change that did not happen.
        if (!runOrAlert(self, QStringLiteral("无法删除"),
                        [&] { CommentBankStore::shared().deleteSnippet(snippet); })) {
            return;
        }
        self->changed();
    });
}

void CommentBankSegment::deleteCategoryTap(int section)
{
    // The index comes from the time the heading was built, so it is checked before use.
    if (section >= 0 && section < groups_.size()) {
        confirmDeleteCategory(groups_[section].category);
    }
}

void CommentBankSegment::confirmDeleteCategory(const CommentBankCategory& category)
{
    QPointer<CommentBankSegment> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("删除分类「") + category.title + QStringLiteral("」？"),
        QStringLiteral("该分类下的自定义评语会一起删除。内置分类不能删。"), [self, category] {
            if (!self) {
                return;
            }
            // The category's id identifies it to the store, so the delete does not depend on its
            // position in the list.
            if (!runOrAlert(self, QStringLiteral("无法删除"),
                            [&] { CommentBankStore::shared().deleteCategory(category.id); })) {
                return;
            }
            self->changed();
        });
}

void CommentBankSegment::addBankTap(QWidget* anchor)
{
    QMenu* menu =
        ActionSheet::make(this, QStringLiteral("commentBankAddSheet"), QStringLiteral("评语库"));
    QPointer<CommentBankSegment> self(this);
    // The category sheet opens later, so the anchor is guarded too: it turns null if the widget is
    // destroyed in the meantime.
    QPointer<QWidget> source(anchor);
    menu->addAction(QStringLiteral("新增评语"), this, [self, source] {
        // The second sheet opens once the first has fully closed.
        QMetaObject::invokeMethod(
            self, [self, source] { self->pickCategoryForSnippet(source); }, Qt::QueuedConnection);
    });
    menu->addAction(QStringLiteral("新增分类"), this, [self] {
        if (self) {
            self->promptNewCategory();
        }
    });
    DesktopSheetPresenter::presentActionSheet(menu, window(), anchor);
}

void CommentBankSegment::pickCategoryForSnippet(QWidget* anchor)
{
    QMenu* menu = ActionSheet::make(this, QStringLiteral("commentBankCategorySheet"),
                                           QStringLiteral("选择分类"));
    QPointer<CommentBankSegment> self(this);
    // Reads the categories afresh instead of taking them from groups_, and gets the built-in ones
    // if the store cannot be read.
    for (const CommentBankCategory& category : CommentBank::categories()) {
        menu->addAction(category.title, this, [self, category] {
            if (self) {
                self->promptNewSnippet(category);
            }
        });
    }
    DesktopSheetPresenter::presentActionSheet(menu, window(), anchor);
}

// Saves a new category and, once it is found again in the bank, leads straight on to a prompt for
// its first sentence.
void CommentBankSegment::promptNewCategory()
{
    QPointer<CommentBankSegment> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("新增分类"), QStringLiteral("自定义分类会出现在评语库和「插入一句」里。"),
        QStringLiteral("例如：体育、劳动、家校沟通"),
        [self](QWidget* prompt, const QString& typed) {
            // The result tells the prompt whether it is done: false after a failed save leaves the
            // text to be tried again, true ends it. With the list gone there is nothing left to
            // do, so that counts as done.
            if (!self) {
                return true;
            }
            if (!runOrAlert(prompt, QStringLiteral("无法新增"),
                            [&] { CommentBankStore::shared().addCategory(typed); })) {
                return false;
            }
            self->changed();
            // The new category is looked up by title, cleaned here because the user may have typed
            // it differently from how it is stored. If no title matches, the category stays saved
            // and no second prompt follows.
            const QString title = TextCleanup::cleanedName(typed);
            for (const CommentBankCategory& category : CommentBank::categories()) {
                // Built-in categories are passed over, so one with the same title is not mistaken
                // for the new one.
                if (!category.isBuiltin && category.title == title) {
                    // Hands the second prompt to afterSaved() instead of opening it from inside
                    // the first one's callback.
                    SimpleAlert::afterSaved(prompt, [self, category] {
                        if (self) {
                            self->promptNewSnippet(category);
                        }
                    });
                    break;
                }
            }
            return true;
        },
        QStringLiteral("保存"));
}

void CommentBankSegment::promptNewSnippet(const CommentBankCategory& category)
{
    QPointer<CommentBankSegment> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, QStringLiteral("新增评语"),
        QStringLiteral("写入「") + category.title +
            QStringLiteral("」分类。可用 {name}、{ta} 作为姓名和人称占位。"),
        QStringLiteral("例如：{name}上课认真，作业按时完成。"),
        [self, category](QWidget* prompt, const QString& typed) {
            if (!self) {
                return true;
            }
            // The text goes to the store as typed, and a refusal returns false so the user can
            // correct it. The category is a captured copy, so a rebuild of the list in the
            // meantime does not affect it.
            if (!runOrAlert(prompt, QStringLiteral("无法新增"),
                            [&] { CommentBankStore::shared().addSnippet(category.id, typed); })) {
                return false;
            }
            self->changed();
            return true;
        },
        QStringLiteral("保存"));
}
