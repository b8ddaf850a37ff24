/*
 * Runs the to-do screen: a filter, a row of shortcut buttons, the list and a floating microphone
 * button. Loading goes through loadItems, which fills the model behind the list; row actions
 * change the store by id and then reload. Voice input shares one path in both modes:
 * beginVoiceCapture starts listening or opens a typing field, and the finished sentence goes to
 * applyVoiceTodos. The pointer handlers use voicePressed_, voiceDidDrag_ and voiceWillCancel_ to
 * tell tap, hold and drag apart, and showIdleVoice brings the button and overlay back to rest.
 */
#include "todos/TodoListViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentShownName.h"
#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableStore.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoCell.h"
#include "todos/TodoEditViewController.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoListModel.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoShortcutSettingsViewController.h"
#include "todos/TodoShortcutStore.h"
#include "todos/TodoStore.h"
#include "todos/TodoVoiceFabMode.h"
#include "todos/TodoVoiceListenOverlay.h"
#include "todos/TodoVoiceQuickAdd.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FloatingCircleButton.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SidewaysScroll.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SpeechInputService.h"
#include "ui_kit/StoreCall.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int fab = TodoVoiceFabPlace::buttonSize;
// How far above the button's centre the pointer must go to throw the recording away.
constexpr qreal cancelDistance = 60;
// In hold mode a press must last this long before listening starts, so a short tap or the
// beginning of a drag records nothing.
constexpr int holdDelayMs = 160;
// A tap that would end the recording is ignored for this long after its start, so a quick double
// tap does not cut it off: at 500 ms nothing happens, at 800 ms it finishes.
constexpr qint64 finishGuardMs = 800;

QPushButton* templateButton(const QString& title, const QColor& tint, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("  ") + title + QStringLiteral("  "), parent);
    button->setFont(FormStyle::font(14, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(32);
    QColor fill = tint;
    fill.setAlphaF(0.12f);
    // HexArgb keeps the 12% alpha in the style sheet; the plain colour name would drop it and give
    // a solid fill.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 16px; "
                                         "padding: 0 4px; }")
                              .arg(tint.name(), fill.name(QColor::HexArgb)));
    return button;
}

// The list, with room under its last row for the floating button.
class TodoListView : public RowListView {
public:
    explicit TodoListView(QWidget* parent)
        : RowListView(parent)
    {
        setViewportMargins(0, 0, 0, 80);
    }
};

// Only the Open text depends on how the microphone works: typing when there is no speech,
// otherwise the gesture of the current mode. voiceModeChanged therefore has to refresh it.
QString todoEmptyText(TodoListModel::Filter filter, bool speechAvailable)
{
    switch (filter) {
    case TodoListModel::Filter::Done:
        return QStringLiteral("还没有完成的待办。");
    case TodoListModel::Filter::Today:
        return QStringLiteral("今天没有待办。点上方常用项或右上角「+」添加。");
    case TodoListModel::Filter::Open:
        break;
    }
    if (!speechAvailable) {
        return QStringLiteral("还没有待办。点上方常用项可一键创建；右下角点麦克风打字输入一句话，可一次添加多条。");
    }
    return TodoVoiceFabModes::current() == TodoVoiceFabMode::Hold
               ? QStringLiteral("还没有待办。点上方常用项可一键创建；右下角按住说话可一次添加多条。")
               : QStringLiteral("还没有待办。点上方常用项可一键创建；右下角点麦克风说话，再点一次添加。");
}

// An open repeating to-do is offered as "记一次", one occurrence counted, rather than as finished.
// All three titles lead to the same toggleDone.
QString leadingActionTitle(const TeacherTodo& todo)
{
    if (todo.isDone()) {
        return QStringLiteral("恢复");
    }
    return todo.repeatRule == TodoRepeat::None ? QStringLiteral("完成") : QStringLiteral("记一次");
}

} // namespace

