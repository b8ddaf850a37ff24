/*
 * Shows the countdowns as a hero card, a filter, preset chips and a list, and opens the editor for
 * a chosen, new or preset record. loadItems is the centre: it reads the store into items_, works
 * out the shown titles, gives the filtered rows to the model and then updates the hero card. Both
 * the list and the hero card draw on items_ and shownTitles_, so these are renewed together.
 * Changes of the filter, appearing again and store notifications lead to a reload, while pinning
 * and deleting go to the store through the list view.
 */
#include "countdowns/CountdownListViewController.h"

#include "countdowns/CountdownCell.h"
#include "countdowns/CountdownEditViewController.h"
#include "countdowns/CountdownListModel.h"
#include "countdowns/CountdownPreset.h"
#include "countdowns/CountdownShownTitles.h"
#include "countdowns/CountdownStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The indexes are the filter's segments: 0 upcoming, 1 today, 2 all. Index 0 is served by the
// default.
QString countdownEmptyText(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return QStringLiteral("今天没有倒数日。");
    case 2:
        return QStringLiteral("还没有倒数日。点右上角「+」，或用上方快捷项。");
    default:
        return QStringLiteral("没有即将到来的日子。点「+」添加考试、开学或节日。");
    }
}

// A record with an unreadable date has no day count and is not upcoming, so it never reaches the
// hero card.
bool isUpcoming(const CountdownRecord& record)
{
    const std::optional<qint64> days = record.daysRemaining();
    return days && *days >= 0;
}

} // namespace

CountdownListViewController::CountdownListViewController(QWidget* parent)
    : ViewController(QStringLiteral("countdownList"), QStringLiteral("倒数日"), parent)
{
    setRightBarButtonItems({
        BarButtonItem::withText(QStringLiteral("生日"), QStringLiteral("countdownBirthdayButton"),
                                [this] { importBirthdays(); }),
        BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("countdownAddButton"), [this] { addTap(); }),
    });
    // The list must exist before the first reload, which goes through list_.
    buildUI();
    reload();
}

void CountdownListViewController::buildUI()
{
    heroCard_ = new SoftCardView(this);
    heroCard_->setObjectName(QStringLiteral("countdownHero"));
    heroCard_->setCursor(Qt::PointingHandCursor);
    // Clicks on the card are picked up in eventFilter, which compares the watched object with
    // heroCard_.
    heroCard_->installEventFilter(this);
    heroTitle_ = FormStyle::label(QString(), 14, QFont::Medium, AppTheme::Colors::subtitle(),
                                  QStringLiteral("countdownHeroTitle"), heroCard_);
    heroDays_ = FormStyle::label(QString(), 35, QFont::Bold, AppTheme::Colors::title(),
                                 QStringLiteral("countdownHeroDays"), heroCard_);
    heroMeta_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(),
                                 QStringLiteral("countdownHeroMeta"), heroCard_);
    heroMeta_->setWordWrap(true);
    auto* hero = new QVBoxLayout(heroCard_);
    hero->setContentsMargins(16, 16, 16, 16);
    hero->setSpacing(6);
    hero->addWidget(heroTitle_);
    hero->addWidget(heroDays_);
    hero->addWidget(heroMeta_);
    // The labels cover much of the card. Letting the mouse through them makes the release arrive
    // at the card itself, where the event filter sees it.
    for (QLabel* label : {heroTitle_, heroDays_, heroMeta_}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    filter_ = new SegmentedControl({QStringLiteral("即将到来"), QStringLiteral("今天"), QStringLiteral("全部")}, 0, this);
    filter_->setObjectName(QStringLiteral("countdownFilter"));
    filter_->setFixedHeight(32);
    AppLayout::styleFilterSegmented(filter_);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        // Set before the reload, because visibleItems and the empty text both read it.
        filterIndex_ = index;
        reload();
    });

    chipRow_ = new ChipRow({.look = ChipRowStyle::Look::Tinted, .fillAlpha = 0.10, .cornerRadius = 16}, this);
    chipRow_->setObjectName(QStringLiteral("countdownPresets"));
    QList<ChipItem> chips;
    // The chips take their titles from the presets, and a click hands the title back to presetTap,
    // which looks the preset up by it. Preset titles must therefore stay distinct.
    for (const CountdownPreset& preset : CountdownPreset::all()) {
        chips.append({preset.title, preset.title, std::nullopt, false});
    }
    chipRow_->setItems(chips);
    connect(chipRow_, &ChipRow::chipClicked, this,
            [this](int index) { presetTap(chipRow_->items().value(index).title); });

    // Creates list_, which the layout below needs.
    buildList();

    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(12);
    top->addWidget(heroCard_);
    top->addWidget(filter_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(chipRow_);
    layout->addWidget(list_, 1);
}

