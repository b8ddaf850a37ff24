/*
 * Shows one student's point ledger and lets the teacher add entries, undo them and change the pet.
 * The summary passed in is only a starting point: load() reads the points, pet, entries and
 * settings again from PointStore, then refills the header, icon and rows. Adding and undoing write
 * to the store and do not touch the widgets; a pointDidChange notification leads back to reload().
 * The student and the shown name are not refreshed, so they stay as they were when the screen was
 * opened.
 */
#include "points/PointStudentViewController.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "points/CustomPointPrompt.h"
#include "points/PointEntryRow.h"
#include "points/PointPetChange.h"
#include "points/PointPetIconView.h"
#include "points/PointPetStage.h"
#include "points/PointStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RowStack.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Also the object name by which addTap finds the button in the navigation bar to anchor its sheet.
const QString kAddButton = QStringLiteral("pointLedgerAddButton");
const QString kPetButton = QStringLiteral("pointLedgerPetButton");

} // namespace

PointStudentViewController::PointStudentViewController(const PointStudentSummary& summary, QWidget* parent)
    : ViewController(QStringLiteral("pointStudentLedger"), summary.shownName, parent)
    , summary_(summary)
{
    // The outermost item comes last.
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("换宠物"), kPetButton, [this] { changePetTap(); }),
                            BarButtonItem::withText(QStringLiteral("记分"), kAddButton, [this] { addTap(); })});
    petIcon_ = new PointPetIconView(this);
    petIcon_->setObjectName(QStringLiteral("pointLedgerPet"));
    petIcon_->setCursor(Qt::PointingHandCursor);
    // Clicks on the icon arrive in eventFilter, which opens the same pet change as the bar button.
    petIcon_->installEventFilter(this);
    header_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::subtitle(),
                               QStringLiteral("pointLedgerHeader"), this);
    header_->setWordWrap(true);
    rows_ = new RowStack(QStringLiteral("pointLedgerRows"), -1, this);
    // Room under the last row, so the floating undo bar never hides it.
    auto* undoRoom = new QWidget;
    undoRoom->setFixedHeight(72);
    rows_->addBelow(undoRoom);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(16, 12, 16, 0);
    top->setSpacing(12);
    top->addWidget(petIcon_, 0, Qt::AlignVCenter);
    top->addWidget(header_, 1, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(rows_, 1);

    NotificationCenter::shared().addObserver(StoreNotifications::pointDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void PointStudentViewController::reload()
{
    reloader_.run([this] { load(); });
}

// Each read has its own try block, so one that fails does not keep the others from being shown.
// The widgets are filled only after all the reads.
void PointStudentViewController::load()
{
    PointStore& store = PointStore::shared();
    const QString studentId = summary_.student.localId;
    try {
        summary_.points = store.points(studentId);
    } catch (const std::exception&) {
        // The standing keeps its last known total.
    }
    // Outside the try block, so the tier matches the points in either case, fresh or kept.
    summary_.tier = PointTier::from(summary_.points);
    try {
        const PointStore::ResolvedPet pet = store.resolvePet(studentId);
        summary_.petSpecies = pet.species;
        summary_.isPetCustom = pet.custom;
    } catch (const std::exception&) {
        // The pet stays as last shown.
    }
    try {
        entries_ = store.listEntries(studentId);
    } catch (const std::exception&) {
        // A failed read looks like an empty ledger: today's change becomes 0 and the placeholder
        // row appears.
        entries_.clear();
    }
    // Today's change follows the ledger too, or the header would keep the
    // change of the moment the screen was opened.
    const QString today = StudentDateFormat::day(Clock::today());
    PointValue::Sum todays;
    for (const PointEntry& entry : entries_) {
        // Both sides are day texts. With +2 and -1 dated today and +5 dated yesterday, the sum is
        // 1.
        if (entry.occurDate == today) {
            todays.add(entry.delta);
        }
    }
    summary_.todayDelta = todays.total();
    bool showTier = false;
    bool showPet = false;
    try {
        const PointSettings settings = store.settings();
        showTier = settings.showTier;
        showPet = settings.showPet;
    } catch (const std::exception&) {
        // Unreadable settings: neither tiers nor pets.
    }
    header_->setText(summary_.metaLine(showTier, showPet));
    petIcon_->setVisible(showPet);
    // Item 0 is the row with the icon and header, which the constructor adds first; a layout put
    // before it would get these margins instead.
    layout()->itemAt(0)->layout()->setContentsMargins(16, showPet ? 12 : 14, 16, 0);
    if (showPet) {
        petIcon_->configure(summary_.petSpecies, PointPetStage::from(summary_.points), summary_.points, 52, true);
    }
    // An empty ledger still has one row, bound to no entry, as the placeholder.
    const int count = entries_.isEmpty() ? 1 : int(entries_.size());
    rows_->setRowCount(count, [](QWidget* parent) { return new PointEntryRow(parent); });
    for (int index = 0; index < count; ++index) {
        auto* row = rows_->rowAs<PointEntryRow>(index);
        if (entries_.isEmpty()) {
            row->bind(std::nullopt);
            // Cleared so that a row kept from an earlier load does not hold on to the undo of its
            // former entry.
            row->onUndo = nullptr;
            continue;
        }
        const PointEntry& entry = entries_.at(index);
        row->bind(entry);
        // The id is captured by value: `entry` refers into entries_, which the next load replaces.
        row->onUndo = [this, id = entry.localId] { undo(id); };
    }
}

// Offers one action per rule, then the custom amount, then cancel, which carries no callback.
void PointStudentViewController::addTap()
{
    QList<PointRule> rules;
    try {
        rules = PointStore::shared().listRules();
    } catch (const std::exception&) {
        // Without rules the sheet still offers the custom amount.
    }
    // The sheet's actions may run after this screen is gone. The QPointer is null by then, and the
    // action does nothing.
    QPointer<PointStudentViewController> self(this);
    QList<DesktopAction> actions;
    for (const PointRule& rule : rules) {
        // The rule is copied into its action, so the title and amount applied are those the sheet
        // showed, even if the rule is edited meanwhile.
        actions.append({rule.title + QStringLiteral(" ") + rule.deltaText(), false, [self, rule] {
                            if (self) {
                                self->applyEntry(rule.title, rule.delta, rule.localId);
                            }
                        }});
    }
    actions.append({QStringLiteral("自定义…"), false, [self] {
                        if (self) {
                            self->promptCustom();
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    NavigationController* navigation = navigationController();
    // Without a navigation controller, or when the button is not found, the sheet is anchored to
    // the whole screen.
    QWidget* anchor = navigation ? navigation->navigationBar()->findChild<QWidget*>(kAddButton) : nullptr;
    DesktopChoice::presentActions(anchor ? anchor : this, QStringLiteral("记一分"), summary_.shownName,
                                  actions);
}

void PointStudentViewController::promptCustom()
{
    CustomPointPrompt::present(this, {.invalidMessage = QStringLiteral("请输入整数，如 2 或 -1。")},
                               [this](const QString& reason, qint64 delta) {
                                   // A custom entry passes no rule id. An exception from the store
                                   // is not caught here and goes on to the prompt.
                                   PointStore::shared().apply(summary_.student.localId, reason, delta);
                               });
}

bool PointStudentViewController::applyEntry(const QString& title, qint64 delta,
                                            const std::optional<QString>& ruleLocalId)
{
    return runOrAlert(this, QStringLiteral("无法记分"), [&] {
        PointStore::shared().apply(summary_.student.localId, title, delta, ruleLocalId);
    });
}

void PointStudentViewController::undo(const QString& entryLocalId)
{
    // Only the store is changed here; entries_ keeps the entry until the next load.
    runOrAlert(this, QStringLiteral("无法撤销"), [&] { PointStore::shared().deleteEntry(entryLocalId); });
}

void PointStudentViewController::changePetTap()
{
    PointPetChange::present(this, summary_);
}

bool PointStudentViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button over the icon is consumed, but only the left one opens the
    // pet change. All other events take the base class's path.
    if (watched == petIcon_ && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            changePetTap();
        }
        return true;
    }
    return ViewController::eventFilter(watched, event);
}