TodoListViewController::TodoListViewController(SpeechInputService* speech, QWidget* parent)
    : ViewController(QStringLiteral("todoList"), QStringLiteral("待办"), parent)
    , speech_(speech)
    , model_(new TodoListModel(this))
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("导入课表"), QStringLiteral("todoImportButton"),
                                                   [this] { importTimetableTap(); })});
    setLeftItemsSupplementBackButton(true);
    setRightBarButtonItems(
        {BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("todoAddButton"), [this] { addTap(); })});

    filter_ = new SegmentedControl({QStringLiteral("待办"), QStringLiteral("今天"), QStringLiteral("已完成")}, 0, this);
    filter_->setObjectName(QStringLiteral("todoFilter"));
    AppLayout::styleSegmented(filter_);
    filter_->setFixedHeight(30);
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) { filterChanged(index); });

    // In the order they stand, the Tab order.
    buildTemplates();
    buildList();

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(20, 8, 20, 0);
    filterRow->addWidget(filter_);
    filterRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(filterRow);
    layout->addSpacing(10);
    layout->addWidget(templateScroll_);
    layout->addSpacing(8);
    layout->addWidget(list_, 1);

    // Created after the list, so that as later siblings the overlay and the button stack above it.
    // Neither goes into the layout: the button is positioned by applyVoicePlace and floats over
    // the rows.
    voiceOverlay_ = new TodoVoiceListenOverlay(this);
    voiceOverlay_->hide();
    // Its field takes the keys for a typed sentence; once it goes they are
    // back on the microphone or wherever a click left them.
    FocusKeeper::keepFor(voiceOverlay_, this);
    connect(voiceOverlay_, &TodoVoiceListenOverlay::typedSentence, this, [this](const QString& text) {
        // The field closes first, because applyVoiceTodos ends in an alert whatever the outcome.
        showIdleVoice();
        applyVoiceTodos(text);
    });
    connect(voiceOverlay_, &TodoVoiceListenOverlay::typingCancelled, this, [this] { showIdleVoice(); });
    voiceButton_ = new FloatingCircleButton(FloatingCircleButton::Kind::Mic, this);
    voiceButton_->setObjectName(QStringLiteral("todoVoiceButton"));
    voiceButton_->resize(fab, fab);
    // The filter swallows mouse presses and releases on the button, so a mouse tap does not also
    // arrive through the clicked signal below and toggle twice.
    voiceButton_->installEventFilter(this);
    // The keys press it as a tap would: a field to type in, or listening begins or ends.
    connect(voiceButton_, &QAbstractButton::clicked, this, [this] { voiceDesktopToggle(); });
    voiceHoldTimer_.setSingleShot(true);
    voiceHoldTimer_.setInterval(holdDelayMs);
    connect(&voiceHoldTimer_, &QTimer::timeout, this, [this] { beginVoiceCapture(); });
    // The screen may not have its final size yet; resizeEvent places the button again once it
    // does.
    applyVoicePlace(TodoVoiceFabPlace::stored());

    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(TodoShortcutStore::didChange, this, [this](const QVariantMap&) { rebuildTemplates(); });
    center.addObserver(TodoVoiceFabModes::didChange, this, [this](const QVariantMap&) { voiceModeChanged(); });
    TodoReminderService::shared().requestIfNeeded();
    reload();
}

void TodoListViewController::buildList()
{
    tableView_ = new TodoListView(nullptr);
    tableView_->setModel(model_);
    tableView_->setItemDelegate(new TodoCell(tableView_));
    tableView_->setUniformItemSizes(true);
    list_ = new RecordListView(
        tableView_,
        {QStringLiteral("todoTable"), QStringLiteral("todoEmptyLabel"), QStringLiteral("todoRowMenu")}, this);
    list_->open = [this](int row) { openRow(row); };
    list_->actions = [this](int row) {
        // The actions capture the to-do's id, not its row, since a reload between showing and
        // choosing an action can shift the rows.
        const TeacherTodo todo = model_->todoAt(row);
        return QList<RecordRowAction>{
            {leadingActionTitle(todo), [this, id = todo.localId] { toggleDone(id); }},
            list_->deleteAction(row),
        };
    };
    list_->deletion = [this](int row) {
        const TeacherTodo todo = model_->todoAt(row);
        return RecordDeletion{QStringLiteral("删除待办？"), todo.title,
                              [this, id = todo.localId] { deleteTodo(id); }};
    };
    list_->recordKey = [this](int row) { return model_->todoAt(row).localId; };
    // The list gets loadItems as its loader here, which is why reload() asks the list and does not
    // call loadItems itself.
    list_->reloadOn({StoreNotifications::todoDidChange}, [this] { loadItems(); });
    // A namesake added or a student renamed changes how a linked student is named.
    StoreNotifications::observeRosterChanges(this, [this] { list_->reload(); });
}

QLabel* TodoListViewController::emptyLabel() const
{
    return list_->emptyLabel();
}

