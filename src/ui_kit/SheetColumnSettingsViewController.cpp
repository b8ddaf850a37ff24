/*
 * Builds a settings page where spreadsheet columns are ticked, and where the student kind can also
 * add, rename and delete custom columns. Built-in rows are created once in the constructor, while
 * custom rows are rebuilt by reloadCustom() whenever their list may have changed. A click changes
 * the store first, and reloadRows() then binds every row to what the store says, so no tick is
 * kept in this class. Cells are matched to their columns by index: builtinCells_ to the catalog
 * and customCells_ to customFields_.
 */
#include "ui_kit/SheetColumnSettingsViewController.h"

#include "platform/KivoraError.h"
#include "storage/SheetColumnStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SheetColumnCell.h"
#include "ui_kit/SimpleAlert.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString studentHeader = QStringLiteral(
    "勾选后，下载模板和导出名单都按这些列。导入时表格里多出来的列仍会读入。姓名、学号用于匹配，不能去掉。");
const QString gradeHeader =
    QStringLiteral("勾选后，下载模板和导出本场成绩都按这些列。导入时按表格里实际有的列读取。"
                   "分数必填；从成绩列表导入多场时还需要「考试名称」。");

QLabel* makeSectionNote(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setContentsMargins(16, 12, 16, 6);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    FormStyle::followTextColor(label, AppTheme::Colors::subtitle());
    return label;
}

// The rows of one section on a card, separated by hairlines inset 16 on both sides.
QVBoxLayout* makeSectionCard(QVBoxLayout* into, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("sheetColumnSection"));
    AppTheme::followBackground(card, AppTheme::Colors::card());
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    into->addWidget(card);
    // Callers get the layout for the rows, not the card; rebuildCustomRows() finds the card again
    // as the layout's parent widget.
    return rows;
}

void addSeparator(QVBoxLayout* rows, QWidget* parent)
{
    // The holder carries the margins that inset the line, since the line's background fills its
    // whole width. It also makes the separator a single layout item, which rebuildCustomRows() can
    // remove together with its line.
    auto* holder = new QWidget(parent);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    AppTheme::followBackground(line, AppTheme::Colors::separator());
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(line);
    rows->addWidget(holder);
}

} // namespace

SheetColumnSettingsViewController::SheetColumnSettingsViewController(SheetColumnKind kind, QWidget* parent)
    : ViewController(QStringLiteral("sheetColumnSettings"),
                     kind == SheetColumnKind::Student ? QStringLiteral("学生表格列")
                                                      : QStringLiteral("成绩表格列"),
                     parent)
    , kind_(kind)
{
    const bool student = kind_ == SheetColumnKind::Student;
    const auto restore = BarButtonItem::withText(
        QStringLiteral("恢复默认"), QStringLiteral("sheetColumnsRestoreButton"), [this] { restoreTap(); });
    // The bar lays its right items out left to right, so "添加列" goes last to sit outermost.
    setRightBarButtonItems(
        student
            ? QList<BarButtonItem>{restore, BarButtonItem::withText(QStringLiteral("添加列"),
                                                                    QStringLiteral("sheetColumnsAddButton"),
                                                                    [this] { addCustomTap(); })}
            : QList<BarButtonItem>{restore});

    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 16);
    sections->setSpacing(0);

    auto* header = makeSectionNote(QStringLiteral("sectionHeader"), content);
    header->setText(student ? studentHeader : gradeHeader);
    sections->addWidget(header);
    QVBoxLayout* builtinRows = makeSectionCard(sections, content);
    for (const SheetColumn& column : kind_.catalog()) {
        // The separator goes in before each row except the first, so three rows get two lines and
        // none hangs at the edge of the card.
        if (!builtinCells_.isEmpty()) {
            addSeparator(builtinRows, content);
        }
        auto* cell = new SheetColumnCell(content);
        cell->setObjectName(QStringLiteral("column:") + column.id);
        // The column is captured by value, so the handler does not depend on the loop's reference
        // staying valid.
        connect(cell, &SheetColumnCell::clicked, this, [this, column] { selectBuiltin(column); });
        builtinRows->addWidget(cell);
        builtinCells_.append(cell);
    }
    // For the grade kind customHeader_ and customLayout_ stay null; reloadCustom() checks the
    // layout before it touches either.
    if (student) {
        customHeader_ = makeSectionNote(QStringLiteral("sectionHeader"), content);
        sections->addWidget(customHeader_);
        customLayout_ = makeSectionCard(sections, content);
    }
    footer_ = makeSectionNote(QStringLiteral("sectionFooter"), content);
    sections->addWidget(footer_);
    sections->addStretch(1);
    ScrollPage::fill(this, content)->setObjectName(QStringLiteral("sheetColumnTable"));

    // Must come last: reloadRows(), which this calls, binds the built-in cells and writes to
    // footer_, so both have to exist.
    reloadCustom();
}

