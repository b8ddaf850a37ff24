/*
 * Builds the widget settings page: two guides, the mode and layout choices, and the module list
 * with switches and drag sorting. prefs_ is the state behind all of it. A tap, switch or drop
 * changes prefs_ first, then saves and publishes, and then rebuilds the rows whose look or index
 * has changed. The rows are never the source of truth; they are made anew from prefs_.
 */
#include "widget_shared/WidgetSettingsViewController.h"

#include "platform/UserDefaults.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/EmptyGuideFormatter.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ToggleSwitch.h"
#include "widget_shared/OstrelWidgetModuleDef.h"
#include "widget_shared/OstrelWidgetStore.h"
#include "widget_shared/WidgetModuleList.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used for both the items' size hints and the list's fixed height, which must agree for the rows
// to fit exactly.
constexpr int kModuleRowHeight = 48;

// The side margins of 16 line headers and footers up with the content of the rows in the cards.
QLabel* sectionText(const QString& text, const QString& objectName)
{
    QLabel* label = FormStyle::label(text, 13, QFont::Normal, AppTheme::Colors::subtitle(), objectName);
    label->setWordWrap(true);
    label->setContentsMargins(16, 0, 16, 0);
    return label;
}

QLabel* guideLabel(const QString& richText, const QString& objectName)
{
    auto* label = new QLabel(richText);
    label->setObjectName(objectName);
    // Set explicitly, so the guide is rendered as markup without Qt guessing the format from the
    // text.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// A choice row: title, detail below it, ✓ on the right when current.
QPushButton* choiceRow(const QString& title, const QString& detail, bool current, const QString& objectName)
{
    auto* row = new QPushButton;
    row->setObjectName(objectName);
    // The button has no text of its own, as the labels inside it carry the words; the accessible
    // name gives screen readers the title.
    row->setAccessibleName(title);
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setMinimumHeight(56);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(FormStyle::label(title, 16, QFont::Normal, AppTheme::Colors::title(), QStringLiteral("choiceTitle")));
    QLabel* detailLabel =
        FormStyle::label(detail, 13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("choiceDetail"));
    detailLabel->setWordWrap(true);
    texts->addWidget(detailLabel);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 16, 8);
    line->addLayout(texts, 1);
    // The label exists in unselected rows too, with empty text.
    QLabel* check = FormStyle::label(current ? QStringLiteral("✓") : QString(), 17, QFont::DemiBold,
                                     AppTheme::Colors::primary(), QStringLiteral("choiceCheck"));
    line->addWidget(check);
    // The labels lie over the button and would take the clicks meant for it. The loop has to come
    // after the layouts are attached to the row, because only then are the labels its children and
    // found here.
    for (QLabel* label : row->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return row;
}

} // namespace

// prefs_ is loaded in the initialiser list because buildUI() fills the rows from it. Publishing
// here refreshes the widget's snapshot on opening the page, even if nothing is changed; the
// preferences are not written at this point.
WidgetSettingsViewController::WidgetSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("widgetSettings"), QStringLiteral("桌面小组件"), parent)
    , prefs_(OstrelWidgetStore::loadPrefs())
{
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("恢复默认"), QStringLiteral("widgetRestoreButton"),
                                                    [this] { restoreTap(); })});
    buildUI();
    WidgetSnapshotService::publish();
    showFirstVisitHintIfNeeded();
}