SpeechInputService& TodoListViewController::speech() const
{
    // speech_ may be null, which stands for the shared service. Code here should call speech()
    // rather than use the pointer; only the edit screens are handed the pointer as it is.
    return speech_ ? *speech_ : SpeechInputService::shared();
}

void TodoListViewController::buildTemplates()
{
    templateScroll_ = new QScrollArea(this);
    templateScroll_->setObjectName(QStringLiteral("todoTemplateScroll"));
    templateScroll_->setFixedHeight(36);
    templateScroll_->setFrameShape(QFrame::NoFrame);
    templateScroll_->setWidgetResizable(true);
    SidewaysScroll::install(templateScroll_);
    templateRow_ = new QWidget;
    templateRow_->setObjectName(QStringLiteral("todoTemplateRow"));
    AppTheme::followBackground(templateRow_, AppTheme::Colors::background());
    templateLayout_ = new QHBoxLayout(templateRow_);
    templateLayout_->setContentsMargins(16, 0, 16, 0);
    templateLayout_->setSpacing(8);
    templateScroll_->setWidget(templateRow_);
    rebuildTemplates();
}

void TodoListViewController::rebuildTemplates()
{
    clearLayout(templateLayout_);
    const QList<TodoShortcut> shortcuts = TodoShortcutStore::all();
    QList<QWidget*> made;
    for (int index = 0; index < shortcuts.size(); ++index) {
        QPushButton* button =
            templateButton(shortcuts[index].title, TodoKindStore::tint(shortcuts[index].kindRaw), templateRow_);
        button->setObjectName(QStringLiteral("todoShortcutButton"));
        button->setProperty("shortcutIndex", index);
        connect(button, &QPushButton::clicked, this, [this, index] { templateTap(index); });
        templateLayout_->addWidget(button);
        made.append(button);
    }
    QPushButton* customize = templateButton(QStringLiteral("自定义"), AppTheme::Colors::primary().color(), templateRow_);
    customize->setObjectName(QStringLiteral("todoShortcutCustomize"));
    connect(customize, &QPushButton::clicked, this, [this] { manageShortcuts(); });
    templateLayout_->addWidget(customize);
    templateLayout_->addStretch(1);
    made.append(customize);
    // Qt puts newly made widgets at the end of the Tab chain, so after a rebuild the buttons are
    // handed over, "自定义" last, to take the scroll area's place in it.
    FormFocus::tabInPlace(templateScroll_, made);
}

void TodoListViewController::reload()
{
    list_->reload();
}

void TodoListViewController::loadItems()
{
    QList<TeacherTodo> items;
    QHash<QString, QString> names;
    try {
        items = TodoStore::shared().list(true);
        names = StudentShownName::ofCurrentClass().namesById();
    } catch (const std::exception&) {
        // If either read fails, both results are dropped and the list shows as empty, so to-dos
        // never appear with names missing because of a failed roster read.
        items.clear();
        names.clear();
    }
    // The model is filled before the empty text is refreshed, because that text depends on the
    // filtered row count.
    model_->setItems(items, names);
    refreshEmptyText();
    TodoReminderService::shared().refreshBadge();
}

void TodoListViewController::refreshEmptyText()
{
    list_->showEmptyText(model_->rowCount() == 0, todoEmptyText(model_->filter(), speech().isAvailable()));
}

void TodoListViewController::filterChanged(int index)
{
    // The segments stand in the order of the Filter enum, so the index converts directly: 0 is
    // Open, 1 Today, 2 Done. Reordering one means reordering the other.
    model_->setFilter(static_cast<TodoListModel::Filter>(std::clamp(index, 0, 2)));
    // setFilter has already cut the rows; the reload also reads the store again and brings the
    // empty text in line with the new filter.
    reload();
}

void TodoListViewController::openRow(int row)
{
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new TodoEditViewController(model_->todoAt(row), speech_));
    }
}

void TodoListViewController::addTap()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(
            new TodoEditViewController(TeacherTodo::blank(ClassStore::shared().currentClassId()), speech_));
    }
}

void TodoListViewController::templateTap(int index)
{
    // The shortcuts are read afresh and the index checked against them, since it was fixed when
    // the button was made. Nothing is saved at this point: the prepared to-do only opens in the
    // editor.
    const QList<TodoShortcut> shortcuts = TodoShortcutStore::all();
    if (index < 0 || index >= shortcuts.size()) {
        return;
    }
    const TeacherTodo prepared = shortcuts[index].prepared(ClassStore::shared().currentClassId(), Clock::now());
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new TodoEditViewController(prepared, speech_));
    }
}

