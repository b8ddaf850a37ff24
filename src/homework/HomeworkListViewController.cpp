/*
 * Lists the assignments with their counts and starts new ones. The constructor wires the preset
 * chips and the list; loadItems(), handed to the list as its loader, reads the stores and fills
 * the model. A preset chip, a subject from the "+" menu and a newly added subject all meet in
 * promptTitle(), whose prompt calls createAndOpen() to save the assignment and then push its roll
 * call. The menu, the title prompt and the step after saving hold the page by QPointer, since it
 * may be gone when they are answered.
 */
#include "homework/HomeworkListViewController.h"

#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkListCell.h"
#include "homework/HomeworkListModel.h"
#include "homework/HomeworkPreset.h"
#include "homework/HomeworkStore.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/CustomNamePrompt.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// Counts built-in subjects only; the class's own come on top, so the menu can be longer than
// eight.
constexpr int kMaxStageSubjects = 8;
// Names the bar button and lets addTap() find it again as the menu's anchor, so both places must
// use this constant.
const QString addButtonName = QStringLiteral("homeworkAddButton");

ChipRowStyle presetChipStyle()
{
    return {.look = ChipRowStyle::Look::Tinted, .fillAlpha = 0.1, .chipHeight = 32, .cornerRadius = 16};
}

} // namespace

HomeworkListViewController::HomeworkListViewController(QWidget* parent)
    : ViewController(QStringLiteral("homeworkList"), QStringLiteral("作业反馈"), parent)
{
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("plus"), addButtonName, [this] { addTap(); })});

    chipRow_ = new ChipRow(presetChipStyle(), this);
    chipRow_->setObjectName(QStringLiteral("homeworkPresets"));
    QList<ChipItem> chips;
    // Chips are appended in the order of all(), which makes a chip's index a preset index as well.
    for (const HomeworkPreset& preset : HomeworkPreset::all()) {
        chips.append({preset.title, preset.title, std::nullopt, false});
    }
    chips.append({QStringLiteral("自定义"), QStringLiteral("custom"), std::nullopt, false});
    chipRow_->setItems(chips);
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) {
        // With three presets, indexes 0 to 2 go to presetTap(); index 3, the custom chip appended
        // last, opens the same menu as "+".
        if (index < HomeworkPreset::all().size()) {
            presetTap(index);
        } else {
            addTap();
        }
    });

    // Must run before the layout below, which takes list_, and before the reload at the end.
    buildList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(chipRow_);
    layout->addWidget(list_, 1);
    reload();
}

void HomeworkListViewController::buildList()
{
    model_ = new HomeworkListModel(this);
    list_ = new RecordListView(model_, new HomeworkListCell,
                               {QStringLiteral("homeworkTable"), QStringLiteral("homeworkEmpty"),
                                QStringLiteral("homeworkRowActions")},
                               this);
    // The row is looked up in the model when it is opened, so it refers to the rows as last
    // loaded.
    list_->open = [this](int row) {
        if (NavigationController* navigation = navigationController()) {
            navigation->push(new HomeworkCheckViewController(model_->items().at(row)));
        }
    };
    list_->actions = [this](int row) { return QList<RecordRowAction>{list_->deleteAction(row)}; };
    list_->deletion = [this](int row) {
        // The id is copied while the row is still valid. A reload that shifts the rows before
        // `run` is called therefore cannot turn the deletion on another assignment.
        return RecordDeletion{.message = QStringLiteral("点名记录会一并删除。"),
                              .run = [this, id = model_->items().at(row).localId] { deleteAssignment(id); }};
    };
    // Student changes matter here too, because the class size goes into the statistics of the
    // rows.
    list_->reloadOn({StoreNotifications::homeworkDidChange, StoreNotifications::classDidChange,
                     StoreNotifications::studentDataDidChange},
                    [this] { loadItems(); });
}

void HomeworkListViewController::viewWillAppear()
{
    reload();
}

void HomeworkListViewController::reload()
{
    list_->reload();
}

// Each of the three reads fails on its own: a failed count gives a class of 0, a failed list gives
// no rows, and failed statistics leave an empty hash while the assignments still show. No alert is
// raised, as this also runs on notifications.
void HomeworkListViewController::loadItems()
{
    // Read first, because both the stored statistics and the default entry below are worked out
    // from it.
    int classSize = 0;
    try {
        classSize = StudentStore::shared().studentCount();
    } catch (const KivoraError&) {
        classSize = 0;
    }
    QList<HomeworkAssignment> items;
    try {
        items = HomeworkStore::shared().listAssignments();
    } catch (const KivoraError&) {
        items.clear();
    }
    QHash<QString, HomeworkStats> stats;
    try {
        stats = HomeworkStore::shared().statsByAssignment(classSize);
    } catch (const KivoraError&) {
        stats.clear();
    }
    // An assignment nobody was marked for counts everyone as handed in.
    for (const HomeworkAssignment& assignment : std::as_const(items)) {
        if (!stats.contains(assignment.localId)) {
            // For a class of 40 the entry is 40 followed by zeros: 40 in total, nobody missing.
            stats.insert(assignment.localId, HomeworkStats{classSize, 0, 0, 0, 0});
        }
    }
    model_->reset(items, stats);
    list_->showEmptyText(items.isEmpty(),
                         QStringLiteral("还没有作业。点上方快捷项或右上角「+」布置，然后点名未交。"));
}