// Creates the empty containers first, places them in titled sections, and fills them last through
// the two rebuild methods, which later changes use as well.
void WidgetSettingsViewController::buildUI()
{
    // The host widget gives the mode rows a parent of their own, so they can be cleared and
    // refilled while the card around them stays.
    auto* modeHost = new QWidget;
    modeRows_ = new QVBoxLayout(modeHost);
    modeRows_->setContentsMargins(0, 0, 0, 0);
    modeRows_->setSpacing(0);
    auto* layoutHost = new QWidget;
    layoutRows_ = new QVBoxLayout(layoutHost);
    layoutRows_->setContentsMargins(0, 0, 0, 0);
    layoutRows_->setSpacing(0);
    moduleList_ = new WidgetModuleList;
    moduleList_->setFrameShape(QFrame::NoFrame);
    moduleList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list only reports the drop; moveModule() changes the order and rebuilds the rows.
    moduleList_->onMove = [this](int from, int to) { moveModule(from, to); };

    const QString addGuide = EmptyGuideFormatter::attributedText(
        QStringLiteral("如何添加到桌面"),
        {QStringLiteral("第一步：回到手机主屏幕（退出本 App）"), QStringLiteral("第二步：长按桌面空白处，直到图标开始抖动"),
         QStringLiteral("第三步：点左上角「+」"), QStringLiteral("第四步：搜索「Kivora」"),
         QStringLiteral("第五步：选「班级看板」，挑小/中/大尺寸，点「添加小组件」")},
        QStringLiteral("iOS 14 及以上可用。加好后可继续在本页设置显示内容。"));
    const QString pageGuide = EmptyGuideFormatter::attributedText(
        QStringLiteral("加好后，在本页这样设置"),
        {QStringLiteral("显示模式：点一行切换（右侧 ✓）"), QStringLiteral("显示格式：点一行切换排版"),
         QStringLiteral("展示模块：右侧开关打开/关闭；长按一行可拖动排序")},
        QStringLiteral("改完回桌面即可，小组件会自动刷新（也可重新进 App）。"));

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("widgetSettingsScroll")).rows;
    stack->setSpacing(8);
    // Adds header, card and, unless it is empty, footer to the column, so the order of the calls
    // below is the order on the page.
    const auto section = [stack](const QString& header, QWidget* body, const QString& footer) {
        stack->addWidget(sectionText(header, QStringLiteral("widgetSectionHeader")));
        stack->addWidget(FormCard::make(QString(), QString(), {body}, 0, QMargins(0, 4, 0, 4)));
        if (!footer.isEmpty()) {
            stack->addWidget(sectionText(footer, QStringLiteral("widgetSectionFooter")));
        }
        stack->addSpacing(12);
    };
    QLabel* addLabel = guideLabel(addGuide, QStringLiteral("widgetAddGuide"));
    addLabel->setContentsMargins(16, 10, 16, 10);
    QLabel* pageLabel = guideLabel(pageGuide, QStringLiteral("widgetPageGuide"));
    pageLabel->setContentsMargins(16, 10, 16, 10);
    section(QStringLiteral("添加到桌面"), addLabel, QString());
    section(QStringLiteral("本页设置说明"), pageLabel, QString());
    section(QStringLiteral("显示模式（点选）"), modeHost, QStringLiteral("点一行切换模式，当前项右侧有 ✓。"));
    section(QStringLiteral("显示格式（点选）"), layoutHost,
            QStringLiteral("点一行选择排版。小尺寸推荐「紧凑」或「聚焦」。"));
    section(QStringLiteral("展示模块（开关 + 长按拖动）"), moduleList_,
            QStringLiteral("开关控制是否显示；长按一行可调整总览顺序。"));
    // Needs modeRows_, layoutRows_ and moduleList_ to exist, so it stays after their creation
    // above.
    rebuildChoices();
    rebuildModules();
}

// Remakes both groups, so the ✓ follows prefs_ without any row being updated in place. After a tap
// this runs inside the clicked signal of one of the rows being cleared.
void WidgetSettingsViewController::rebuildChoices()
{
    clearLayout(modeRows_);
    QList<QWidget*> modes;
    for (const OstrelWidgetMode mode : allCases<OstrelWidgetMode>()) {
        // The stored code completes the object name, as in "widgetMode_todo", so changing a code
        // changes the name too.
        QPushButton* row = choiceRow(widgetModeTitle(mode), widgetModeDescription(mode), mode == prefs_.mode,
                                     QStringLiteral("widgetMode_") + storedCode(mode));
        // The mode is captured by value, since the loop variable is gone by the time of a click.
        connect(row, &QPushButton::clicked, this, [this, mode] { selectMode(mode); });
        modeRows_->addWidget(row);
        modes.append(row);
    }
    FormFocus::tabInPlace(modeRows_->parentWidget(), modes);
    clearLayout(layoutRows_);
    QList<QWidget*> layouts;
    for (const OstrelWidgetLayout layout : allCases<OstrelWidgetLayout>()) {
        QPushButton* row = choiceRow(widgetLayoutTitle(layout), widgetLayoutDescription(layout),
                                     layout == prefs_.layout, QStringLiteral("widgetLayout_") + storedCode(layout));
        connect(row, &QPushButton::clicked, this, [this, layout] { selectLayout(layout); });
        layoutRows_->addWidget(row);
        layouts.append(row);
    }
    FormFocus::tabInPlace(layoutRows_->parentWidget(), layouts);
}