void TodoListViewController::manageShortcuts()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new TodoShortcutSettingsViewController);
    }
}

void TodoListViewController::importTimetableTap()
{
    // An optional lets the snapshot outlive the try block; past the catch, which returns, it is
    // always set.
    std::optional<TimetableSnapshot> snapshot;
    try {
        snapshot = TimetableStore::shared().loadPersonalSnapshot();
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导入课表"), error.userMessage());
        return;
    }
    // Deleted lessons stay in allLessons with deletedAt set, so a list that is not empty proves
    // nothing: two lessons both marked deleted still count as no timetable.
    const bool hasLessons = std::any_of(snapshot->allLessons.begin(), snapshot->allLessons.end(),
                                        [](const TimetableLesson& lesson) { return !lesson.deletedAt; });
    // The dialogs call back later, when this screen may already be destroyed; the guarded pointer
    // is then null and the choice is ignored.
    QPointer<TodoListViewController> self(this);
    if (!hasLessons) {
        SimpleAlert::confirmDestructive(
            this, QStringLiteral("还没有个人课表"), QStringLiteral("导入待办需要先排好个人课表。是否现在去设置？"),
            [self] {
                if (self) {
                    self->openPersonalTimetable();
                }
            },
            QStringLiteral("去设置"));
        return;
    }
    QList<DesktopAction> actions;
    for (const TodoTimetableImport::Scope scope :
         {TodoTimetableImport::Scope::Week, TodoTimetableImport::Scope::Today, TodoTimetableImport::Scope::Tomorrow}) {
        actions.append({TodoTimetableImport::scopeTitle(scope), false, [self, scope] {
                            if (self) {
                                self->runImport(scope);
                            }
                        }});
    }
    // The import button sits in the navigation bar and not under this widget, so it is looked up
    // there by object name. The name must match the one given in the constructor; otherwise the
    // choice is anchored to the whole screen.
    QWidget* anchor = this;
    if (NavigationController* navigation = navigationController()) {
        if (auto* button = navigation->navigationBar()->findChild<QWidget*>(QStringLiteral("todoImportButton"))) {
            anchor = button;
        }
    }
    DesktopChoice::presentActions(anchor, QStringLiteral("导入课表"),
                                  QStringLiteral("写入个人课表到待办，课前 15 分钟提醒。已经开始的课不会写入。"), actions);
}

// Asks for notifications, then for the calendar, and imports only after both have answered.
// Neither refusal stops the import: the first answer is ignored and the second only adds a note to
// the message. The screen may close while the system prompts are open, hence the check of self
// before anything is touched.
void TodoListViewController::runImport(TodoTimetableImport::Scope scope)
{
    QPointer<TodoListViewController> self(this);
    TodoReminderService::shared().requestIfNeeded([self, scope](bool) {
        TodoCalendarService::shared().requestIfNeeded([self, scope](bool calendarAllowed) {
            if (!self) {
                return;
            }
            TodoTimetableImport::Outcome outcome;
            try {
                outcome = TodoTimetableImport::importLessons(ClassStore::shared().currentClassId(), scope);
            } catch (const KivoraError& error) {
                self->presentSimpleAlert(QStringLiteral("无法导入课表"), error.userMessage());
                return;
            }
            self->reload();
            // With three lessons written, the alert gives the count first, then a blank line and
            // their titles, one to a line.
            QString message = QStringLiteral("已写入 ") + QString::number(outcome.created)
                              + QStringLiteral(" 节课到待办，课前 15 分钟提醒。");
            if (!outcome.titles.isEmpty()) {
                message += QStringLiteral("\n\n") + outcome.titles.join(QLatin1Char('\n'));
            }
            if (!calendarAllowed) {
                message += QStringLiteral("\n\n系统未允许访问日历。请到「设置 > 日历」中打开本 App，否则不会写入系统日历。");
            }
            self->presentSimpleAlert(TodoTimetableImport::scopeTitle(scope), message);
        });
    });
}