// Reads the custom columns again and brings the whole page up to date. The rows are rebuilt before
// reloadRows() runs, because that method indexes customFields_ by the position of each cell.
void SheetColumnSettingsViewController::reloadCustom()
{
    customFields_ =
        kind_ == SheetColumnKind::Student ? CustomColumnSource::list() : QList<CustomColumnSource::Column>();
    if (customLayout_) {
        rebuildCustomRows();
    }
    reloadRows();
}

void SheetColumnSettingsViewController::rebuildCustomRows()
{
    // takeAt() hands over the layout item, which is deleted below; deleting it does not delete the
    // widget it holds.
    while (QLayoutItem* item = customLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Deletion waits for the event loop, so a row is not destroyed while one of its own
            // signals may still be running. hide() takes it off the screen until then.
            widget->deleteLater();
        }
        delete item;
    }
    // The old cells are about to be deleted, so their pointers must go before reloadRows() walks
    // the list.
    customCells_.clear();
    QWidget* card = customLayout_->parentWidget();
    // Without custom columns the empty card is hidden and only the header remains, with its text
    // saying there are none yet.
    card->setVisible(!customFields_.isEmpty());
    for (const CustomColumnSource::Column& column : std::as_const(customFields_)) {
        if (!customCells_.isEmpty()) {
            addSeparator(customLayout_, card);
        }
        auto* cell = new SheetColumnCell(card);
        cell->setObjectName(QStringLiteral("customColumn:") + column.localId);
        // This policy makes Qt emit customContextMenuRequested() instead of calling the cell's own
        // context menu handler.
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &SheetColumnCell::clicked, this, [this, column] { selectCustom(column); });
        // Qt reports a right-click at the pointer and the menu key at the row.
        connect(cell, &QWidget::customContextMenuRequested, this, [this, column, cell](const QPoint& pos) {
            // The signal gives the position in the cell's coordinates, while the menu is placed in
            // screen coordinates.
            showCustomActions(column, cell->mapToGlobal(pos));
        });
        customLayout_->addWidget(cell);
        customCells_.append(cell);
    }
    customHeader_->setText(customFields_.isEmpty() ? QStringLiteral("自定义列（还没有）")
                                                   : QStringLiteral("自定义列"));
}

void SheetColumnSettingsViewController::reloadRows()
{
    const QStringList selected = SheetColumnStore::selectedIds(kind_);
    const auto& catalog = kind_.catalog();
    for (qsizetype row = 0; row < builtinCells_.size(); ++row) {
        // Works because the constructor added one cell for each catalog entry, in catalog order; a
        // cell added or left out there would shift the ticks.
        builtinCells_[row]->bind(catalog[row], selected.contains(catalog[row].id));
    }
    const QString hint = QStringLiteral("点选勾选；右键可改名或删除");
    for (qsizetype row = 0; row < customCells_.size(); ++row) {
        const CustomColumnSource::Column& column = customFields_[row];
        // A custom column borrows the built-in form: its title stands in the id field, which the
        // cell shows as the title, and required is false, so "（必留）" is not added.
        customCells_[row]->bind(SheetColumn{column.title, hint, false},
                                SheetColumnStore::isCustomOn(column.localId));
    }
    // With 姓名 and 学号 selected the footer reads "当前：姓名、学号".
    footer_->setText(QStringLiteral("当前：") + selected.join(QStringLiteral("、")));
}

