#include "points/PointBoardViewController.h"

#include "platform/NotificationCenter.h"
#include "points/CustomPointPrompt.h"
#include "points/PointBoardRows.h"
#include "points/PointPetChange.h"
#include "points/PointPetStage.h"
#include "points/PointSettingsViewController.h"
#include "points/PointStore.h"
#include "points/PointStudentCell.h"
#include "points/PointStudentViewController.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/CurrentRecordRow.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListFootFloat.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/StoreCall.h"

#include <QAbstractItemView>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCustomButton = QStringLiteral("pointCustomButton");
const QString kSettingsButton = QStringLiteral("pointSettingsButton");
const QString kScoringTitle = QStringLiteral("点名加分");
const QString kLeaderboardTitle = QStringLiteral("积分榜");
const QString kNoStudents = QStringLiteral("还没有学生。请先在「学生管理」添加。");
constexpr int kUndoHideMs = 5000;
constexpr int kFadeMs = 200;

ChipRowStyle ruleChipStyle()
{
    return {.fillAlpha = 0.16, .rowHeight = 40, .chipHeight = 32, .cornerRadius = 16};
}

QString standingText(const PointStudentSummary& summary, bool showPet)
{
    const QString rank = showPet ? summary.petSpecies.title() + QStringLiteral("·") +
                                       PointPetStage::from(summary.points).title()
                                 : summary.tier.title();
    return QStringLiteral("正数为加分，负数为扣分。当前 %1 分 · ").arg(summary.points) + rank;
}

// "刘洋  +2  课堂发言": whom the entry went to, its change and its reason.
QString undoLine(const PointStudentSummary& summary, const PointEntry& entry)
{
    return summary.shownName + QStringLiteral("  ") + entry.deltaText() + QStringLiteral("  ") + entry.title;
}

} // namespace