void TodoListViewController::openPersonalTimetable()
{
    try {
        const TimetableSnapshot snapshot = TimetableStore::shared().loadPersonalSnapshot();
        // The personal board is made current before the timetable feature is selected, so that the
        // feature opens on it. If loading or switching fails, the alert shows and the screen stays
        // here.
        if (!snapshot.board.isCurrent) {
            TimetableStore::shared().switchBoard(snapshot.board.localId);
        }
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法打开课表"), error.userMessage());
        return;
    }
    StoreNotifications::postSelectFeature(QStringLiteral("课程表"));
}

QMenu* TodoListViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

void TodoListViewController::toggleDone(const QString& localId)
{
    runOrAlert(this, QStringLiteral("无法更新"), [&] { TodoStore::shared().toggleDone(localId); });
    // Runs whether or not the update worked, so the rows show what the store really holds.
    reload();
}

void TodoListViewController::deleteTodo(const QString& localId)
{
    runOrAlert(this, QStringLiteral("无法删除"), [&] { TodoStore::shared().deleteTodo(localId); });
    reload();
}

// Turns one sentence into to-dos and reports the result, testing the outcomes from worst to best:
// nothing recognised, nothing saved, then at least one saved. Each of them ends in exactly one
// alert.
void TodoListViewController::applyVoiceTodos(const QString& text)
{
    const TodoVoiceQuickAdd::Result result = TodoVoiceQuickAdd::apply(text, Clock::now());
    if (result.titles.isEmpty()) {
        // With no titles, a time that has passed is a more exact reason than not being understood,
        // so it is reported first.
        if (!result.timeErrors.isEmpty()) {
            presentSimpleAlert(QStringLiteral("时间已经过了"), result.timeErrors.first());
        } else {
            presentSimpleAlert(QStringLiteral("没听清"), QStringLiteral("请再说一次。可以说：明天上午十点备课，另外下午三点开会。"));
        }
        return;
    }
    if (result.saved == 0) {
        presentSimpleAlert(QStringLiteral("无法保存"),
                           result.lastError.isEmpty() ? QStringLiteral("请重试") : result.lastError);
        return;
    }
    // Permission is requested only once something has been saved that needs it.
    if (result.wantsNotifications) {
        TodoReminderService::shared().requestIfNeeded();
    }
    reload();
    QString message = result.titles.join(QLatin1Char('\n'));
    if (!result.timeErrors.isEmpty()) {
        message += QStringLiteral("\n\n") + result.timeErrors.join(QLatin1Char('\n'));
    } else if (result.failed > 0) {
        // For example, two saved and one failed gives the heading "已添加 2 条待办", with "，有 1 条没能保存"
        // after the titles.
        message += QStringLiteral("，有 ") + QString::number(result.failed) + QStringLiteral(" 条没能保存");
    }
    presentSimpleAlert(QStringLiteral("已添加 ") + QString::number(result.saved) + QStringLiteral(" 条待办"), message);
}

void TodoListViewController::viewWillAppear()
{
    voiceOverlay_->setWillCancel(false);
}

void TodoListViewController::viewWillDisappear()
{
    // A hold still waiting on its timer would otherwise start listening after the screen has gone.
    voiceHoldTimer_.stop();
    speech().cancel();
    showIdleVoice();
}

void TodoListViewController::voiceModeChanged()
{
    // A recording is ended by the gesture of the mode it began in, so after a change of mode it is
    // cancelled and its text is not used.
    if (speech().isRecording()) {
        speech().cancel();
    }
    showIdleVoice();
    voiceOverlay_->setWillCancel(false);
    // Brings the empty text up to date, since it names the gesture of the current mode.
    reload();
}

bool TodoListViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == voiceButton_) {
        return handleVoiceMouse(event) || ViewController::eventFilter(watched, event);
    }
    return ViewController::eventFilter(watched, event);
}

void TodoListViewController::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    // A window resize keeps the button's side and relative height.
    if (size() != lastVoiceLayoutSize_ && width() > 1 && height() > fab) {
        // Sizes too small to hold the button are skipped without being remembered, so the next
        // usable size still places it. A repeated event of the same size leaves it where it is.
        lastVoiceLayoutSize_ = size();
        applyVoicePlace(TodoVoiceFabPlace::stored());
    }
}

