/*
 * Lists the classes and lets a row switch to, edit or delete its class. reload() reads the store
 * into items_ and rebuilds all rows from it; it runs at construction, on each appearance, on a
 * class change notice and after a deletion. Switching first asks the open editors, then changes
 * the class and pops this screen. Creating and editing are pushed as a separate screen.
 */
#include "shell/ClassManageViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "shell/ClassCell.h"
#include "shell/ClassDeletePrompt.h"
#include "shell/ClassEditViewController.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RowListKeys.h"
#include "ui_kit/RowStack.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ClassManageViewController::ClassManageViewController(QWidget* parent)
    : ViewController(QStringLiteral("classManage"), QStringLiteral("班级管理"), parent)
{
    setRightBarButtonItems({BarButtonItem::withSymbol(
        QStringLiteral("plus"), QStringLiteral("classAddButton"), [this] { addTap(); })});

    hintLabel_ =
        FormStyle::label(QStringLiteral("点选班级即可切换。学生、成绩、课表、座位、待办都按班级分开。"), 14,
                         QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("classHint"), this);
    hintLabel_->setWordWrap(true);

    rows_ = new RowStack(QStringLiteral("classTable"), 20, this);
    // The rows take the focus and the arrow keys; the list itself need not.
    rows_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(8);
    AppLayout::addInset(layout, hintLabel_, 20);
    layout->addWidget(rows_, 1);

    // Picks up class changes made elsewhere while this screen is open, which viewWillAppear()
    // alone would miss.
    NotificationCenter::shared().addObserver(StoreNotifications::classDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    // The rows open themselves on Enter; the list adds the arrow keys, Home and End.
    RowListKeys::install(rows_->widget(), [this] { return rows_->rows(); });
    reload();
}

void ClassManageViewController::viewWillAppear()
{
    // Covers the return from the editor, where a name or note may have changed.
    reload();
}

void ClassManageViewController::reload()
{
    try {
        items_ = ClassStore::shared().list();
    } catch (const KivoraError&) {
        // A list that cannot be read shows as empty, not as the rows of the last successful read.
        items_.clear();
    }
    rebuildRows();
}

// Makes new cells for the whole list, so pointers taken from cells() before a rebuild must not be
// kept. Cells follow the order of items_: cells_[i] shows items_[i].
void ClassManageViewController::rebuildRows()
{
    cells_.clear();
    const QString currentId = ClassStore::shared().currentClassId();
    QList<QWidget*> rows;
    for (const SchoolClass& schoolClass : std::as_const(items_)) {
        auto* cell = new ClassCell;
        // An empty current id marks no row, even if a class had an empty id too.
        cell->bind(schoolClass, !currentId.isEmpty() && schoolClass.localId == currentId);
        // Each action holds its own copy of the class, because reload() replaces items_ and would
        // leave a reference dangling.
        cell->setActions(this, {.open = [this, schoolClass] { selectRow(schoolClass); },
                                .menuName = QStringLiteral("classRowActions"),
                                .menu = {{QStringLiteral("删除"), [this, schoolClass] { confirmDelete(schoolClass); }},
                                         {QStringLiteral("编辑"), [this, schoolClass] { pushEditor(schoolClass); }}},
                                .remove = [this, schoolClass] { confirmDelete(schoolClass); }});
        // The detail button and the menu's "编辑" lead to the same editor.
        connect(cell, &ClassCell::detailClicked, this, [this, schoolClass] { pushEditor(schoolClass); });
        rows.append(cell);
        cells_.append(cell);
    }
    rows_->setRows(rows);
}

void ClassManageViewController::selectRow(const SchoolClass& schoolClass)
{
    // A class switch drops every open screen: editors with unsaved changes ask first.
    QPointer<ClassManageViewController> self(this);
    // Copied out because the class passed in belongs to the row's action, and the row may be
    // rebuilt before the answer comes.
    const QString localId = schoolClass.localId;
    NavigationController::canLeaveEverywhere([self, localId](bool mayLeave) {
        // One refusal leaves the current class and this screen as they are.
        if (self && mayLeave) {
            self->switchClass(localId);
        }
    });
}

void ClassManageViewController::switchClass(const QString& localId)
{
    try {
        // On failure the alert is shown and the screen stays, so another class can be picked.
        ClassStore::shared().switchTo(localId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法切换"), error.userMessage());
        return;
    }
    // A class change may already have taken this screen off its stack.
    if (NavigationController* navigation = navigationController()) {
        // Names this screen explicitly, so the pop is tied to it and not to whatever is on top
        // after the switch.
        navigation->pop(this);
    }
}

void ClassManageViewController::addTap()
{
    if (NavigationController* navigation = navigationController()) {
        // The missing class is what puts the editor into its creating mode.
        navigation->push(new ClassEditViewController(std::nullopt));
    }
}

void ClassManageViewController::pushEditor(const SchoolClass& schoolClass)
{
    if (NavigationController* navigation = navigationController()) {
        // The editor starts from the class as it was at the last reload.
        navigation->push(new ClassEditViewController(schoolClass));
    }
}

// Reloads afterwards instead of leaving, since the rest of the list is still of use here.
void ClassManageViewController::confirmDelete(const SchoolClass& schoolClass)
{
    ClassDeletePrompt::present(this, schoolClass.localId,
                               QStringLiteral("将删除「") + schoolClass.displayName() +
                                   QStringLiteral("」及其学生、成绩、课表、座位和待办，且无法恢复。"),
                               [this] { reload(); });
}