void CountdownListViewController::buildList()
{
    model_ = new CountdownListModel(this);
    list_ = new RecordListView(model_, new CountdownCell,
                               {QStringLiteral("countdownTable"), QStringLiteral("countdownEmpty"),
                                QStringLiteral("countdownRowActions")},
                               this);
    list_->open = [this](int row) { openEdit(model_->record(row)); };
    // The actions take the record's id by value and not the row or the reference, since a reload
    // may move or replace the rows before an action runs.
    list_->actions = [this](int row) {
        const CountdownRecord& record = model_->record(row);
        return QList<RecordRowAction>{
            {record.pinned ? QStringLiteral("取消置顶") : QStringLiteral("置顶"),
             [this, id = record.localId] { togglePinned(id); }},
            list_->deleteAction(row),
        };
    };
    list_->deletion = [this](int row) {
        // The id is read when the deletion is prepared, so the record meant is still the one
        // deleted if rows shift meanwhile.
        return RecordDeletion{.run = [this, id = model_->record(row).localId] { deleteRecord(id); }};
    };
    // A change of class matters too, because the shown titles are worked out for the current
    // class.
    list_->reloadOn({StoreNotifications::countdownDidChange, StoreNotifications::classDidChange},
                    [this] { loadItems(); });
}

void CountdownListViewController::viewWillAppear()
{
    // Day counts depend on today's date, so they are worked out again whenever the page comes
    // back.
    reload();
}

QList<CountdownRecord> CountdownListViewController::visibleItems() const
{
    QList<CountdownRecord> visible;
    for (const CountdownRecord& record : items_) {
        const std::optional<qint64> days = record.daysRemaining();
        // With records at -3, 0 and 5 days and one unreadable date, filter 0 keeps 0 and 5, filter
        // 1 keeps 0, and filter 2 keeps all four, which makes it the one place where an unreadable
        // date can be found and corrected.
        const bool kept = filterIndex_ == 2 || (filterIndex_ == 0 && days && *days >= 0) ||
                          (filterIndex_ == 1 && days && *days == 0);
        if (kept) {
            visible.append(record);
        }
    }
    return visible;
}

void CountdownListViewController::reload()
{
    list_->reload();
}

void CountdownListViewController::loadItems()
{
    try {
        items_ = CountdownStore::shared().list();
    } catch (const KivoraError&) {
        // A failed read leaves no old rows behind: the list shows its empty text and the hero card
        // its placeholder.
        items_.clear();
    }
    // Titles are made from all the items and not just the visible ones, because the hero card may
    // show a record that the filter hides.
    shownTitles_ = CountdownShownTitles::ofCurrentClass(items_);
    const QList<CountdownRecord> visible = visibleItems();
    model_->setRecords(visible, shownTitles_);
    list_->showEmptyText(visible.isEmpty(), countdownEmptyText(filterIndex_));
    showHero();
}