void TodoListViewController::applyVoicePlace(const TodoVoiceFabPlace& place)
{
    const int x = place.left ? TodoVoiceFabPlace::sideInset : width() - TodoVoiceFabPlace::sideInset - fab;
    // The stored ratio is turned into a gap for the present height, and the button's top is what
    // remains above gap and button: at height 700 with a gap of 100 it is 600 less the button
    // size.
    const double gap = TodoVoiceFabPlace::bottomGap(place.ratio, height());
    voiceButton_->move(x, int(std::lround(height() - gap - fab)));
    voiceButton_->raise();
}

void TodoListViewController::moveVoiceButton(const QPoint& delta)
{
    const int inset = TodoVoiceFabPlace::topInset;
    QPoint centre = voiceButton_->geometry().center() + delta;
    // In a window smaller than the button and its insets the upper bound would fall below the
    // lower one, which std::clamp does not allow. The max makes both bounds equal there.
    centre.setX(std::clamp(centre.x(), inset + fab / 2, std::max(inset + fab / 2, width() - inset - fab / 2)));
    centre.setY(std::clamp(centre.y(), inset + fab / 2, std::max(inset + fab / 2, height() - inset - fab / 2)));
    voiceButton_->move(centre - QPoint(fab / 2, fab / 2));
}

// Ends a drag: the button slides to the nearer side at the height where it was dropped, and that
// place is stored.
void TodoListViewController::snapVoiceButton()
{
    const bool left = voiceButton_->geometry().center().x() < width() / 2;
    const int x = left ? TodoVoiceFabPlace::sideInset : width() - TodoVoiceFabPlace::sideInset - fab;
    // QRect::bottom() is the last row inside the button, hence the -1: in a window 600 high with
    // its last row at 499, the gap is 100. The clamp then keeps the button off both edges.
    const int gap = std::clamp(height() - voiceButton_->geometry().bottom() - 1, TodoVoiceFabPlace::topInset,
                               std::max(TodoVoiceFabPlace::topInset, height() - fab - TodoVoiceFabPlace::topInset));
    auto* animation = new QPropertyAnimation(voiceButton_, "pos", voiceButton_);
    animation->setDuration(220);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(QPoint(x, height() - gap - fab));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // Stored at once from the target values, not from the moving button. The height goes in as a
    // ratio, so applyVoicePlace can restore it in a window of another size.
    TodoVoiceFabPlace place;
    place.left = left;
    place.ratio = TodoVoiceFabPlace::ratioForGap(gap, height());
    place.store();
}

// Sorts the pointer events on the microphone into drag, hold and tap. A press only notes where it
// began, moves decide whether it becomes a drag, and the release acts on the result. Returning
// true keeps the event from the button itself.
bool TodoListViewController::handleVoiceMouse(QEvent* event)
{
    // A typed sentence needs no holding: without speech both modes open the field on a click.
    const bool hold = TodoVoiceFabModes::current() == TodoVoiceFabMode::Hold && speech().isAvailable();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        voicePressed_ = true;
        voicePressPos_ = voiceLastPos_ = mouse->globalPosition().toPoint();
        if (hold) {
            voiceHoldDown();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!voicePressed_) {
            return false;
        }
        const QPoint at = mouse->globalPosition().toPoint();
        // A drag never starts while listening; then moves arm or disarm the cancel.
        if (!voiceDidDrag_ && !speech().isRecording()
            && (at - voicePressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            // The distance is the sum of both axes: with a threshold of 10, moving 6 across and 5
            // down gives 11 and starts a drag. From then on the press can no longer count as a tap
            // or a hold.
            voiceDidDrag_ = true;
            // Without this the hold timer could fire in mid-drag and start listening.
            voiceHoldTimer_.stop();
        }
        if (voiceDidDrag_) {
            moveVoiceButton(at - voiceLastPos_);
        } else if (hold) {
            voiceHoldDrag(mouse->globalPosition().y());
        }
        voiceLastPos_ = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!voicePressed_) {
            return true;
        }
        voicePressed_ = false;
        if (voiceDidDrag_) {
            snapVoiceButton();
            // The flag is cleared on the next turn of the event loop, so that whatever still runs
            // for this release sees a drag and voiceDesktopToggle ignores it.
            QTimer::singleShot(0, this, [this] { voiceDidDrag_ = false; });
            return true;
        }
        if (hold) {
            voiceHoldUp();
        } else {
            voiceDesktopToggle();
        }
        return true;
    }
    default:
        return false;
    }
}