void SheetColumnSettingsViewController::selectBuiltin(const SheetColumn& column)
{
    // Required columns are turned away before the store is touched, so a click on one never
    // unticks it.
    if (column.required) {
        presentSimpleAlert(QStringLiteral("这一列不能去掉"),
                           column.id + QStringLiteral("是导入匹配用的，模板里会一直保留。"));
        return;
    }
    // The present state is read from the store, not from the cell, and its opposite is written
    // back.
    const bool ticked = SheetColumnStore::selectedIds(kind_).contains(column.id);
    SheetColumnStore::set(column.id, !ticked, kind_);
    reloadRows();
}

void SheetColumnSettingsViewController::selectCustom(const CustomColumnSource::Column& column)
{
    SheetColumnStore::setCustom(column.localId, !SheetColumnStore::isCustomOn(column.localId));
    reloadRows();
}

void SheetColumnSettingsViewController::restoreTap()
{
    SheetColumnStore::persist(kind_, kind_.defaultIds());
    // Restoring does not add or remove any column, so binding the existing rows again is enough
    // and no rebuild is needed.
    reloadRows();
}

void SheetColumnSettingsViewController::showCustomActions(const CustomColumnSource::Column& column,
                                                          const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("customColumnActions"));
    QPointer<SheetColumnSettingsViewController> self(this);
    // The menu is shown for the row that was clicked, and each action carries its own copy of that
    // column, so it does not depend on customFields_ staying the same.
    menu->addAction(QStringLiteral("删除"), this, [self, column] {
        if (self) {
            self->deleteCustom(column);
        }
    });
    menu->addAction(QStringLiteral("改名"), this, [self, column] {
        if (self) {
            self->renameCustom(column);
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, globalPos);
}

void SheetColumnSettingsViewController::promptCustomTitle(const QString& title, const QString& current,
                                                          const QString& failureTitle,
                                                          const std::optional<QString>& localId)
{
    QPointer<SheetColumnSettingsViewController> self(this);
    // The callback's result tells the prompt whether it is finished: true ends it, false keeps it
    // open for another try.
    SimpleAlert::promptTextUntilSaved(
        this, title, QStringLiteral("会作为表格表头，也会出现在学生档案里。"),
        QStringLiteral("例如：兴趣小组"),
        [self, failureTitle, localId](QWidget* prompt, const QString& typed) {
            // With the page gone nothing is saved, and true is returned so that the prompt does
            // not stay open.
            if (!self) {
                return true;
            }
            try {
                CustomColumnSource::save(localId, typed);
            } catch (const std::exception& error) {
                // Shown over the prompt rather than the page, because the prompt is still open and
                // the user returns to it.
                SimpleAlert::present(prompt, failureTitle, KivoraError::userMessageOf(error));
                return false;
            }
            // A rename needs the full rebuild too: the row handlers hold copies of the column, and
            // the old copies would keep offering the former title in the rename prompt and the
            // delete question.
            self->reloadCustom();
            return true;
        },
        QStringLiteral("确定"), current);
}

void SheetColumnSettingsViewController::addCustomTap()
{
    // nullopt makes the save create a column; renameCustom() passes the existing localId instead,
    // along with the present title as the starting text.
    promptCustomTitle(QStringLiteral("添加自定义列"), QString(), QStringLiteral("无法添加"), std::nullopt);
}

void SheetColumnSettingsViewController::renameCustom(const CustomColumnSource::Column& column)
{
    promptCustomTitle(QStringLiteral("改列名"), column.title, QStringLiteral("无法改名"), column.localId);
}

void SheetColumnSettingsViewController::deleteCustom(const CustomColumnSource::Column& column)
{
    QPointer<SheetColumnSettingsViewController> self(this);
    // The answer arrives after this method has returned, so the column is captured by value and
    // the page through a guarded pointer.
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("删除「") + column.title + QStringLiteral("」？"),
        QStringLiteral("各学生档案里这一列的内容会一并去掉。已导出的表格不受影响。"), [self, column] {
            if (!self) {
                return;
            }
            try {
                CustomColumnSource::remove(column.localId);
                // The list is read again after the removal, which drops the row and, if it was the
                // last one, hides the card.
                self->reloadCustom();
            } catch (const std::exception& error) {
                self->presentSimpleAlert(QStringLiteral("无法删除"), KivoraError::userMessageOf(error));
            }
        });
}
