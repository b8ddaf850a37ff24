/*
 * Shows the class's point settings as three groups of rows: display switches, scoring rules and
 * semester actions. load() reads settings and rules from PointStore into settings_ and rules_,
 * then rebuilds all rows from them, so widgets are short-lived and the two members are what the
 * builders work from. Edits go to the store through runOrAlert, and the pointDidChange
 * notification triggers the next reload. Pickers and prompts answer later, so their callbacks hold
 * the screen through a QPointer.
 */
#include "points/PointSettingsViewController.h"

#include "platform/NotificationCenter.h"
#include "points/PointPetIconView.h"
#include "points/PointPetPickerViewController.h"
#include "points/PointSettingsRow.h"
#include "points/PointStore.h"
#include "points/PointValue.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"
#include "ui_kit/ToggleSwitch.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Title colour of rules with a delta of zero or more; negative ones use the theme's danger colour.
constexpr QRgb kGain = 0x059669;

QLabel* sectionText(const QString& text, const QString& objectName, QWidget* parent, bool header)
{
    // The header flag picks both size and spacing: a header has 18 above and 6 below, a footer 6
    // above and nothing below.
    QLabel* label = FormStyle::label(text, header ? 13 : 12, QFont::Normal, AppTheme::Colors::subtitle(), objectName,
                                     parent);
    label->setWordWrap(true);
    label->setContentsMargins(20, header ? 18 : 6, 20, header ? 6 : 0);
    return label;
}

// A titled group of rows on a card, with its footer below.
QVBoxLayout* addSection(QVBoxLayout* column, const QString& header, const QString& footer, const QString& name)
{
    // The column must already be installed on a widget, as it is in load(); otherwise
    // parentWidget() is null and the section's widgets start without a parent.
    QWidget* parent = column->parentWidget();
    column->addWidget(sectionText(header, name + QStringLiteral("Header"), parent, true));
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(0);
    column->addWidget(card);
    // The footer goes in before any row exists. That works because the caller fills the returned
    // layout inside the card, which already has its place above the footer.
    column->addWidget(sectionText(footer, name + QStringLiteral("Footer"), parent, false));
    return rows;
}

} // namespace

PointSettingsViewController::PointSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("pointSettings"), QStringLiteral("积分设置"), parent)
{
    setRightBarButtonItems(
        {BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("pointRuleAddButton"), [this] { addRuleTap(); })});
    settings_.updatedAt = RecordSync::nowMs();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pointSettingsScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    // The successful save, delete and reset paths below do not call reload() themselves, so
    // redrawing after a change depends on this observer.
    NotificationCenter::shared().addObserver(StoreNotifications::pointDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    reload();
}

void PointSettingsViewController::reload()
{
    reloader_.run([this] { load(); });
}

void PointSettingsViewController::load()
{
    try {
        settings_ = PointStore::shared().settings();
    } catch (const std::exception&) {
        // When the read fails the screen falls back to the struct's defaults: leaderboard and zero
        // floor on, tier and pet off, dragon as pet. The class id is filled in because the next
        // switch flip saves a copy of this record.
        settings_ = PointSettings{};
        settings_.ownerUserId = ClassStore::shared().currentClassId();
        settings_.updatedAt = RecordSync::nowMs();
    }
    // A separate try, so failing to read the rules does not discard settings that were read
    // successfully, and the other way round.
    try {
        rules_ = PointStore::shared().listRules();
    } catch (const std::exception&) {
        rules_.clear();
    }
    // Read before the old content is taken out, since the scroll range changes with it.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The old rows go later: this load may run from one of their own clicks.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    // Constructed on content so that addSection can find its parent widget through the column.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    buildDisplaySection(column);
    buildRuleSection(column);
    buildSemesterSection(column);
    column->addStretch(1);
    // Handed over once all sections are in place; from here the scroll area owns content, until
    // the next load takes it back.
    scroll_->setWidget(content);
    // A switch flipped far down the list keeps its place once the new rows are laid out.
    QTimer::singleShot(0, this, [this, scrolled] { scroll_->verticalScrollBar()->setValue(scrolled); });
}