// Makes one item per entry of prefs_.modules, in that order, so a list row and its index in prefs_
// are the same number. toggleModule() and moveModule() rely on this.
void WidgetSettingsViewController::rebuildModules()
{
    moduleList_->clear();
    QList<QWidget*> toggles;
    QHash<QString, QString> titles;
    for (const OstrelWidgetModuleDef& def : OstrelWidgetModuleDef::catalog()) {
        titles.insert(def.id, def.title);
    }
    for (int row = 0; row < prefs_.modules.size(); ++row) {
        const OstrelWidgetModulePref& module = prefs_.modules.at(row);
        // Passing the list to the constructor appends the item, which keeps the preference order.
        auto* item = new QListWidgetItem(moduleList_);
        item->setData(Qt::UserRole, module.id);
        // The view takes the row height from this hint, not from the widget set on the item; the
        // width of 0 asks for no particular width.
        item->setSizeHint(QSize(0, kModuleRowHeight));
        auto* rowWidget = new QWidget;
        auto* line = new QHBoxLayout(rowWidget);
        line->setContentsMargins(16, 0, 16, 0);
        // Preferences may hold ids outside the catalogue, as normalize() keeps them; such a row
        // shows its id as the title.
        line->addWidget(FormStyle::label(titles.value(module.id, module.id), 16, QFont::Normal,
                                         AppTheme::Colors::title(), QStringLiteral("moduleTitle")),
                        1);
        auto* toggle = new ToggleSwitch;
        toggle->setObjectName(QStringLiteral("moduleSwitch_") + module.id);
        toggle->setCheckable(true);
        // Set before the connection below, so filling the list does not call toggleModule() and
        // save.
        toggle->setChecked(module.visible);
        // The captured index is good only while the order stands, so a change of order must be
        // followed by rebuildModules(), as moveModule() and restoreTap() do.
        connect(toggle, &QAbstractButton::toggled, this, [this, row](bool on) { toggleModule(row, on); });
        line->addWidget(toggle);
        moduleList_->setItemWidget(item, rowWidget);
        toggles.append(toggle);
    }
    FormFocus::tabInPlace(moduleList_, toggles);
    // Makes the list tall enough for all its rows: fifteen modules give 15 * 48 + 4 = 724. An
    // empty list keeps the height of one row, 52.
    moduleList_->setFixedHeight(std::max(1, int(prefs_.modules.size())) * kModuleRowHeight + 4);
}

// Saves before publishing, because publish() asks the widgets to reload and they should find the
// new preferences by then. The store normalises its own copy; prefs_ is left alone.
void WidgetSettingsViewController::saveAndPublish()
{
    OstrelWidgetStore::savePrefs(prefs_);
    WidgetSnapshotService::publish();
}

// Choosing the current mode again is not filtered out; it saves and publishes once more.
void WidgetSettingsViewController::selectMode(OstrelWidgetMode mode)
{
    prefs_.mode = mode;
    saveAndPublish();
    rebuildChoices();
}

void WidgetSettingsViewController::selectLayout(OstrelWidgetLayout layout)
{
    prefs_.layout = layout;
    saveAndPublish();
    rebuildChoices();
}

// Does not rebuild the list: the switch that calls this already shows its new state, and the order
// is unchanged.
void WidgetSettingsViewController::toggleModule(int row, bool visible)
{
    if (row < 0 || row >= prefs_.modules.size()) {
        return;
    }
    prefs_.modules[row].visible = visible;
    saveAndPublish();
}

void WidgetSettingsViewController::moveModule(int from, int to)
{
    const int last = int(prefs_.modules.size()) - 1;
    // With no modules `last` is -1, so any `from` returns here and the clamp below gets a valid
    // range.
    if (from < 0 || from > last) {
        return;
    }
    // A drop below the last row lands on the last place, never past the end.
    to = std::clamp(to, 0, last);
    // Compared after clamping, so dragging the last row below the end neither saves nor rebuilds.
    if (from == to) {
        return;
    }
    // The row ends at index `to` and those between shift by one: moving 0 to 2 in [a, b, c, d]
    // gives [b, c, a, d].
    prefs_.modules.move(from, to);
    saveAndPublish();
    rebuildModules();
}

// Replaces mode, layout, module order and visibility together, without asking first, so both
// groups of rows are rebuilt.
void WidgetSettingsViewController::restoreTap()
{
    prefs_ = OstrelWidgetPrefs::defaults();
    saveAndPublish();
    rebuildChoices();
    rebuildModules();
}

// The preferences are already saved after each change; this also publishes a fresh snapshot as the
// user leaves.
void WidgetSettingsViewController::viewWillDisappear()
{
    saveAndPublish();
}

void WidgetSettingsViewController::showFirstVisitHintIfNeeded()
{
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolValue(addGuideSeenKey)) {
        return;
    }
    // Marked before the hint appears, so it is tried once only, even if the screen is left during
    // the delay.
    defaults.setValue(addGuideSeenKey, true);
    QPointer<WidgetSettingsViewController> self(this);
    // A screen left before the delay (however long building it took) shows
    // no hint over the next one.
    QTimer::singleShot(350, this, [self] {
        // A destroyed screen drops the timer, being its context object; the visibility test covers
        // one that still exists but is hidden.
        if (self && self->isVisible()) {
            self->presentSimpleAlert(QStringLiteral("先把小组件加到桌面"),
                                     QStringLiteral("很多老师第一次用都会找这里。请先看页面最上方「如何添加」，按步骤操作；"
                                                    "加好后，再往下选要显示的内容。"));
        }
    });
}
