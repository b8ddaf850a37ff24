#include "worklog/WorkLogKindManageViewController.h"

#include "platform/NotificationCenter.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SymbolIcon.h"
#include "worklog/WorkLogKind.h"
#include "worklog/WorkLogKindStore.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPixmap colorDot(quint32 colorHex)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(QRgb(colorHex & 0xFFFFFF)));
    painter.drawEllipse(QRectF(4, 4, 12, 12));
    return pixmap;
}

QWidget* makeKindCell(const WorkLogKindItem& kind)
{
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("workLogKindCell"));
    AppTheme::followBackground(cell, AppTheme::Colors::card());
    auto* dot = new QLabel(cell);
    dot->setPixmap(colorDot(kind.colorHex));
    auto* title = FormStyle::label(kind.title, 17, QFont::Normal, AppTheme::Colors::title(),
                                   QStringLiteral("workLogKindTitle"), cell);
    const bool builtIn = WorkLogKinds::fromRawValue(kind.id).has_value();
    auto* detail = FormStyle::label(builtIn ? QStringLiteral("内置") : QStringLiteral("自定义"), 13, QFont::Normal,
                                    AppTheme::Colors::subtitle(), QStringLiteral("workLogKindDetail"), cell);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(detail);
    auto* chevron = new QLabel(cell);
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle()));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->addWidget(dot);
    row->addLayout(texts, 1);
    row->addWidget(chevron);
    return cell;
}

} // namespace

WorkLogKindManageViewController::WorkLogKindManageViewController(QWidget* parent)
    : ViewController(parent)
    , items_(WorkLogKindStore::all())
{
    setObjectName(QStringLiteral("workLogKindManage"));
    setTitle(QStringLiteral("留痕分类"));
    // The add button stands outermost on the right.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("恢复默认"), QStringLiteral("workLogKindRestoreButton"),
                                                    [this] { restoreTap(); }),
                            BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("workLogKindAddButton"),
                                                      [this] { addTap(); })});

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("workLogKindTable"));
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setContextMenuPolicy(Qt::CustomContextMenu);
    tableView_->installEventFilter(this);
    AppTheme::follow(tableView_, [this] {
        tableView_->setStyleSheet(QStringLiteral("QListWidget { background: %1; } QListWidget::item { border-bottom: "
                                                 "1px solid %2; }")
                                      .arg(AppTheme::Colors::background().color().name(),
                                           AppTheme::Colors::separator().color().name()));
    });
    connect(tableView_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { edit(items_.value(tableView_->row(item))); });
    connect(tableView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = tableView_->row(tableView_->itemAt(at));
        if (QMenu* menu = contextMenuFor(row)) {
            menu->popup(tableView_->viewport()->mapToGlobal(at));
        }
    });
    auto* footer = FormStyle::label(
        QStringLiteral("可新增、改名、删除。已有留痕会保留原分类 ID；若分类已删，仍显示名称或「其他」。"), 13,
        QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("workLogKindFooter"), this);
    footer->setWordWrap(true);
    footer->setContentsMargins(16, 0, 16, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(tableView_, 1);
    layout->addWidget(footer);

    NotificationCenter::shared().addObserver(WorkLogKindStore::didChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void WorkLogKindManageViewController::reload()
{
    items_ = WorkLogKindStore::all();
    tableView_->clear();
    for (const WorkLogKindItem& kind : std::as_const(items_)) {
        auto* item = new QListWidgetItem(tableView_);
        item->setSizeHint(QSize(0, 60));
        tableView_->setItemWidget(item, makeKindCell(kind));
    }
}

void WorkLogKindManageViewController::addTap()
{
    edit(std::nullopt);
}

void WorkLogKindManageViewController::edit(const std::optional<WorkLogKindItem>& kind)
{
    QPointer<WorkLogKindManageViewController> self(this);
    SimpleAlert::promptText(
        this, kind ? QStringLiteral("修改分类") : QStringLiteral("新增分类"),
        QStringLiteral("例如家访、约谈、学习活动等，可自由命名。"), QStringLiteral("例如：课后辅导 / 社团"),
        [self, kind](const QString& text) {
            if (self) {
                self->saveName(kind, text);
            }
        },
        QStringLiteral("保存"), kind ? kind->title : QString());
}

void WorkLogKindManageViewController::saveName(const std::optional<WorkLogKindItem>& kind, const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请填写名称"), QStringLiteral("分类名称不能为空。"));
        return;
    }
    QList<WorkLogKindItem> changed = items_;
    if (kind) {
        for (WorkLogKindItem& item : changed) {
            if (item.id == kind->id) {
                item.title = name;
                WorkLogKindStore::save(changed);
                return;
            }
        }
    }
    for (const WorkLogKindItem& item : std::as_const(changed)) {
        if (item.title == name) {
            presentSimpleAlert(QStringLiteral("名称重复"), QStringLiteral("已有同名分类。"));
            return;
        }
    }
    changed.append(WorkLogKindStore::newItem(name));
    WorkLogKindStore::save(changed);
}

void WorkLogKindManageViewController::deleteRow(int row)
{
    if (row < 0 || row >= items_.size()) {
        return;
    }
    if (items_.size() <= 1) {
        presentSimpleAlert(QStringLiteral("无法删除"), QStringLiteral("至少保留一个分类。"));
        return;
    }
    const QString id = items_.at(row).id;
    QList<WorkLogKindItem> changed = items_;
    changed.removeIf([&](const WorkLogKindItem& item) { return item.id == id; });
    WorkLogKindStore::save(changed);
}

QMenu* WorkLogKindManageViewController::contextMenuFor(int row)
{
    if (row < 0 || row >= items_.size()) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("workLogKindMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkLogKindManageViewController> self(this);
    menu->addAction(QStringLiteral("删除"), this, [self, row] {
        if (self) {
            self->deleteRow(row);
        }
    });
    return menu;
}

void WorkLogKindManageViewController::restoreTap()
{
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认分类？"), QStringLiteral("会还原家访、班会等内置分类，当前自定义分类会被覆盖。"),
        [] { WorkLogKindStore::save(WorkLogKindStore::builtIn()); }, QStringLiteral("恢复"));
}

bool WorkLogKindManageViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableView_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = tableView_->currentRow();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            deleteRow(row);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            edit(items_.value(row));
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}
