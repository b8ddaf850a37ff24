/*
 * Runs the roster screen: fills a model from the store and shows it through a list that paints its
 * rows on demand. A full reload reads the sort, scores and points and then lists; a keystroke
 * repeats only the listing, with the new keyword. Both end in the same step, which arranges the
 * model, decides on the empty guide and refreshes the rows. Row actions look the student up in the
 * model by row number, and a deletion reaches this screen again through the notification it posts.
 */
#include "students/StudentManageViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "students/StudentEditViewController.h"
#include "students/StudentRosterRows.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EmptyGuideFormatter.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellDelegate.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PhonePrompt.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SymbolIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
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

// The order matters: reload touches the list and the empty view, which exist only once buildUI has
// run.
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
    // The handlers capture this, so they must be gone before the object is.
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

    // The list has to exist before the next line, since tableView() goes through list_.
    list_ = makeList();
    SearchField::handEnterTo(searchBar_, tableView());
    emptyView_ = makeEmptyView();

    auto* listArea = new QWidget;
    EmptyNoteOverlay::lay(listArea, list_, emptyView_, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    AppLayout::addInset(layout, searchBar_);
    layout->addWidget(listArea, 1);
}

// Joins the rows, the delegate that paints them and the list. The callbacks receive row numbers,
// not students, and look the row up when they are called, so they follow the model through every
// reload and search.
RecordListView* StudentManageViewController::makeList()
{
    rows_ = new StudentRosterRows(model_, this);
    // Every row is painted from its student when it comes into view: the
    // list holds no widget per student, so a class of thousands opens and
    // filters as fast as a small one.
    auto* cell = new ListCellDelegate(
        [](const QStyleOptionViewItem&) { return StudentListCell::height(); },
        [this](QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
            rows_->cell(index.row()).paint(painter, option);
        },
        nullptr);
    // A callable row has one clickable part, its phone button, so the part number passed to the
    // click is ignored. A row without a usable phone reports no part at all.
    cell->setParts(
        [this](const QStyleOptionViewItem& option, const QModelIndex& index) {
            return rows_->cell(index.row()).showsPhoneButton()
                       ? QList<QRect>{StudentListCell::phoneButtonRect(option.rect)}
                       : QList<QRect>();
        },
        [this](const QModelIndex& index, int) {
            // QList::at() requires a valid index, so the row is checked against the model as it
            // stands at the click.
            if (index.row() < model_.items.size()) {
                call(model_.items.at(index.row()).guardianPhone);
            }
        },
        ListCellDelegate::ClickKeys::OnRow);
    cell->setToolTips([this](const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) {
        return rows_->cell(index.row()).toolTipAt(option.rect, at);
    });

    auto* list = new RecordListView(rows_, cell,
                                    {QStringLiteral("studentTable"), QStringLiteral("studentEmptyNote"),
                                     QStringLiteral("studentRowMenu")});
    list->open = [this](int row) { openRow(row); };
    list->actions = [this](int row) {
        // Copied, and captured by value below: a reload while the menu is open may move other
        // students into this row, and the action must still call or delete the one it was opened
        // on.
        const StudentListItem item = model_.items.at(row);
        return QList<RecordRowAction>{
            {QStringLiteral("电话"), [this, phone = item.guardianPhone] { call(phone); }},
            {QStringLiteral("删除"), [this, item] { confirmDelete(item); }}};
    };
    list->deletion = [this](int row) { return deletionOf(model_.items.at(row)); };
    return list;
}

QWidget* StudentManageViewController::makeEmptyView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("studentEmptyView"));
    // The guide lies over the list, so mouse events have to pass through it.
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
    // Stays hidden until listAgain finds the class empty.
    view->hide();
    return view;
}

// Null when the screen is in no navigation controller or its bar has no button of that name.
QWidget* StudentManageViewController::barButton(const QString& objectName) const
{
    NavigationController* navigation = navigationController();
    return navigation ? navigation->navigationBar()->findChild<QToolButton*>(objectName) : nullptr;
}

// The listing comes last because it arranges the rows with the sort, scores and points the model
// holds at that moment; listing earlier would order them by the previous values.
void StudentManageViewController::reload()
{
    reloading_.run([this] {
        model_.sort = StudentRosterSort::current();
        shownSubject_ = StudentRosterSort::currentSubject().code();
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

// Shared end of a full reload and of a keystroke. If the store cannot list, the rows and their
// ranks are cleared together, so no rank is left for a student who is not shown.
void StudentManageViewController::listAgain()
{
    try {
        model_.arrange(StudentStore::shared().list(keyword_));
    } catch (const KivoraError&) {
        model_.items.clear();
        model_.rankByStudent.clear();
    }
    // The guide is for a class without students, not for a search without matches: with any
    // keyword typed it stays hidden, even when the list is empty.
    emptyView_->setVisible(model_.items.isEmpty() && keyword_.isEmpty());
    // The refresh runs inside keepCurrentRow, so that the list can deal with its current row
    // around the change.
    list_->keepCurrentRow([this] { rows_->refresh(); });
}

QListView* StudentManageViewController::tableView() const
{
    // Unchecked: the view made by RecordListView must be a QListView.
    return static_cast<QListView*>(list_->view());
}

int StudentManageViewController::rowCount() const
{
    return rows_->rowCount();
}

// Negative rows give none too. The cell is returned by value, already bound to its student.
std::optional<StudentListCell> StudentManageViewController::cellAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return std::nullopt;
    }
    return rows_->cell(row);
}

void StudentManageViewController::addTap()
{
    if (NavigationController* navigation = navigationController()) {
        // Without a student to edit, the edit screen opens for a new one.
        navigation->push(new StudentEditViewController(std::nullopt));
    }
}

// The row is checked before at() reads it. The detail screen comes from a registered factory; with
// no factory, no navigation controller or a null result, nothing opens.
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

// Both the list's own deletion and confirmDelete use this record, so question and effect stay the
// same. It keeps the id, not the row, and a guarded pointer: the deletion still runs if the screen
// has gone, and only the failure alert needs it.
RecordDeletion StudentManageViewController::deletionOf(const StudentListItem& item)
{
    QPointer<StudentManageViewController> self(this);
    return {QStringLiteral("删除学生"),
            QStringLiteral("确认删除「") + StudentShownName::inCurrentClass(item.localId, item.name) +
                QStringLiteral("」？未上传的记录将直接移除。"),
            [self, localId = item.localId] {
                try {
                    StudentStore::shared().deleteStudent(localId);
                } catch (const KivoraError& error) {
                    if (self) {
                        self->presentSimpleAlert(QStringLiteral("删除失败"), error.userMessage());
                    }
                    // Leaves before the notification, since nothing was deleted and no screen has
                    // to reload.
                    return;
                }
                // Every screen showing students reloads on it, this one included.
                StoreNotifications::post(StoreNotifications::studentDataDidChange);
            }};
}

void StudentManageViewController::confirmDelete(const StudentListItem& item)
{
    const RecordDeletion deletion = deletionOf(item);
    SimpleAlert::confirmDestructive(this, deletion.title, deletion.message, deletion.run,
                                    QStringLiteral("删除"));
}

// A student without a phone is passed on as an empty string.
void StudentManageViewController::call(const std::optional<QString>& phone)
{
    PhonePrompt::present(this, phone.value_or(QString()));
}