// Builds one switch whose click changes a single settings field. apply is a plain function
// pointer, so the lambdas passed in cannot capture anything and receive the record to change as an
// argument. The row has no parent until the caller adds it to a layout.
PointSettingsRow* PointSettingsViewController::switchRow(const QString& objectName, const QString& title,
                                                         const QString& detail, bool on,
                                                         void (*apply)(PointSettings&, bool))
{
    auto* row = new PointSettingsRow(PointSettingsRow::Kind::Detail, objectName);
    row->setTexts(title, detail);
    auto* toggle = new ToggleSwitch;
    toggle->setObjectName(objectName + QStringLiteral("Switch"));
    // Setting the initial state does not emit clicked, so building the rows cannot trigger a save.
    toggle->setChecked(on);
    row->setAccessory(toggle);
    QPointer<PointSettingsViewController> self(this);
    connect(toggle, &QAbstractButton::clicked, this, [self, apply](bool checked) {
        if (!self) {
            return;
        }
        // Copied from settings_ at click time, not when the row was built, so the other fields
        // keep their latest values.
        PointSettings next = self->settings_;
        apply(next, checked);
        self->saveSettingsCopy(next);
    });
    return row;
}

void PointSettingsViewController::buildDisplaySection(QVBoxLayout* column)
{
    QVBoxLayout* rows = addSection(
        column, QStringLiteral("显示"),
        QStringLiteral("宠物按人单独养：点学生头像旁宠物图标或「换宠物」即可改。未设置的人用默认物种；成长仍跟积分走。"),
        QStringLiteral("pointDisplaySection"));
    rows->addWidget(switchRow(QStringLiteral("pointShowLeaderboard"), QStringLiteral("显示积分榜"),
                              QStringLiteral("关闭后只保留点名加分"), settings_.showLeaderboard,
                              [](PointSettings& s, bool on) { s.showLeaderboard = on; }));
    rows->addWidget(switchRow(QStringLiteral("pointShowTier"), QStringLiteral("显示段位"),
                              QStringLiteral("青铜 → 王者；关闭后可只看分数或宠物"), settings_.showTier,
                              [](PointSettings& s, bool on) { s.showTier = on; }));
    rows->addWidget(switchRow(QStringLiteral("pointShowPet"), QStringLiteral("显示宠物"),
                              QStringLiteral("积分驱动成长，不另扣分"), settings_.showPet,
                              [](PointSettings& s, bool on) { s.showPet = on; }));
    // The default pet row exists just while pets are shown; flipping the switch above makes it
    // appear or vanish with the next reload.
    if (settings_.showPet) {
        auto* species = new PointSettingsRow(PointSettingsRow::Kind::Detail, QStringLiteral("pointDefaultPet"));
        species->setTexts(QStringLiteral("未设置时的默认宠物"),
                          settings_.petSpecies.title() + QStringLiteral(" · 每人仍可单独改"));
        auto* badge = new PointPetIconView;
        badge->setObjectName(QStringLiteral("pointDefaultPetBadge"));
        badge->configure(settings_.petSpecies, std::nullopt, std::nullopt, 36, false);
        species->setAccessory(badge);
        // Lets the row take keyboard focus, without which Enter would not reach its keyPressEvent.
        species->setFocusPolicy(Qt::StrongFocus);
        species->setCursor(Qt::PointingHandCursor);
        species->onTap = [this] { pickSpecies(); };
        rows->addWidget(species);
    }
    rows->addWidget(switchRow(QStringLiteral("pointFloorZero"), QStringLiteral("扣分不低于 0"),
                              QStringLiteral("避免出现负分"), settings_.floorZero,
                              [](PointSettings& s, bool on) { s.floorZero = on; }));
}

