/*
 * Shows the stored mistakes of a class or one student and lets the teacher filter, add, open,
 * master and delete them. Loading fills items_ and students_, from which chips, rows and summary
 * are rebuilt; the status segment and the subject chip then decide which of those items reach the
 * model. Adding starts from a blank record, filled with recognised text or a saved photo where
 * there is one, and ends in the edit page. Mastering and deleting go through the list view to the
 * store by record id.
 */
#include "mistakes/MistakeListViewController.h"

#include "mistakes/MistakeCell.h"
#include "mistakes/MistakeEditViewController.h"
#include "mistakes/MistakeListModel.h"
#include "mistakes/MistakeOCR.h"
#include "mistakes/MistakePhotoStore.h"
#include "mistakes/MistakeStats.h"
#include "mistakes/MistakeStatsViewController.h"
#include "mistakes/MistakeStore.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentShownName.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SegmentedControl.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kAll = QStringLiteral("全部");
// Prefix of the quick-add chips' ids. chipTapped tells them from filter chips by it, so a subject
// title must not start with this character.
const QString kPlus = QStringLiteral("＋");

QString subjectTitle(const MistakeRecord& record)
{
    return SubjectCatalog::title(record.subject.code());
}

// The index follows the segment order set in buildUI: 0 pending, 1 mastered, 2 everything.
// Reordering the segments means changing this switch and visibleItems too.
QString emptyText(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return QStringLiteral("还没有已掌握的错题。订正后右键标为掌握。");
    case 2:
        return QStringLiteral("还没有错题。点「拍照」把试卷或作业拍进题库。");
    default:
        return QStringLiteral("没有待订正的错题。点右上角「拍照」入库，或「+」拍照识字、手动输入。");
    }
}

// Counts the whole loaded list, whatever the filters show: five records with two pending give "待订正
// 2  ·  已掌握 3". The frequent subject is taken from pending records only and is left out when
// mostFrequent returns nothing.
QString mistakeSummaryText(const QList<MistakeRecord>& items)
{
    int pending = 0;
    QStringList pendingSubjects;
    for (const MistakeRecord& record : items) {
        if (record.isPending()) {
            ++pending;
            pendingSubjects << subjectTitle(record);
        }
    }
    QString summary = QStringLiteral("待订正 %1  ·  已掌握 %2").arg(pending).arg(items.size() - pending);
    if (const std::optional<QString> frequent = MistakeStats::mostFrequent(pendingSubjects)) {
        summary += QStringLiteral("  ·  高频科目 ") + *frequent;
    }
    if (!items.isEmpty()) {
        summary += QStringLiteral("\n右上角「统计」可看图表和导出报表");
    }
    return summary;
}

} // namespace

// An empty student name gives the general title, but the records are still limited by
// studentLocalId. buildUI has to run before reload, which uses the list created there.
MistakeListViewController::MistakeListViewController(const std::optional<QString>& studentLocalId,
                                                     const std::optional<QString>& studentName,
                                                     QWidget* parent)
    : ViewController(QStringLiteral("mistakeList"),
                     studentName && !studentName->isEmpty() ? *studentName + QStringLiteral("的错题")
                                                            : QStringLiteral("错题本"),
                     parent)
    , studentLocalId_(studentLocalId)
    , studentName_(studentName)
    , imagePicker_(new ImagePickHelper(this, MistakeOCR::recognize))
{
    setRightBarButtonItems({
        BarButtonItem::withText(QStringLiteral("统计"), QStringLiteral("mistakeStatsButton"), [this] { openStats(); }),
        BarButtonItem::withText(QStringLiteral("拍照"), QStringLiteral("mistakeCameraButton"), [this] { cameraTap(); }),
        BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("mistakeAddButton"),
                                  [this] { presentCapture(std::nullopt); }),
    });
    buildUI();
    // "+" offers reading a photo's text: the engine loads while the teacher picks one.
    MistakeOCR::prepare();
    reload();
}