// Takes the first upcoming record in the store's order from the unfiltered items_, so the filter
// does not change the card. heroIndex_ points into items_ and must be found again after each load,
// as done here; -1 means that the card shows its placeholder and a click opens nothing.
void CountdownListViewController::showHero()
{
    heroIndex_ = -1;
    for (int index = 0; index < items_.size(); ++index) {
        if (isUpcoming(items_.at(index))) {
            heroIndex_ = index;
            break;
        }
    }
    if (heroIndex_ < 0) {
        heroTitle_->setText(QStringLiteral("倒数日"));
        heroDays_->setText(QStringLiteral("—"));
        heroMeta_->setText(QStringLiteral("记下期末、开学和学生生日，到点一眼能看清。"));
        return;
    }
    const CountdownRecord& record = items_.at(heroIndex_);
    const qint64 days = record.daysRemaining().value_or(0);
    heroTitle_->setText(countdownKindTitle(record.kind));
    heroDays_->setText(days == 0 ? QStringLiteral("今天") : QStringLiteral("%1 天").arg(days));
    // Shows the day counted towards, not the stored date: a yearly birthday kept with its birth
    // year appears as its coming anniversary.
    const QDate day = CountdownRecord::occurrence(record.targetDate, record.repeatsYearly, Clock::today())
                          .value_or(Clock::today());
    heroMeta_->setText(shownTitles_.value(record.localId, record.title) + QStringLiteral("  ·  ") +
                       StudentDateFormat::shortDay(day));
}

bool CountdownListViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release of the left button and consumes it; other events go on to the base
    // class.
    if (watched == heroCard_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        heroTap();
        return true;
    }
    return ViewController::eventFilter(watched, event);
}

void CountdownListViewController::heroTap()
{
    // The check covers both -1 and an index that no longer fits items_.
    if (heroIndex_ >= 0 && heroIndex_ < items_.size()) {
        openEdit(items_.at(heroIndex_));
    }
}

void CountdownListViewController::addTap()
{
    openEdit(CountdownRecord::blank(ClassStore::shared().currentClassId(), CountdownKind::Other));
}

void CountdownListViewController::presetTap(const QString& title)
{
    for (const CountdownPreset& preset : CountdownPreset::all()) {
        if (preset.title == title) {
            openEdit(preset.makeRecord(ClassStore::shared().currentClassId()));
            return;
        }
    }
}

void CountdownListViewController::openEdit(const CountdownRecord& record)
{
    // Without a navigation controller there is nowhere to show the editor, so the call does
    // nothing.
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new CountdownEditViewController(record));
    }
}

// Reports the outcome in one alert. With 5 written and 2 skipped, the message gives both counts on
// two lines; with 0 written and 2 skipped, the heading says nothing was imported and the second
// line still names the 2. The list is not reloaded here but through countdownDidChange, which
// buildList listens for.
void CountdownListViewController::importBirthdays()
{
    CountdownStore::BirthdayImport result;
    try {
        result = CountdownStore::shared().importStudentBirthdays();
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导入"), error.userMessage());
        return;
    }
    QString message = result.written == 0
                          ? QStringLiteral("请先在学生档案填写出生日期。已导入过的不会重复。")
                          : QStringLiteral("写入 %1 位学生的生日，每年自动循环。").arg(result.written);
    if (result.skipped > 0) {
        message += QStringLiteral("\n另有 %1 位学生的出生日期无法识别，未导入。").arg(result.skipped);
    }
    presentSimpleAlert(result.written == 0 ? QStringLiteral("没有可导入的生日") : QStringLiteral("已导入"), message);
}

QMenu* CountdownListViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

void CountdownListViewController::togglePinned(const QString& localId)
{
    // Goes through the list view with a heading for the failure alert, as deleteRecord does.
    list_->changeRecords(QStringLiteral("无法更新"), [&] { CountdownStore::shared().togglePinned(localId); });
}

void CountdownListViewController::deleteRecord(const QString& localId)
{
    list_->changeRecords(QStringLiteral("无法删除"), [&] { CountdownStore::shared().deleteRecord(localId); });
}
