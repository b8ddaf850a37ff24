#include "attendance/StudentBehaviorListViewController.h"

#include "attendance/BehaviorCompose.h"
#include "attendance/BehaviorHistoryCell.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SegmentedControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

enum Filter { All = 0, Positive = 1, Attention = 2 };

bool passes(int filter, BehaviorKind kind)
{
    switch (filter) {
    case Positive:
        return behaviorKindIsPositive(kind);
    case Attention:
        return !behaviorKindIsPositive(kind);
    default:
        return true;
    }
}

} // namespace

StudentBehaviorListViewController::StudentBehaviorListViewController(const QString& studentLocalId,
                                                                     const QString& studentName, QWidget* parent)
    : ViewController(parent)
    , studentLocalId_(studentLocalId)
    , studentName_(studentName)
{
    setObjectName(QStringLiteral("behaviorHistory"));
    setTitle(studentName + QStringLiteral("的表现"));
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("behaviorAddButton"),
                                                      [this] { addTap(); })});

    filter_ = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("正向"), QStringLiteral("待关注")}, 0);
    filter_->setObjectName(QStringLiteral("behaviorHistoryFilter"));
    filter_->setSelectedSegmentColor(AppTheme::Colors::title().color());
    filter_->setSelectedTitleColor(QColor(Qt::white));
    filter_->setTitleColor(AppTheme::Colors::label().color());
    filter_->setFixedHeight(32);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        filterIndex_ = index;
        fillRows();
    });

    auto* list = new QWidget;
    AppTheme::followBackground(list, AppTheme::Colors::background());
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    rows_->setAlignment(Qt::AlignTop);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    emptyLabel_ = FormStyle::label(QString(), 16, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("behaviorHistoryEmpty"));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setContentsMargins(32, 0, 32, 0);
    emptyLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* listArea = new QWidget;
    auto* overlay = new QGridLayout(listArea);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(scroll, 0, 0);
    overlay->addWidget(emptyLabel_, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(16, 0, 16, 0);
    filterRow->addWidget(filter_);
    layout->addLayout(filterRow);
    layout->addWidget(listArea, 1);

    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void StudentBehaviorListViewController::reload()
{
    try {
        items_ = StudentStore::shared().listBehaviors(studentLocalId_, false);
    } catch (const std::exception&) {
        items_.clear();
    }
    fillRows();
}

QList<BehaviorRecord> StudentBehaviorListViewController::visibleItems() const
{
    QList<BehaviorRecord> visible;
    for (const BehaviorRecord& record : items_) {
        if (passes(filterIndex_, record.kind)) {
            visible << record;
        }
    }
    return visible;
}

void StudentBehaviorListViewController::fillRows()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    QPointer<StudentBehaviorListViewController> self(this);
    const QList<BehaviorRecord> visible = visibleItems();
    for (const BehaviorRecord& record : visible) {
        auto* cell = new BehaviorHistoryCell;
        cell->bind(record);
        cell->onOpen = [self, record] {
            if (self) {
                BehaviorCompose::edit(self, record, self->studentName_, [self] {
                    if (self) {
                        self->reload();
                    }
                });
            }
        };
        cell->onDelete = [self, id = record.localId] {
            if (self) {
                self->deleteRecord(id);
            }
        };
        rows_->addWidget(cell);
    }
    if (!visible.isEmpty()) {
        emptyLabel_->hide();
        return;
    }
    emptyLabel_->setText(items_.isEmpty() ? QStringLiteral("还没有在校表现。点右上角「+」记一条，会写入学生档案。")
                                          : QStringLiteral("没有符合筛选的记录"));
    emptyLabel_->show();
}

void StudentBehaviorListViewController::addTap()
{
    QPointer<StudentBehaviorListViewController> self(this);
    BehaviorCompose::pickKind(this, QStringLiteral("记一条表现"), [self](BehaviorKind kind) {
        if (!self) {
            return;
        }
        BehaviorCompose::add(self, self->studentName_, self->studentLocalId_, StudentDateFormat::day(Clock::today()),
                             kind, [self] {
                                 if (self) {
                                     self->reload();
                                 }
                             });
    });
}

void StudentBehaviorListViewController::deleteRecord(const QString& localId)
{
    try {
        StudentStore::shared().deleteBehavior(localId);
    } catch (const std::exception& error) {
        const auto* known = dynamic_cast<const KivoraError*>(&error);
        presentSimpleAlert(QStringLiteral("无法删除"), known ? known->userMessage() : QString::fromUtf8(error.what()));
        return;
    }
    reload();
}