PointBoardViewController::PointBoardViewController(QWidget* parent)
    : ViewController(QStringLiteral("pointBoard"), QStringLiteral("学生积分"), parent)
{
    // The outermost item comes last.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("自定义分"), kCustomButton, [this] { customTap(); }),
         BarButtonItem::withText(QStringLiteral("设置"), kSettingsButton, [this] {
             if (NavigationController* navigation = navigationController()) {
                 navigation->push(new PointSettingsViewController);
             }
         })});

    modeControl_ = new SegmentedControl({kScoringTitle, kLeaderboardTitle}, 0, this);
    modeControl_->setObjectName(QStringLiteral("pointModeControl"));
    modeControl_->setFixedHeight(32);
    AppLayout::styleFilterSegmented(modeControl_);
    connect(modeControl_, &SegmentedControl::valueChanged, this, [this](int index) { modeChanged(index); });
    hintLabel_ = FormStyle::label(
        QStringLiteral("先点下方规则，再点学生即可加减分。点错了可点底部「撤销」。右侧看流水。"), 13,
        QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("pointHint"), this);
    hintLabel_->setWordWrap(true);
    ruleRow_ = new ChipRow(ruleChipStyle(), this);
    ruleRow_->setObjectName(QStringLiteral("pointRuleChips"));
    connect(ruleRow_, &ChipRow::chipClicked, this, [this](int index) {
        if (index >= 0 && index < rules_.size()) {
            selectedRuleId_ = rules_.at(index).localId;
            rebuildRules();
            applyModeUI();
        }
    });
    rows_ = makeList();
    emptyLabel_ = FormStyle::emptyState(kNoStudents, QStringLiteral("pointEmpty"), this);

    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(16, 10, 16, 0);
    controls->setSpacing(8);
    controls->addWidget(modeControl_);
    controls->addWidget(hintLabel_);
    auto* listArea = new QGridLayout;
    listArea->addWidget(rows_, 0, 0);
    listArea->addWidget(emptyLabel_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(controls);
    layout->addWidget(ruleRow_);
    layout->addLayout(listArea, 1);

    undoBar_ = new QWidget(this);
    undoBar_->setObjectName(QStringLiteral("pointUndoBar"));
    undoBar_->setAttribute(Qt::WA_StyledBackground);
    undoBar_->setStyleSheet(QStringLiteral("#pointUndoBar { background: #111827; border-radius: 12px; }"));
    undoLabel_ =
        FormStyle::label(QString(), 15, QFont::Medium, AppTheme::Colors::adaptive(0xFFFFFF, 0xFFFFFF),
                         QStringLiteral("pointUndoText"), undoBar_);
    undoLabel_->setWordWrap(true);
    undoButton_ = new QPushButton(QStringLiteral("撤销"), undoBar_);
    undoButton_->setObjectName(QStringLiteral("pointUndoButton"));
    undoButton_->setFont(FormStyle::font(16, QFont::DemiBold));
    undoButton_->setFlat(true);
    undoButton_->setFixedWidth(56);
    undoButton_->setCursor(Qt::PointingHandCursor);
    undoButton_->setStyleSheet(QStringLiteral("QPushButton { color: #FDBA74; border: none; }"));
    connect(undoButton_, &QPushButton::clicked, this, [this] { undoTap(); });
    auto* undoRow = new QHBoxLayout(undoBar_);
    undoRow->setContentsMargins(14, 12, 12, 12);
    undoRow->setSpacing(8);
    undoRow->addWidget(undoLabel_, 1);
    undoRow->addWidget(undoButton_, 0, Qt::AlignVCenter);
    undoBar_->setGraphicsEffect(new QGraphicsOpacityEffect(undoBar_));
    undoBar_->hide();
    // A click on 撤销 leaves the keys on the row she was on; reached by Tab,
    // they go back there as the bar goes.
    FocusKeeper::keepWhenEntered(undoBar_);
    undoPlace_ = ListFootFloat::lay(undoBar_, static_cast<RowListView*>(rows_->view()), {16, 0, 16, 12},
                                    ListFootFloat::Span::Across, ListFootFloat::Room::Band);
    undoHideTimer_ = new QTimer(this);
    undoHideTimer_->setObjectName(QStringLiteral("pointUndoHideTimer"));
    undoHideTimer_->setSingleShot(true);
    undoHideTimer_->setInterval(kUndoHideMs);
    connect(undoHideTimer_, &QTimer::timeout, this, [this] { hideUndoBar(); });

    // Points change no student: the roster is read again only after a change
    // that may have touched it.
    NotificationCenter::shared().addObserver(StoreNotifications::pointDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
    NotificationCenter::shared().addObserver(StoreNotifications::classDidChange, this,
                                             [this](const QVariantMap&) { reloadRoster(); });
    StoreNotifications::observeRosterChanges(this, [this] { reloadRoster(); });
    reloadRoster();
}

RecordListView* PointBoardViewController::makeList()
{
    boardRows_ = new PointBoardRows(this);
    auto* cell = new PointStudentCell(
        *boardRows_,
        [this](int row) {
            if (row < summaries_.size()) {
                PointPetChange::present(this, summaries_.at(row));
            }
        },
        [this](int row) {
            if (row < summaries_.size()) {
                openLedger(summaries_.at(row));
            }
        });
    auto* list = new RecordListView(
        boardRows_, cell,
        {QStringLiteral("pointRows"), QStringLiteral("pointRowsEmpty"), QStringLiteral("pointRowActions")},
        this);
    list->open = [this](int row) { rowTapped(row); };
    // Scoring counts clicks: the second click of a double click is a point of its own.
    connect(list->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (mode_ == Scoring) {
            rowTapped(index.row());
        }
    });
    return list;
}

void PointBoardViewController::reload()
{
    reloader_.run([this] { load(); });
}

void PointBoardViewController::reloadRoster()
{
    roster_.reset();
    reload();
}

void PointBoardViewController::load()
{
    PointStore& store = PointStore::shared();
    if (!loadSettings()) {
        return;
    }
    applyLeaderboardSwitch();
    if (!runOrAlert(this, QStringLiteral("无法加载"), [&] { rules_ = store.listRules(); })) {
        return;
    }
    const bool selectionKept = std::any_of(rules_.cbegin(), rules_.cend(), [this](const PointRule& rule) {
        return rule.localId == selectedRuleId_;
    });
    if (!selectionKept) {
        selectedRuleId_ = rules_.isEmpty() ? QString() : rules_.first().localId;
    }
    if (!runOrAlert(this, QStringLiteral("无法加载"), [&] {
            if (!roster_) {
                roster_ = StudentStore::shared().list();
            }
            summaries_ = store.summaries(*roster_, mode_ == Leaderboard);
        })) {
        return;
    }
    rebuildRules();
    applyModeUI();
    emptyLabel_->setVisible(summaries_.isEmpty());
    emptyLabel_->setText(summaries_.isEmpty() ? kNoStudents : QString());
    bindRows();
}

