/*
 * Builds the home page once, then refills it from the shared stores on each reload. A store
 * notification, or the page coming into view, leads through reload() to reloadNow(), which fetches
 * the class, features and card texts and passes them to the widgets. A resize of the content
 * widget takes a second path, through the event filter to contentDidLayout(), which refits the
 * status row and the grid height without fetching. Both paths meet in rebuildStatusRow(), which
 * draws statusCards_ in the shape chosen by statusNarrow_. Clicks on cards and tiles open nothing
 * here: they post the feature's title as a notification.
 */
#include "shell/MacHomeViewController.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/HomeFeatureStore.h"
#include "shell/MacFeatureGrid.h"
#include "shell/MacHomeGridMetrics.h"
#include "shell/MacStatusCardView.h"
#include "shell/WorkbenchStatusSources.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// An exception from either the id lookup or the load ends as nullopt, so callers need only one
// test before choosing a fallback text.
std::optional<SchoolClass> currentClass()
{
    try {
        return ClassStore::shared().load(ClassStore::shared().currentClassId());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A failed count shows as 0 in the hero line instead of stopping the reload.
qint64 liveStudentCount()
{
    try {
        return StudentStore::shared().studentCount();
    } catch (const std::exception&) {
        return 0;
    }
}

QString todoSubtitle()
{
    try {
        const int count = WorkbenchStatusSources::shared().todoBadgeCount();
        return count == 0 ? QStringLiteral("今天没有待办")
                          : QString::number(count) + QStringLiteral(" 件待处理");
    } catch (const std::exception&) {
        return QStringLiteral("打开待办");
    }
}

} // namespace

MacHomeViewController::MacHomeViewController(QWidget* parent)
    : ViewController(QStringLiteral("macHome"), QStringLiteral("工作台"), parent)
{
    // Must come before reload() and the observers: reloadNow() uses the labels, the status row and
    // the grid without null checks.
    buildUI();
    reload();
    for (const QString& name : {StoreNotifications::classDidChange, StoreNotifications::homeFeaturesDidChange,
                                StoreNotifications::todoDidChange, StoreNotifications::homeworkDidChange,
                                StoreNotifications::countdownDidChange, StoreNotifications::dutyDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
}

// Catches what none of the observed notifications announces, such as a new day in the hero line's
// date.
void MacHomeViewController::viewWillAppear()
{
    reload();
}

void MacHomeViewController::buildUI()
{
    const FormColumn page = FormColumn::fill(this, QStringLiteral("homeScroll"), 920, 20);
    scrollView_ = page.scroll;
    content_ = page.content;
    content_->setObjectName(QStringLiteral("homeContent"));
    QVBoxLayout* column = page.rows;

    auto* hero = new QVBoxLayout;
    hero->setSpacing(6);
    heroTitle_ = FormStyle::elidedLabel(QString(), 23, QFont::Bold, AppTheme::Colors::title(),
                                        QStringLiteral("heroTitle"), content_);
    heroSubtitle_ =
        FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(), QString(), content_);
    heroSubtitle_->setObjectName(QStringLiteral("heroSubtitle"));
    heroSubtitle_->setWordWrap(true);
    hero->addWidget(heroTitle_);
    hero->addWidget(heroSubtitle_);

    statusRow_ = new QWidget(content_);
    statusRow_->setObjectName(QStringLiteral("statusRow"));
    QLabel* heading =
        FormStyle::label(QString(), 14, QFont::DemiBold, AppTheme::Colors::subtitle(), QString(), content_);
    heading->setObjectName(QStringLiteral("featureHeading"));
    heading->setText(QStringLiteral("全部功能"));
    collection_ = new MacFeatureGrid(content_);
    connect(collection_, &MacFeatureGrid::featureSelected, this,
            [](const QString& title) { StoreNotifications::postSelectFeature(title); });

    column->addLayout(hero);
    column->addWidget(statusRow_);
    column->addWidget(heading);
    column->addWidget(collection_);
    // Installed last because contentDidLayout() needs both statusRow_ and collection_ to exist
    // when a resize arrives.
    content_->installEventFilter(this);
}

void MacHomeViewController::reload()
{
    reloads_.run([this] { reloadNow(); });
}

// The order matters: rebuildStatusRow() reads statusCards_, so the cards are made first, and the
// grid gets its features before its height is updated, so that the height is for the new list.
void MacHomeViewController::reloadNow()
{
    const std::optional<SchoolClass> schoolClass = currentClass();
    setTitle(schoolClass ? schoolClass->displayName() : QStringLiteral("工作台"));
    features_ = HomeFeatureStore::visibleItems();
    statusCards_ = makeStatusCards();
    rebuildStatusRow();
    collection_->setFeatures(features_);
    updateCollectionHeight();
    refreshHero();
}

// A card's position in this list becomes its tag, which statusTap() uses to find it again. The
// last field is the title posted on a click and can differ from the one shown: the card "作业" opens
// "作业反馈".
QList<MacHomeViewController::StatusCard> MacHomeViewController::makeStatusCards() const
{
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    QList<StatusCard> cards;
    cards.append({"待办", todoSubtitle(), AppTheme::fixed(0xD97706), "checkmark.circle.fill", "待办"});
    cards.append({"作业", sources.homeworkBanner(), AppTheme::fixed(0xC2410C), "doc.text.fill", "作业反馈"});
    cards.append({"值日", sources.dutyBanner(), AppTheme::fixed(0x0D9488), "sparkles", "值日安排"});
    cards.append({"倒数日", sources.countdownBanner(), AppTheme::fixed(0xEA580C), "hourglass", "倒数日"});
    return cards;
}

// Replaces all card widgets with new ones made from statusCards_, in one row or in two rows of
// two. It runs after a reload and when the width crosses the narrow limit, so it must not assume
// that the data changed.
void MacHomeViewController::rebuildStatusRow()
{
    // A reload while a card has the keys gives them to its successor.
    int focusedCard = -1;
    // Old cards may be inside their own click handler: hide now, delete later.
    for (QWidget* child : statusRow_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Asked before hide(), because Qt takes the focus away from a widget that is hidden.
        if (child->hasFocus()) {
            focusedCard = child->property("tag").toInt();
        }
        child->hide();
        child->deleteLater();
    }
    // A widget can hold only one layout, and Qt refuses a second, so the old one goes first.
    // Deleting it also deletes its nested rows, but not the cards, which belong to statusRow_.
    delete statusRow_->layout();

    QList<QWidget*> views;
    for (qsizetype i = 0; i < statusCards_.size(); ++i) {
        views.append(makeStatusView(statusCards_[i], static_cast<int>(i)));
    }
    auto makeRow = [](const QList<QWidget*>& cards) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        for (QWidget* card : cards) {
            // The equal stretch of 1 lets the cards of a row share its width.
            row->addWidget(card, 1);
        }
        return row;
    };
    // The split takes cards 0 and 1, then 2 and 3, so it applies to exactly four cards; with
    // another number they stay in one row.
    if (statusNarrow_ && views.size() == 4) {
        auto* layout = new QVBoxLayout(statusRow_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addLayout(makeRow(views.mid(0, 2)));
        layout->addLayout(makeRow(views.mid(2, 2)));
    } else {
        QHBoxLayout* layout = makeRow(views);
        layout->setContentsMargins(0, 0, 0, 0);
        // makeRow() returns a layout without a parent, so it has to be installed here; the
        // QVBoxLayout above installs itself through its constructor.
        statusRow_->setLayout(layout);
    }
    // Tab meets the new cards where they show: above the tiles.
    QWidget* previous = scrollView_;
    for (QWidget* view : views) {
        // Shown at once, so that the setFocus() below acts on a visible card.
        view->show();
        QWidget::setTabOrder(previous, view);
        previous = view;
    }
    // focusedCard is still -1 when no card had the focus; the upper bound covers a new list that
    // is shorter than the old one.
    if (focusedCard >= 0 && focusedCard < views.size()) {
        views[focusedCard]->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* MacHomeViewController::makeStatusView(const StatusCard& card, int tag)
{
    auto* view = new MacStatusCardView(card.title, card.subtitle, card.tint, card.symbol, statusRow_);
    view->setProperty("tag", tag);
    // Captures the position, not the card, so a click reads whatever statusCards_ holds at that
    // moment.
    connect(view, &MacStatusCardView::clicked, this, [this, tag] { statusTap(tag); });
    return view;
}

void MacHomeViewController::statusTap(int tag)
{
    // The tag may come from a card made for an earlier list, so it is checked against the current
    // one.
    if (tag < 0 || tag >= statusCards_.size()) {
        return;
    }
    StoreNotifications::postSelectFeature(statusCards_[tag].featureTitle);
}

void MacHomeViewController::updateCollectionHeight()
{
    collection_->updateHeight();
}

// Loads the class again by itself, with its own fallback: without a class the hero reads "班级"
// while the page title reads "工作台".
void MacHomeViewController::refreshHero()
{
    const std::optional<SchoolClass> schoolClass = currentClass();
    heroTitle_->setText(schoolClass ? schoolClass->displayName() : QStringLiteral("班级"));
    const QString date =
        QLocale(QLocale::Chinese, QLocale::China).toString(Clock::today(), "M月d日 dddd");
    heroSubtitle_->setText(date + QStringLiteral("  ·  ") + QString::number(liveStudentCount()) +
                           QStringLiteral(" 名学生  ·  数据只保存在这台电脑"));
}

// Only watches: the event still goes to the base class, so content_ handles its resize as usual.
// Qt has already set the new size when this event arrives, so content_->width() is current.
bool MacHomeViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize) {
        contentDidLayout();
    }
    return ViewController::eventFilter(watched, event);
}

void MacHomeViewController::contentDidLayout()
{
    const bool narrow = MacHomeGridMetrics::statusCardsNarrow(content_->width());
    // The cards are rebuilt only when the limit of 720 is crossed: going from 800 to 710 rebuilds
    // them, going on to 650 does not. The grid height is updated either way, since the column
    // count changes at other widths.
    if (narrow != statusNarrow_) {
        statusNarrow_ = narrow;
        rebuildStatusRow();
    }
    updateCollectionHeight();
}