void PointSettingsViewController::buildRuleSection(QVBoxLayout* column)
{
    // The map points at rows of the previous content, which is about to be deleted. Clearing comes
    // before the early return below, so an empty rule list leaves no stale pointers either.
    ruleRows_.clear();
    QVBoxLayout* rows = addSection(column, QStringLiteral("记分规则"),
                                   QStringLiteral("点名加分页底部会显示这些规则。可新增、改名、删除。"),
                                   QStringLiteral("pointRuleSection"));
    if (rules_.isEmpty()) {
        // The placeholder has no onTap or onDelete and is not entered in ruleRows_, so it does not
        // act as a rule.
        auto* placeholder = new PointSettingsRow(PointSettingsRow::Kind::Detail, QStringLiteral("pointRuleRow"));
        placeholder->setTexts(QStringLiteral("还没有规则"), QStringLiteral("点右上角 + 添加"));
        rows->addWidget(placeholder);
        return;
    }
    for (const PointRule& rule : rules_) {
        auto* row = new PointSettingsRow(PointSettingsRow::Kind::Detail, QStringLiteral("pointRuleRow"));
        row->setTexts(rule.title + QStringLiteral("  ") + rule.deltaText(),
                      rule.isBuiltin ? QStringLiteral("内置") : QStringLiteral("自定义"));
        row->setTitleColor(rule.delta < 0 ? AppTheme::Colors::danger().color() : QColor::fromRgb(kGain));
        row->setDisclosure(true);
        row->setFocusPolicy(Qt::StrongFocus);
        row->setCursor(Qt::PointingHandCursor);
        // Captures a copy of the rule, because a reload replaces rules_ and a reference into it
        // would dangle.
        row->onTap = [this, rule] { editRule(rule); };
        // The id is enough here: the store is asked to delete by id, and a failure is reported
        // under the given title.
        row->onDelete = [this, id = rule.localId] {
            runOrAlert(this, QStringLiteral("无法删除"), [&] { PointStore::shared().deleteRule(id); });
        };
        row->deleteQuestion = QStringLiteral("删除「%1」？").arg(rule.title);
        row->deleteNote = QStringLiteral("已经记下的积分仍会保留。");
        rows->addWidget(row);
        // Lets saveRuleFromEditor find the row again by rule id to give it the focus.
        ruleRows_.insert(rule.localId, row);
    }
}

void PointSettingsViewController::buildSemesterSection(QVBoxLayout* column)
{
    QVBoxLayout* rows = addSection(column, QStringLiteral("学期"),
                                   QStringLiteral("重置会清空本班全部积分流水，宠物也会回到幼崽。请谨慎操作。"),
                                   QStringLiteral("pointSemesterSection"));
    auto* restore = new PointSettingsRow(PointSettingsRow::Kind::CenteredAction, QStringLiteral("pointRestoreRules"));
    // No detail text is given, as a CenteredAction row hides that label.
    restore->setTexts(QStringLiteral("恢复内置规则"));
    restore->setTitleColor(AppTheme::Colors::primary().color());
    restore->onTap = [this] { confirmRestore(); };
    auto* reset = new PointSettingsRow(PointSettingsRow::Kind::CenteredAction, QStringLiteral("pointResetSemester"));
    reset->setTexts(QStringLiteral("重置本学期积分"));
    reset->setTitleColor(AppTheme::Colors::danger().color());
    reset->onTap = [this] { confirmReset(); };
    for (PointSettingsRow* row : {restore, reset}) {
        row->setFocusPolicy(Qt::StrongFocus);
        row->setCursor(Qt::PointingHandCursor);
        rows->addWidget(row);
    }
}

void PointSettingsViewController::saveSettingsCopy(const PointSettings& next)
{
    // Updated before the store is asked, so a second switch flipped soon after builds on this
    // change instead of undoing it. If the save is refused, the reload reads settings_ back from
    // the store.
    settings_ = next;
    // A refused save must not leave a switch showing what was never stored.
    if (!runOrAlert(this, QStringLiteral("无法保存"), [&] { PointStore::shared().saveSettings(next); })) {
        reload();
    }
}

void PointSettingsViewController::pickSpecies()
{
    // The reset button is left out, since the choice made here is itself the default that students
    // without a pet fall back to.
    auto* picker = new PointPetPickerViewController(
        settings_.petSpecies, QStringLiteral("未单独设置宠物的学生，会使用这个默认。"), false);
    QPointer<PointSettingsViewController> self(this);
    picker->onPick = [self](const PointPetSpecies& species) {
        if (!self) {
            return;
        }
        // Takes the settings as they are when the card is clicked, so changes that arrived while
        // the sheet was open are kept.
        PointSettings next = self->settings_;
        next.petSpecies = species;
        self->saveSettingsCopy(next);
    };
    DesktopSheetPresenter::presentScreen(this, picker);
}

