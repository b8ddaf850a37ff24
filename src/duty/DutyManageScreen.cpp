/*
 * Connects a DutyGroupedList to the hooks a subclass supplies for its records. Row numbers coming
 * from the list are checked with listed() before a hook sees them, so the hooks may index their
 * items directly. The current row is remembered by record key, since row numbers shift when
 * records come and go.
 */
#include "duty/DutyManageScreen.h"

#include "duty/DutyGroupedList.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QPointer>
#include <QVBoxLayout>

// The hooks are pure virtual and cannot be called while this constructor runs, so the first
// reload() is left to the subclass, as DutyRolesViewController does at the end of its own.
DutyManageScreen::DutyManageScreen(const QString& objectName, const QString& title, const QString& tableName,
                                   QWidget* parent)
    : ViewController(objectName, title, parent)
    , list_(new DutyGroupedList(this))
    , current_(list_, [this](int index) { return keyAt(index); })
{
    list_->setObjectName(tableName);
    connect(list_, &DutyGroupedList::rowActivated, this, [this](int, int row) {
        if (listed(row)) {
            openItem(row);
        }
    });
    connect(list_, &DutyGroupedList::deleteRequested, this, [this](int, int row) {
        if (listed(row)) {
            deletionOf(row).run();
        }
    });
    // A key is pressed by accident more easily than the menu's 删除 is chosen.
    connect(list_, &DutyGroupedList::deleteKeyPressed, this, [this](int, int row) {
        if (listed(row)) {
            const RecordDeletion asked = deletionOf(row);
            SimpleAlert::confirmDestructive(this, asked.title, asked.message, asked.run);
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    NotificationCenter::shared().addObserver(StoreNotifications::dutyDidChange, this,
                                             [this](const QVariantMap&) { relist(); });
}

// rowAt must be evaluated first because it fills in the row that listed() checks. An index without
// a record gives a null string.
QString DutyManageScreen::keyAt(int index) const
{
    int section = 0;
    int row = 0;
    return list_->rowAt(index, section, row) && listed(row) ? itemKey(row) : QString();
}

void DutyManageScreen::relist()
{
    current_.keepThrough([this] { reload(); });
}

void DutyManageScreen::showSaved(const QString& key)
{
    current_.moveTo(key);
}

RecordDeletion DutyManageScreen::deletionAsking(const QString& question, const QString& name,
                                                std::function<void()> remove)
{
    // The deletion may run after a question has been answered, so it checks that the screen still
    // exists.
    QPointer<DutyManageScreen> self(this);
    return {question, name, [self, remove = std::move(remove)] {
                if (self) {
                    runOrAlert(self, QStringLiteral("无法删除"), remove);
                }
            }};
}
