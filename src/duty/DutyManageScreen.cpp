#include "duty/DutyManageScreen.h"

#include "duty/DutyGroupedList.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"

#include <QVBoxLayout>

DutyManageScreen::DutyManageScreen(const QString& objectName, const QString& title, const QString& tableName,
                                   QWidget* parent)
    : ViewController(objectName, title, parent)
{
    list_ = new DutyGroupedList(this);
    list_->setObjectName(tableName);
    connect(list_, &DutyGroupedList::rowActivated, this, [this](int, int row) {
        if (listed(row)) {
            openItem(row);
        }
    });
    connect(list_, &DutyGroupedList::deleteRequested, this, [this](int, int row) {
        if (listed(row)) {
            deleteItem(row);
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    NotificationCenter::shared().addObserver(StoreNotifications::dutyDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
}
