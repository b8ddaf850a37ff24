#include "students/StudentManageViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "students/StudentEditViewController.h"
#include "students/StudentListCell.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EmptyGuideFormatter.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PhonePrompt.h"
#include "ui_kit/RecordRowMenu.h"
#include "ui_kit/RowWidgetList.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SymbolIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList& emptySteps()
{
    static const QStringList steps{
        QStringLiteral("第一步：点左上角「表格」→「自定义列」，勾选需要的字段"),
        QStringLiteral("第二步：点「下载导入模板」，保存 Excel"),
        QStringLiteral("第三步：在表格里填好学号、姓名等信息"),
        QStringLiteral("第四步：回到「表格」→「导入表格」，选择填好的文件"),
    };
    return steps;
}

} // namespace

StudentManageViewController::StudentManageViewController(QWidget* parent)
    : ViewController(QStringLiteral("studentManage"), QStringLiteral("学生管理"), parent)
{
    model_.sort = StudentRosterSort::current();
    buildUI();
    reload();
    for (const QString& name : {StoreNotifications::studentDataDidChange, StoreNotifications::pointDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
}

StudentManageViewController::~StudentManageViewController()
{
    NotificationCenter::shared().removeObserver(this);
}

void StudentManageViewController::buildUI()
{
    setLeftItemsSupplementBackButton(true);
    setLeftBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("表格"), QStringLiteral("studentSheetButton"), [this] { sheetTap(); }),
         BarButtonItem::withText(QStringLiteral("排序"), QStringLiteral("studentSortButton"), [this] { sortTap(); })});
    setRightBarButtonItems(
        {BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("studentAddButton"), [this] { addTap(); })});

    searchBar_ =
        SearchField::make(QStringLiteral("studentSearchBar"), QStringLiteral("搜索姓名 / 学号 / 家长电话"));
    connect(searchBar_, &QLineEdit::textChanged, this, [this](const QString& text) { keywordChanged(text); });
    connect(searchBar_, &QLineEdit::returnPressed, this, [this] { tableView_->setFocus(); });

    auto* list = new RowWidgetList(QStringLiteral("studentTable"), AppTheme::Colors::background());
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &RowWidgetList::rowOpened, this, [this](int row) { openRow(row); });
    connect(list, &RowWidgetList::deleteRequested, this, [this](int row) {
        if (row < model_.items.size()) {
            confirmDelete(model_.items.at(row));
        }
    });
    connect(list, &RowWidgetList::widthChanged, this, [this] { fitRowWidths(); });
    tableView_ = list;
    connect(tableView_, &QListWidget::currentRowChanged, this, [this](int current) { markCurrentRow(current); });
    connect(tableView_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showRowMenu(position); });

    emptyView_ = makeEmptyView();

    auto* listArea = new QWidget;
    EmptyNoteOverlay::lay(listArea, tableView_, emptyView_, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    AppLayout::addInset(layout, searchBar_);
    layout->addWidget(listArea, 1);
}

QWidget* StudentManageViewController::makeEmptyView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("studentEmptyView"));
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setMaximumWidth(460);
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("person.2"), 44, AppTheme::Colors::placeholder()));
    emptyText_ = new QLabel;
    emptyText_->setObjectName(QStringLiteral("studentEmptyText"));
    emptyText_->setWordWrap(true);
    emptyText_->setTextFormat(Qt::RichText);
    AppTheme::follow(emptyText_, [this] {
        emptyText_->setText(EmptyGuideFormatter::attributedText(QStringLiteral("还没有学生档案"), emptySteps()));
    });
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(14);
    layout->addWidget(icon);
    layout->addWidget(emptyText_);
    view->hide();
    return view;
}

QWidget* StudentManageViewController::barButton(const QString& objectName) const
{
    NavigationController* navigation = navigationController();
    return navigation ? navigation->navigationBar()->findChild<QToolButton*>(objectName) : nullptr;
}

void StudentManageViewController::reload()
{
    reloading_.run([this] {
        model_.sort = StudentRosterSort::current();
        try {
            model_.scoreboard = StudentStore::shared().scoreboard();
        } catch (const KivoraError&) {
            // The previous scores stay in force.
        }
        model_.points = StudentRosterPoints::load();
        listAgain();
    });
}

void StudentManageViewController::keywordChanged(const QString& text)
{
    keyword_ = text;
    listAgain();
}

void StudentManageViewController::listAgain()
{
    try {
        model_.arrange(StudentStore::shared().list(keyword_));
    } catch (const KivoraError&) {
        model_.items.clear();
        model_.rankByStudent.clear();
    }
    emptyView_->setVisible(model_.items.isEmpty() && keyword_.isEmpty());
    fillRows();
}