bool PointBoardViewController::loadSettings()
{
    return runOrAlert(this, QStringLiteral("无法加载"), [this] {
        const PointSettings settings = PointStore::shared().settings();
        showLeaderboard_ = settings.showLeaderboard;
        showTier_ = settings.showTier;
        showPet_ = settings.showPet;
    });
}

void PointBoardViewController::applyLeaderboardSwitch()
{
    if (!showLeaderboard_ && modeControl_->count() > 1) {
        modeControl_->setItems({kScoringTitle});
        if (mode_ == Leaderboard) {
            mode_ = Scoring;
        }
        modeControl_->setSelectedIndex(mode_);
    } else if (showLeaderboard_ && modeControl_->count() == 1) {
        modeControl_->setItems({kScoringTitle, kLeaderboardTitle});
        modeControl_->setSelectedIndex(mode_);
    }
}

void PointBoardViewController::rebuildRules()
{
    QList<ChipItem> chips;
    int selected = -1;
    for (qsizetype index = 0; index < rules_.size(); ++index) {
        const PointRule& rule = rules_.at(index);
        const AdaptiveColor color = rule.delta < 0 ? AppTheme::Colors::danger() : AppTheme::Colors::primary();
        chips.append({rule.title + QStringLiteral(" ") + rule.deltaText(), rule.localId, color, true});
        if (rule.localId == selectedRuleId_) {
            selected = int(index);
        }
    }
    ruleRow_->setItems(chips, selected);
}

void PointBoardViewController::applyModeUI()
{
    const bool scoring = mode_ == Scoring;
    hintLabel_->setVisible(scoring);
    ruleRow_->setVisible(scoring);
    hintLabel_->setText(selectedRuleId_.isEmpty()
                            ? QStringLiteral("先点下方规则，再点学生即可加减分。右侧进入流水。")
                            : QStringLiteral("已选规则：点学生立即记分。右侧可看流水。"));
}

void PointBoardViewController::bindRows()
{
    rows_->keepCurrentRow(
        [this] { boardRows_->refresh(summaries_, mode_ == Leaderboard, showTier_, showPet_); });
}

void PointBoardViewController::modeChanged(int index)
{
    mode_ = index == Leaderboard ? Leaderboard : Scoring;
    applyModeUI();
    // The student scored last has no place of its own in the ranking.
    rows_->view()->selectionModel()->clear();
    reload();
    if (mode_ == Leaderboard) {
        showTopOfRanking();
    }
}

void PointBoardViewController::showTopOfRanking()
{
    rows_->view()->selectionModel()->clear();
    rows_->view()->scrollToTop();
}

void PointBoardViewController::viewDidDisappear()
{
    // Gone from the stack: another feature was chosen, not a screen pushed over the board.
    leftItsStack_ = navigationController() == nullptr;
}

void PointBoardViewController::viewWillAppear()
{
    if (std::exchange(leftItsStack_, false) && mode_ == Leaderboard) {
        showTopOfRanking();
    }
}

void PointBoardViewController::rowTapped(int row)
{
    if (row >= summaries_.size()) {
        return;
    }
    const PointStudentSummary summary = summaries_.at(row);
    if (mode_ == Leaderboard) {
        openLedger(summary);
    } else {
        applySelectedRule(summary);
    }
}

void PointBoardViewController::applySelectedRule(const PointStudentSummary& summary)
{
    const auto rule = std::find_if(rules_.cbegin(), rules_.cend(), [this](const PointRule& candidate) {
        return candidate.localId == selectedRuleId_;
    });
    if (selectedRuleId_.isEmpty() || rule == rules_.cend()) {
        presentSimpleAlert(QStringLiteral("请先选规则"), QStringLiteral("点下方一条规则，再点学生。"));
        return;
    }
    const PointRule chosen = *rule;
    const PointPetStage stageBefore = PointPetStage::from(summary.points);
    const PointTier tierBefore = summary.tier;
    PointStore& store = PointStore::shared();
    PointEntry entry;
    if (!runOrAlert(this, QStringLiteral("无法记分"), [&] {
            entry = store.apply(summary.student.localId, chosen.title, chosen.delta, chosen.localId);
        })) {
        return;
    }
    qint64 after = summary.points + entry.delta;
    try {
        after = store.points(summary.student.localId);
    } catch (const std::exception&) {
        // The total before plus this entry.
    }
    QString text = undoLine(summary, entry);
    const PointPetStage stageAfter = PointPetStage::from(after);
    const PointTier tierAfter = PointTier::from(after);
    if (showPet_ && stageAfter != stageBefore) {
        text += QStringLiteral("\n") + summary.petSpecies.title() + QStringLiteral(" ") +
                stageBefore.title() + QStringLiteral(" → ") + stageAfter.title();
    } else if (showTier_ && tierAfter != tierBefore) {
        text += QStringLiteral("\n段位 ") + tierBefore.title() + QStringLiteral(" → ") + tierAfter.title();
    }
    showUndo(entry.localId, text);
}