void PointSettingsViewController::addRuleTap()
{
    // An empty optional makes the editor start with blank fields and save a new record.
    editRule(std::nullopt);
}

void PointSettingsViewController::editRule(const std::optional<PointRule>& rule)
{
    QPointer<PointSettingsViewController> self(this);
    // Serves both new and existing rules; the optional decides the title and the initial texts.
    // The rule is captured by value, so the prompt keeps working on it even after rules_ has been
    // reloaded.
    SimpleAlert::promptTwoTextsUntilSaved(
        this, rule ? QStringLiteral("修改规则") : QStringLiteral("新增规则"),
        QStringLiteral("正数为加分，负数为扣分。"),
        {QStringLiteral("名称，例如：小组合作"), rule ? rule->title : QString(), Qt::ImhNone},
        {QStringLiteral("分值，例如：2 或 -1"), rule ? QString::number(rule->delta) : QString(),
         Qt::ImhPreferNumbers},
        [self, rule](QWidget* prompt, const QString& name, const QString& value) {
            // If the screen is gone there is nothing left to save into, so the answer is true, the
            // same as after a successful save.
            return !self || self->saveRuleFromEditor(prompt, rule, name, value);
        });
}

// Checks the typed value, builds the record and stores it. It returns false after showing an alert
// and true once the rule is stored.
bool PointSettingsViewController::saveRuleFromEditor(QWidget* prompt, const std::optional<PointRule>& rule,
                                                     const QString& name, const QString& value)
{
    const std::optional<qint64> delta = PointValue::typed(value);
    if (!delta) {
        // Presented over the prompt rather than the screen, because the prompt is where the user
        // has to correct the value.
        SimpleAlert::present(prompt, QStringLiteral("分值无效"),
                             PointValue::refusal(value, QStringLiteral("请输入整数。")));
        return false;
    }
    PointRule record;
    if (rule) {
        // Starting from the existing record keeps its id, owner, sort order and built-in mark;
        // title and delta are the fields replaced below.
        record = *rule;
    } else {
        record.localId = RecordSync::newLocalId();
        record.ownerUserId = ClassStore::shared().currentClassId();
        // The current number of rules serves as the position: with five rules loaded, orders 0 to
        // 4 would be taken and the new one gets 5.
        record.sortOrder = rules_.size();
        record.createdAt = record.updatedAt = RecordSync::nowMs();
    }
    record.title = name.trimmed();
    record.delta = *delta;
    if (!runOrAlert(prompt, QStringLiteral("无法保存"), [&] { PointStore::shared().saveRule(record); })) {
        return false;
    }
    // Looks the row up by id when the focus is due instead of holding a pointer now, as a reload
    // can replace every row in between. value() returns null if the rule has no row.
    FocusKeeper::giveAfterClosing(this, [this, id = record.localId]() -> QWidget* { return ruleRows_.value(id); });
    return true;
}

void PointSettingsViewController::confirmRestore()
{
    QPointer<PointSettingsViewController> self(this);
    auto* box =
        SimpleAlert::confirm(this, QStringLiteral("恢复内置规则？"),
                             QStringLiteral("会重新加入发言、作业、纪律等内置项；已有自定义规则会保留。"),
                             QStringLiteral("恢复"), [self] {
                                 // The answer may come after the screen was destroyed; in that
                                 // case nothing is restored.
                                 if (self) {
                                     runOrAlert(self, QStringLiteral("无法保存"),
                                                [] { PointStore::shared().restoreBuiltinRules(); });
                                 }
                             });
    box->setObjectName(QStringLiteral("pointRestoreConfirm"));
}

void PointSettingsViewController::confirmReset()
{
    QPointer<PointSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("重置本学期积分？"), QStringLiteral("将清空本班所有积分流水，不可恢复。宠物也会回到幼崽。"),
        [self] {
            // The checks run in order: without the screen no reset is attempted, and after a
            // failed one runOrAlert has already shown its alert, so the success message is
            // skipped.
            if (self && runOrAlert(self, QStringLiteral("无法重置"), [] { PointStore::shared().resetSemester(); })) {
                self->presentSimpleAlert(QStringLiteral("已重置"), QStringLiteral("本班积分已清零，段位与宠物回到起点。"));
            }
        },
        QStringLiteral("清空"));
}