int StudentManageViewController::rowCount() const
{
    return static_cast<int>(model_.items.size());
}

StudentListCell* StudentManageViewController::cellAt(int row) const
{
    if (row >= rowCount()) {
        return nullptr;
    }
    QListWidgetItem* item = tableView_->item(row);
    return item ? static_cast<StudentListCell*>(tableView_->itemWidget(item)) : nullptr;
}

void StudentManageViewController::fillRows()
{
    // Rows are kept, bound again and hidden when unused, so a keystroke
    // builds no widgets.
    tableView_->setUpdatesEnabled(false);
    for (int row = static_cast<int>(model_.items.size()); row < tableView_->count(); ++row) {
        tableView_->setRowHidden(row, true);
    }
    const int separatorInset = model_.ranksShown() ? 88 : 76;
    QPointer<StudentManageViewController> self(this);
    for (int row = 0; row < model_.items.size(); ++row) {
        const StudentListItem& item = model_.items.at(row);
        QListWidgetItem* entry = row < tableView_->count() ? tableView_->item(row) : new QListWidgetItem(tableView_);
        StudentListCell* cell = cellAt(row);
        if (!cell) {
            cell = new StudentListCell;
            tableView_->setItemWidget(entry, cell);
        }
        std::function<void()> onCall;
        if (StudentListCell::canCall(item)) {
            onCall = [self, phone = *item.guardianPhone] {
                if (self) {
                    self->call(phone);
                }
            };
        }
        const auto rank = model_.rankByStudent.constFind(item.localId);
        cell->bind(item, model_.scoreText(item),
                   rank == model_.rankByStudent.constEnd() ? std::nullopt : std::make_optional(*rank),
                   std::move(onCall));
        cell->setSeparatorInset(separatorInset);
        tableView_->setRowHidden(row, false);
    }
    markCurrentRow(tableView_->currentRow());
    fitRowWidths();
    tableView_->setUpdatesEnabled(true);
}

void StudentManageViewController::fitRowWidths()
{
    const int width = tableView_->viewport()->width();
    for (int row = 0; row < tableView_->count(); ++row) {
        if (StudentListCell* cell = cellAt(row)) {
            tableView_->item(row)->setSizeHint(QSize(width, cell->sizeHint().height()));
        }
    }
}

void StudentManageViewController::markCurrentRow(int current)
{
    // A hidden row keeps its widget for a later student, so it is unmarked too.
    QListWidgetItem* marked = tableView_->item(markedRow_);
    if (auto* cell = marked ? static_cast<StudentListCell*>(tableView_->itemWidget(marked)) : nullptr) {
        cell->setCurrent(false);
    }
    markedRow_ = current;
    if (StudentListCell* row = cellAt(current)) {
        row->setCurrent(true);
    }
}

void StudentManageViewController::addTap()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new StudentEditViewController(std::nullopt));
    }
}

void StudentManageViewController::openRow(int row)
{
    NavigationController* navigation = navigationController();
    const auto& factory = ScreenRegistry::shared().studentDetail;
    if (row < 0 || row >= model_.items.size() || !navigation || !factory) {
        return;
    }
    if (ViewController* detail = factory(model_.items.at(row).localId)) {
        navigation->push(detail);
    }
}

void StudentManageViewController::showRowMenu(const QPoint& position)
{
    const int row = tableView_->row(tableView_->itemAt(position));
    if (row < 0 || row >= model_.items.size()) {
        return;
    }
    const StudentListItem item = model_.items.at(row);
    RecordRowMenu::present(this, QStringLiteral("studentRowMenu"),
                           {{QStringLiteral("电话"), [this, phone = item.guardianPhone] { call(phone); }},
                            {QStringLiteral("删除"), [this, item] { confirmDelete(item); }}},
                           tableView_->viewport()->mapToGlobal(position));
}

void StudentManageViewController::confirmDelete(const StudentListItem& item)
{
    QPointer<StudentManageViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("删除学生"),
        QStringLiteral("确认删除「") + item.name + QStringLiteral("」？未上传的记录将直接移除。"),
        [self, localId = item.localId] {
            try {
                StudentStore::shared().deleteStudent(localId);
            } catch (const KivoraError& error) {
                if (self) {
                    self->presentSimpleAlert(QStringLiteral("删除失败"), error.userMessage());
                }
                return;
            }
            // Every screen showing students reloads on it, this one included.
            StoreNotifications::post(StoreNotifications::studentDataDidChange);
        },
        QStringLiteral("删除"));
}

void StudentManageViewController::call(const std::optional<QString>& phone)
{
    PhonePrompt::present(this, phone.value_or(QString()));
}