void PointBoardViewController::customTap()
{
    if (mode_ == Leaderboard) {
        presentSimpleAlert(QStringLiteral("自定义分"),
                           QStringLiteral("请先切到「点名加分」，再点学生或用此入口。"));
        return;
    }
    pickStudentForCustom();
}

void PointBoardViewController::pickStudentForCustom()
{
    if (summaries_.isEmpty()) {
        return;
    }
    // Every student is offered; the list scrolls in a large class.
    QPointer<PointBoardViewController> self(this);
    QList<DesktopAction> actions;
    for (const PointStudentSummary& summary : summaries_) {
        actions.append({summary.shownName, false, [self, summary] {
                            if (self) {
                                self->promptCustom(summary);
                            }
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(barButton(kCustomButton), QStringLiteral("给谁记自定义分？"), QString(),
                                  actions);
}

void PointBoardViewController::promptCustom(const PointStudentSummary& summary)
{
    const CustomPointPrompt::Texts texts{.title = summary.shownName + QStringLiteral(" · 自定义分"),
                                         .message = standingText(summary, showPet_),
                                         .reasonPlaceholder = QStringLiteral("原因，例如：小组合作出色"),
                                         .valuePlaceholder = QStringLiteral("分值，例如：2 或 -1"),
                                         .invalidMessage = QStringLiteral("请输入整数，如 2 或 -1。")};
    CustomPointPrompt::present(
        this, texts,
        [this, summary](const QString& reason, qint64 delta) {
            const PointEntry entry = PointStore::shared().apply(summary.student.localId, reason, delta);
            showUndo(entry.localId, undoLine(summary, entry));
        },
        [this, id = summary.student.localId] { takeKeysTo(id); });
}

void PointBoardViewController::takeKeysTo(const QString& studentLocalId)
{
    // She scored this student from the bar, not on a row: the next Enter
    // must score the same student, not the row clicked before.
    const CurrentRecordRow current(rows_->view(), [this](int row) {
        return row < summaries_.size() ? summaries_.at(row).student.localId : QString();
    });
    current.moveTo(studentLocalId);
}

void PointBoardViewController::showUndo(const QString& entryLocalId, const QString& text)
{
    undoEntryId_ = entryLocalId;
    undoLabel_->setText(text);
    if (undoFade_) {
        undoFade_->stop();
    }
    auto* effect = static_cast<QGraphicsOpacityEffect*>(undoBar_->graphicsEffect());
    const qreal from = undoBar_->isVisible() ? effect->opacity() : 0.0;
    effect->setOpacity(from);
    undoPlace_->place();
    undoBar_->show();
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(from);
    fade->setEndValue(1.0);
    undoFade_ = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    undoHideTimer_->start();
}

void PointBoardViewController::hideUndoBar()
{
    undoHideTimer_->stop();
    undoEntryId_.clear();
    if (undoFade_) {
        undoFade_->stop();
    }
    if (undoBar_->isHidden()) {
        return;
    }
    // Time may run out while another screen is shown: the bar must not be
    // there, offering nothing to undo, when the board comes back.
    if (!isVisible()) {
        undoBar_->hide();
        return;
    }
    auto* effect = static_cast<QGraphicsOpacityEffect*>(undoBar_->graphicsEffect());
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(effect->opacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, undoBar_, &QWidget::hide);
    undoFade_ = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PointBoardViewController::undoTap()
{
    if (!undoEntryId_.isEmpty()) {
        const QString entryId = undoEntryId_;
        if (!runOrAlert(this, QStringLiteral("无法撤销"),
                        [&] { PointStore::shared().deleteEntry(entryId); })) {
            return;
        }
    }
    hideUndoBar();
}

void PointBoardViewController::openLedger(const PointStudentSummary& summary)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new PointStudentViewController(summary));
    }
}

QWidget* PointBoardViewController::barButton(const QString& objectName)
{
    NavigationController* navigation = navigationController();
    QWidget* button = navigation ? navigation->navigationBar()->findChild<QWidget*>(objectName) : nullptr;
    return button ? button : this;
}