// The first call starts a capture and the next one finishes it and applies the text. It serves
// mouse taps outside hold mode and key presses in both modes.
void TodoListViewController::voiceDesktopToggle()
{
    // While permission is being asked for, nothing is recording yet, so another tap would begin a
    // second capture.
    if (voiceDidDrag_ || speech().isRequestingPermission()) {
        return;
    }
    if (!speech().isRecording()) {
        beginVoiceCapture();
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - speech().startedAt() < finishGuardMs) {
        return;
    }
    // The recording is ended before its text is read, and the overlay is gone before the result
    // alert appears.
    speech().finish();
    showIdleVoice();
    applyVoiceTodos(speech().lastSpokenText());
}

void TodoListViewController::voiceHoldDown()
{
    if (voiceDidDrag_) {
        return;
    }
    voiceWillCancel_ = false;
    // Measured from the button's centre and not from the pointer, so the distance to cancel is the
    // same wherever the button was pressed.
    voiceTouchStartY_ = voiceButton_->mapToGlobal(voiceButton_->rect().center()).y();
    voiceHoldTimer_.start();
}

void TodoListViewController::voiceHoldDrag(qreal globalY)
{
    if (!speech().isRecording()) {
        return;
    }
    // Screen y grows downwards, so moving up makes the difference positive. With the centre at
    // 600, a pointer at 540 is exactly 60 away and not armed, while 539 arms it; moving back down
    // disarms it.
    const bool armed = voiceTouchStartY_ - globalY > cancelDistance;
    if (armed != voiceWillCancel_) {
        voiceWillCancel_ = armed;
        voiceOverlay_->setWillCancel(armed);
    }
}

void TodoListViewController::voiceHoldUp()
{
    // A release before the delay is over stops the timer. Nothing is recording then, so neither
    // branch below applies and the short press has no effect.
    voiceHoldTimer_.stop();
    if (voiceDidDrag_) {
        return;
    }
    // Checked before isRecording, since a recording armed for cancelling is still running and
    // would otherwise be finished and applied.
    if (voiceWillCancel_) {
        speech().cancel();
        showIdleVoice();
    } else if (speech().isRecording()) {
        speech().finish();
        showIdleVoice();
        applyVoiceTodos(speech().lastSpokenText());
    }
    voiceWillCancel_ = false;
}

// Starts a capture for taps, keys and the hold timer alike. It does nothing while one is already
// running, by voice or by typing, so a sentence in progress is not wiped.
void TodoListViewController::beginVoiceCapture()
{
    if (speech().isRecording() || voiceOverlay_->isTyping()) {
        return;
    }
    if (!speech().isAvailable()) {
        // Without speech the same button opens a text field, and the sentence comes back through
        // typedSentence. It returns before speech().begin.
        voiceButton_->setListening(true);
        voiceOverlay_->beginTyping(QStringLiteral("例如：明天上午十点备课，另外下午三点开会"));
        voiceButton_->raise();
        return;
    }
    voiceOverlay_->setTranscript(QString());
    voiceOverlay_->setWillCancel(false);
    voiceButton_->setListening(true);
    voiceOverlay_->show();
    // The overlay is raised first and the button after it, so the button stays on top and can take
    // the tap or release that ends the recording.
    voiceOverlay_->raise();
    voiceButton_->raise();
    QPointer<TodoListViewController> self(this);
    // The service reports back through three callbacks: the text so far, whether it is listening,
    // and an error. They may arrive after this screen is gone, so each checks self first.
    speech().begin(
        QString(),
        [self](const QString& text) {
            if (self) {
                self->voiceOverlay_->setTranscript(text);
            }
        },
        [self](bool listening) {
            if (!self) {
                return;
            }
            self->voiceButton_->setListening(listening);
            self->voiceOverlay_->setVisible(listening);
            if (listening) {
                self->voiceOverlay_->raise();
                self->voiceButton_->raise();
            }
        },
        [self](const QString& message) {
            if (!self) {
                return;
            }
            // The overlay is put away before the alert, so a failed start does not leave the
            // screen looking as if it were listening.
            self->showIdleVoice();
            self->presentSimpleAlert(QStringLiteral("语音输入"), message);
        });
}

// Shared by the ways a capture ends: finished, cancelled, failed, a change of mode or leaving the
// screen. It resets both the listening and the typing state, so callers need not know which was
// open; stopping the recording itself is left to them.
void TodoListViewController::showIdleVoice()
{
    voiceButton_->setListening(false);
    voiceOverlay_->endTyping();
    voiceOverlay_->hide();
}
