#include "ui_kit/KindListManageViewController.h"

#include "platform/NotificationCenter.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SymbolIcon.h"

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

} // namespace

KindListManageViewController::KindListManageViewController(Store store, Texts texts, QWidget* parent)
    : ViewController(parent)
    , store_(std::move(store))
    , texts_(std::move(texts))
{
    setObjectName(named("Manage"));
    setTitle(texts_.title);
    // The add button stands outermost on the right.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("恢复默认"), named("RestoreButton"),
                                                    [this] { restoreTap(); }),
                            BarButtonItem::withSymbol(QStringLiteral("plus"), named("AddButton"),
                                                      [this] { addTap(); })});

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(named("Table"));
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
        texts_.footer, 13, QFont::Normal, AppTheme::Colors::subtitle(), named("Footer"), this);
    footer->setWordWrap(true);
    footer->setContentsMargins(16, 0, 16, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(tableView_, 1);
    layout->addWidget(footer);

    NotificationCenter::shared().addObserver(store_.didChange, this, [this](const QVariantMap&) { reload(); });
    reload();
}

QWidget* KindListManageViewController::makeCell(const StoredKind& kind) const
{
    auto* cell = new QWidget;
    cell->setObjectName(named("Cell"));
    AppTheme::followBackground(cell, AppTheme::Colors::card());
    auto* dot = new QLabel(cell);
    dot->setPixmap(colorDot(kind.colorHex));
    auto* title = FormStyle::label(kind.title, 17, QFont::Normal, AppTheme::Colors::title(),
                                   named("Title"), cell);
    const bool builtIn = store_.isBuiltIn && store_.isBuiltIn(kind.id);
    auto* detail = FormStyle::label(builtIn ? QStringLiteral("内置") : QStringLiteral("自定义"), 13, QFont::Normal,
                                    AppTheme::Colors::subtitle(), named("Detail"), cell);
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

QString KindListManageViewController::named(const char* suffix) const
{
    return texts_.namePrefix + QLatin1String(suffix);
}

void KindListManageViewController::reload()
{
    items_ = store_.all();
    tableView_->clear();
    for (const StoredKind& kind : std::as_const(items_)) {
        auto* item = new QListWidgetItem(tableView_);
        item->setSizeHint(QSize(0, 60));
        tableView_->setItemWidget(item, makeCell(kind));
    }
}

void KindListManageViewController::addTap()
{
    edit(std::nullopt);
}

void KindListManageViewController::edit(const std::optional<StoredKind>& kind)
{
    QPointer<KindListManageViewController> self(this);
    SimpleAlert::promptText(
        this, kind ? QStringLiteral("修改分类") : QStringLiteral("新增分类"),
        texts_.nameExamples, QStringLiteral("例如：课后辅导 / 社团"),
        [self, kind](const QString& text) {
            if (self) {
                self->saveName(kind, text);
            }
        },
        QStringLiteral("保存"), kind ? kind->title : QString());
}

void KindListManageViewController::saveName(const std::optional<StoredKind>& kind, const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请填写名称"), QStringLiteral("分类名称不能为空。"));
        return;
    }
    QList<StoredKind> changed = items_;
    if (kind) {
        for (StoredKind& item : changed) {
            if (item.id == kind->id) {
                item.title = name;
                store_.save(changed);
                return;
            }
        }
    }
    for (const StoredKind& item : std::as_const(changed)) {
        if (item.title == name) {
            presentSimpleAlert(QStringLiteral("名称重复"), QStringLiteral("已有同名分类。"));
            return;
        }
    }
    changed.append(store_.newItem(name));
    store_.save(changed);
}

void KindListManageViewController::deleteRow(int row)
{
    if (row < 0 || row >= items_.size()) {
        return;
    }
    if (items_.size() <= 1) {
        presentSimpleAlert(QStringLiteral("无法删除"), QStringLiteral("至少保留一个分类。"));
        return;
    }
    const QString id = items_.at(row).id;
    QList<StoredKind> changed = items_;
    changed.removeIf([&](const StoredKind& item) { return item.id == id; });
    store_.save(changed);
}

QMenu* KindListManageViewController::contextMenuFor(int row)
{
    if (row < 0 || row >= items_.size()) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(named("Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<KindListManageViewController> self(this);
    menu->addAction(QStringLiteral("删除"), this, [self, row] {
        if (self) {
            self->deleteRow(row);
        }
    });
    return menu;
}

void KindListManageViewController::restoreTap()
{
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认分类？"), texts_.restoreMessage,
        [save = store_.save, builtIn = store_.builtIn] { save(builtIn()); }, QStringLiteral("恢复"));
}

bool KindListManageViewController::eventFilter(QObject* watched, QEvent* event)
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