void MistakeListViewController::buildUI()
{
    statsLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("mistakeSummary"), this);
    statsLabel_->setWordWrap(true);
    filter_ = new SegmentedControl({QStringLiteral("待订正"), QStringLiteral("已掌握"), kAll}, 0, this);
    filter_->setObjectName(QStringLiteral("mistakeFilter"));
    filter_->setFixedHeight(32);
    AppLayout::styleFilterSegmented(filter_);
    // Switching status only filters the items already loaded; the store is not read again.
    connect(filter_, &SegmentedControl::valueChanged, this, [this](int index) {
        filterIndex_ = index;
        refreshRows();
    });
    chipRow_ = new ChipRow(this);
    chipRow_->setObjectName(QStringLiteral("mistakeChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTapped(index); });

    buildList();

    // Only the summary and the segment sit in the layout with side margins; chips and list use the
    // page's full width.
    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(10);
    top->addWidget(statsLabel_);
    top->addWidget(filter_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(chipRow_);
    layout->addWidget(list_, 1);
}

void MistakeListViewController::buildList()
{
    model_ = new MistakeListModel(this);
    list_ = new RecordListView(
        model_, new MistakeCell,
        {QStringLiteral("mistakeTable"), QStringLiteral("mistakeEmpty"), QStringLiteral("mistakeRowActions")},
        this);
    list_->open = [this](int row) { openEdit(model_->record(row)); };
    // The toggle closure keeps the record's id, not its row, so it still means the same record if
    // the rows have moved by the time it runs. The reference into the model is used only while the
    // actions are built.
    list_->actions = [this](int row) {
        const MistakeRecord& record = model_->record(row);
        return QList<RecordRowAction>{
            {record.isPending() ? QStringLiteral("掌握") : QStringLiteral("恢复"),
             [this, id = record.localId] { toggleMastered(id); }},
            list_->deleteAction(row),
        };
    };
    // The id is copied when the deletion is described, so a reload before it runs cannot redirect
    // it to another record.
    list_->deletion = [this](int row) {
        return RecordDeletion{.message = QStringLiteral("照片会一并从本机删除。"),
                              .run = [this, id = model_->record(row).localId] { deleteRecord(id); }};
    };
    // loadItems is called from nowhere else in this class: reload() reaches it through the list,
    // as the store notifications do.
    list_->reloadOn({StoreNotifications::mistakeDidChange, StoreNotifications::classDidChange},
                    [this] { loadItems(); });
    // A namesake added or a student renamed changes how a row names its student.
    StoreNotifications::observeRosterChanges(this, [this] { list_->reload(); });
}

void MistakeListViewController::viewWillAppear()
{
    reload();
}

void MistakeListViewController::reload()
{
    list_->reload();
}

void MistakeListViewController::loadItems()
{
    try {
        items_ = MistakeStore::shared().list(studentLocalId_, true);
        students_ = StudentShownName::ofCurrentClass().namesById();
    } catch (const KivoraError&) {
        // A failure in either call empties both, so records are never shown with names left from
        // an earlier load.
        items_.clear();
        students_.clear();
    }
    // Chips come first because rebuildChips may reset subjectFilter_, which refreshRows then reads
    // through visibleItems.
    rebuildChips();
    refreshRows();
    statsLabel_->setText(mistakeSummaryText(items_));
}

// Builds the "全部" chip, one filter chip per subject in use, then quick-add chips for subjects
// without a record. With only 数学 in use and 语文 and 数学 among the offered subjects, the row has 全部,
// 数学 and ＋语文, but no ＋数学.
void MistakeListViewController::rebuildChips()
{
    QStringList used;
    for (const MistakeRecord& record : items_) {
        const QString title = subjectTitle(record);
        if (!used.contains(title)) {
            used << title;
        }
    }
    // Compares UTF-16 code units, so the chip order does not depend on the system's language.
    std::sort(used.begin(), used.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    });
    // When the last record of the chosen subject is gone, its chip goes too; keeping the filter
    // would leave an empty list with no chip marked as the cause.
    if (subjectFilter_ != kAll && !used.contains(subjectFilter_)) {
        subjectFilter_ = kAll;
    }
    QList<ChipItem> chips{{kAll, kAll, std::nullopt, true}};
    for (const QString& title : used) {
        chips.append({title, title, std::nullopt, true});
    }
    QStringList quick;
    if (used.isEmpty()) {
        quick = {QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")};
    } else {
        const QList<Subject> offered = SubjectCatalog::pickerSubjects(SubjectCatalog::preferredStage());
        // At most the first five offered subjects are considered, fewer if the stage has fewer.
        for (qsizetype i = 0; i < std::min<qsizetype>(5, offered.size()); ++i) {
            quick << SubjectCatalog::title(offered.at(i).code());
        }
    }
    for (const QString& title : quick) {
        if (!used.contains(title)) {
            chips.append({kPlus + title, kPlus + title, std::nullopt, false});
        }
    }
    // The added 1 skips the "全部" chip. With 数学 and 英语 in use, filtering by 英语 gives 1 + 1 = 2;
    // "全部" is not found in used, so -1 + 1 = 0 selects the first chip.
    chipRow_->setItems(chips, int(used.indexOf(subjectFilter_)) + 1);
}

QList<MistakeRecord> MistakeListViewController::visibleItems() const
{
    QList<MistakeRecord> visible;
    for (const MistakeRecord& record : items_) {
        // Index 2 keeps everything. Otherwise the two booleans must agree: at index 1 the left
        // side is false, so a record passes only if it is not pending.
        const bool statusKept = filterIndex_ == 2 || (filterIndex_ == 0) == record.isPending();
        if (statusKept && (subjectFilter_ == kAll || subjectTitle(record) == subjectFilter_)) {
            visible.append(record);
        }
    }
    return visible;
}

// The model gets the filtered list, so row numbers from the list view must be looked up with
// model_->record, not in items_.
void MistakeListViewController::refreshRows()
{
    const QList<MistakeRecord> visible = visibleItems();
    model_->setRecords(visible, students_);
    list_->showEmptyText(visible.isEmpty(), emptyText(filterIndex_));
}

// A quick-add chip opens the capture sheet and leaves the filter alone; another chip becomes the
// filter. An index outside the items yields an empty id, which falls back to "全部".
void MistakeListViewController::chipTapped(int index)
{
    const QString id = chipRow_->items().value(index).id;
    if (id.startsWith(kPlus)) {
        presentCapture(SubjectCatalog::match(id.mid(kPlus.size())));
        return;
    }
    subjectFilter_ = id.isEmpty() ? kAll : id;
    reload();
}

// On a student's page the new record is tied to that student. Without a subject, also when a
// chip's title matches none, it is Chinese.
MistakeRecord MistakeListViewController::blankRecord(const std::optional<Subject>& subject) const
{
    return MistakeRecord::blank(ClassStore::shared().currentClassId(), studentLocalId_,
                                subject.value_or(Subject::chinese()));
}

void MistakeListViewController::presentCapture(const std::optional<Subject>& subject)
{
    // The chooser's callbacks may run after this page is gone; the guarded pointer is then null
    // and they do nothing.
    QPointer<MistakeListViewController> self(this);
    imagePicker_->presentChooser(
        this, QStringLiteral("放入题库"), QStringLiteral("拍试卷入库，或拍照把文字认出来（不保存照片）。"), true,
        [self, subject] {
            if (self) {
                self->openEdit(self->blankRecord(subject));
            }
        },
        [self, subject](const QString& text) {
            if (self) {
                MistakeRecord record = self->blankRecord(subject);
                // Recognised text becomes the title; no photo is attached on this path.
                record.title = text;
                self->openEdit(record);
            }
        },
        [self, subject](const QImage& image) {
            if (self) {
                self->openEditWith(image, subject);
            }
        });
}

void MistakeListViewController::cameraTap()
{
    QPointer<MistakeListViewController> self(this);
    imagePicker_->present(this, ImagePickHelper::Source::Camera, [self](const QImage& image) {
        if (self) {
            self->openEditWith(image, std::nullopt);
        }
    });
}

// The photo is saved under the blank record's owner and id, so that same record must go on to the
// editor; a second blankRecord call would not be tied to the file. If saving fails, the alert is
// shown and no editor opens.
void MistakeListViewController::openEditWith(const QImage& image, const std::optional<Subject>& subject)
{
    MistakeRecord record = blankRecord(subject);
    try {
        record.photos = {MistakePhotoStore::files().save(image, record.ownerUserId, record.localId)};
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存照片"), error.userMessage());
        return;
    }
    openEdit(record);
}

// Does nothing while the page is outside a navigation controller.
void MistakeListViewController::openEdit(const MistakeRecord& record)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new MistakeEditViewController(record));
    }
}

// Hands on the same student, or none, so the statistics cover the scope of this list.
void MistakeListViewController::openStats()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new MistakeStatsViewController(studentLocalId_, studentName_));
    }
}

QMenu* MistakeListViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

void MistakeListViewController::toggleMastered(const QString& localId)
{
    // The closure holds localId by reference, so it is valid only until this method returns.
    list_->changeRecords(QStringLiteral("无法更新"), [&] { MistakeStore::shared().toggleMastered(localId); });
}

void MistakeListViewController::deleteRecord(const QString& localId)
{
    list_->changeRecords(QStringLiteral("无法删除"), [&] { MistakeStore::shared().deleteRecord(localId); });
}