// Collects in two passes so that the class's own subjects neither use up the cap nor appear twice.
// With ten eligible built-in subjects and two custom ones, the result is the first eight followed
// by the two.
QList<Subject> HomeworkListViewController::homeworkPickerSubjects()
{
    // Has to come before the two pickerSubjects() calls, so that they work from the refreshed
    // custom subjects.
    SubjectCatalog::refreshCustomCache();
    QList<Subject> subjects;
    for (const Subject& subject : SubjectCatalog::pickerSubjects(SubjectCatalog::preferredStage())) {
        // Custom subjects are passed over here and left to the next loop. Past the cap the loop
        // runs on but adds nothing.
        if (!subject.isCustom() && subject != Subject::other() && subjects.size() < kMaxStageSubjects) {
            subjects.append(subject);
        }
    }
    for (const Subject& subject : SubjectCatalog::pickerSubjects(SchoolStage::Custom)) {
        // Skips a subject the first pass already took.
        if (!subjects.contains(subject)) {
            subjects.append(subject);
        }
    }
    if (subjects.isEmpty()) {
        subjects = {Subject::chinese(), Subject::math(), Subject::english()};
    }
    return subjects;
}

void HomeworkListViewController::presetTap(int index)
{
    const QList<HomeworkPreset> presets = HomeworkPreset::all();
    // Guards the lookup below; an index outside the presets does nothing.
    if (index < 0 || index >= presets.size()) {
        return;
    }
    promptTitle(presets[index].title, presets[index].subject);
}

void HomeworkListViewController::addTap()
{
    QPointer<HomeworkListViewController> self(this);
    QList<DesktopAction> actions;
    for (const Subject& subject : homeworkPickerSubjects()) {
        const QString title = SubjectCatalog::title(subject.code());
        // Title and subject are copied into the action, since it may run long after this loop has
        // ended.
        actions.append({title, false, [self, title, subject] {
                            if (self) {
                                self->promptTitle(title + QStringLiteral("练习"), subject);
                            }
                        }});
    }
    // Leads through the subject prompt first; the listed subjects go straight to the title prompt.
    actions.append({QStringLiteral("自定义…"), false, [self] {
                        if (self) {
                            self->promptCustomSubject();
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    // Without a navigation controller, or when the bar has no such button, the menu is anchored at
    // the chip row instead.
    QWidget* anchor = navigationController() ? navigationController()->navigationBar()->findChild<QWidget*>(addButtonName)
                                             : nullptr;
    DesktopChoice::presentActions(anchor ? anchor : chipRow_, QStringLiteral("布置作业"),
                                  QStringLiteral("先选科目，也可自定义科目。"), actions);
}

// Once a subject has been added, continues exactly like a menu entry: its title plus 练习 becomes
// the suggested assignment title.
void HomeworkListViewController::promptCustomSubject()
{
    CustomNamePrompt::addSubject(this, [this](const Subject& subject) {
        promptTitle(SubjectCatalog::title(subject.code()) + QStringLiteral("练习"), subject);
    });
}

void HomeworkListViewController::promptTitle(const QString& defaultTitle, const Subject& subject)
{
    QPointer<HomeworkListViewController> self(this);
    SimpleAlert::promptTextUntilSaved(
        this, SubjectCatalog::title(subject.code()) + QStringLiteral("作业"),
        QStringLiteral("可改成页码或具体要求"), QStringLiteral("例如：练习册第 8 页"),
        [self, subject](QWidget* prompt, const QString& title) {
            // The result tells the prompt whether it is done: false from createAndOpen() keeps it
            // open for another try. With the page gone there is nothing left to save into, so true
            // lets the prompt close.
            return !self || self->createAndOpen(prompt, subject, title);
        },
        QStringLiteral("开始点名"), defaultTitle);
}

bool HomeworkListViewController::createAndOpen(QWidget* prompt, const Subject& subject, const QString& title)
{
    // The class is read at the moment of saving, not when the prompt was opened.
    const HomeworkAssignment assignment =
        HomeworkAssignment::blank(ClassStore::shared().currentClassId(), subject, title);
    // The alert is placed over the prompt rather than the page, because the prompt is still open
    // on top.
    if (!runOrAlert(prompt, QStringLiteral("无法布置"),
                    [&] { HomeworkStore::shared().saveAssignment(assignment); })) {
        return false;
    }
    QPointer<HomeworkListViewController> self(this);
    // The push waits for the prompt to close. By then this function has returned, so the
    // assignment is captured by value and the page checked again.
    SimpleAlert::afterSaved(prompt, [self, assignment] {
        if (self && self->navigationController()) {
            self->navigationController()->push(new HomeworkCheckViewController(assignment));
        }
    });
    return true;
}

// Called from the deletion set up in buildList(), with the id captured there; the list gets the
// alert title to use if the store refuses.
void HomeworkListViewController::deleteAssignment(const QString& localId)
{
    list_->changeRecords(QStringLiteral("无法删除"),
                         [&] { HomeworkStore::shared().deleteAssignment(localId); });
}
