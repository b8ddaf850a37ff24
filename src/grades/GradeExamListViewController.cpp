/*
 * Loads the exams and class size from StudentStore, narrows them by subject and hands the result
 * to the list model, then routes row and button taps to other screens or spreadsheet work. Data
 * takes one path: reload() goes through list_ to the loader that buildList() registers,
 * loadExams() fills allExams_ and classSize_, and applyFilter() resets the model from them.
 * Changing the filter enters at applyFilter() and skips the store. Both imports go through a
 * preview and a confirmation before they write, and reload the list afterwards. Callbacks that may
 * run late hold a QPointer to the screen and do nothing once it is gone.
 */
#include "grades/GradeExamListViewController.h"

#include "grades/ExamListCell.h"
#include "grades/ExamListModel.h"
#include "grades/GradeAnalysisViewController.h"
#include "grades/GradeClassRankViewController.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamFormViewController.h"
#include "grades/GradeExcelService.h"
#include "grades/GradeSheetActions.h"
#include "platform/KivoraError.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SheetColumnStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/EmptyGuideFormatter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FloatingTextButton.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListFootFloat.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/SheetColumnSettingsViewController.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString addButtonName = QStringLiteral("gradeExamAddButton");
// Names the bar item in the constructor and finds it again in sheetTap() through barButton(), so
// both uses must share this constant.
const QString sheetButtonName = QStringLiteral("gradeExamSheetButton");
// Appended to the title of the chosen entry in the filter menu; the leading space sets it off from
// the subject name.
const QString check = QStringLiteral(" ✓");

// The steps quote the 「表格」 button and entries of the menu built in sheetTap(), so a renamed entry
// there needs the same change here.
QString defaultEmptyGuide()
{
    return EmptyGuideFormatter::attributedText(
        QStringLiteral("还没有考试场次"),
        {QStringLiteral("第一步：点「表格」→「自定义列」，勾选需要的列"),
         QStringLiteral("第二步：点「下载混合导入模板」，保存 Excel"),
         QStringLiteral("第三步：在表格里填好每场考试与分数"),
         QStringLiteral("第四步：回到「表格」→「导入 · 多场考试·混合」")},
        QStringLiteral("一次录入多科？用「一次考试·全部科目」模板与导入"));
}

// Stands in for the default guide when other subjects do have exams, so the teacher is told to
// change the filter rather than to import.
QString filteredEmptyGuide()
{
    return EmptyGuideFormatter::attributedText(QStringLiteral("该科目下还没有考试"),
                                               {QStringLiteral("第一步：点右下角「筛选」换一科"),
                                                QStringLiteral("第二步：或选「全部科目」查看所有考试")});
}

} // namespace

// The order of steps matters here: the list comes first, then the filter button that is laid
// against it, and the first load last.
GradeExamListViewController::GradeExamListViewController(QWidget* parent)
    : ViewController(QStringLiteral("gradeExamList"), QStringLiteral("成绩管理"), parent)
    , filter_(GradeExamFilter::current())
{
    setRightBarButtonItems({
        BarButtonItem::withText(QStringLiteral("排名"), QStringLiteral("gradeExamRankButton"),
                                [this] { openClassRank(); }),
        BarButtonItem::withText(QStringLiteral("学情"), QStringLiteral("gradeExamAnalysisButton"),
                                [this] { openAnalysis(std::nullopt); }),
        BarButtonItem::withText(QStringLiteral("表格"), sheetButtonName, [this] { sheetTap(); }),
        BarButtonItem::withSymbol(QStringLiteral("plus"), addButtonName, [this] { addTap(); }),
    });

    buildList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);

    // A child of the screen but not part of the layout, so it can float over the list;
    // ListFootFloat positions it against the list's view, which must exist by now.
    floatingFilterButton_ = new FloatingTextButton(QStringLiteral("筛选"), this);
    floatingFilterButton_->setObjectName(QStringLiteral("gradeExamFilterButton"));
    connect(floatingFilterButton_, &QAbstractButton::clicked, this, [this] { filterTap(); });
    ListFootFloat::lay(floatingFilterButton_, static_cast<RowListView*>(list_->view()), {0, 0, 16, 20},
                       ListFootFloat::Span::Right);
    // Stays last because loading ends in applyFilter(), which uses model_ and
    // floatingFilterButton_; both are null until the steps above have run.
    reload();
}

// Creates the model and the list, then gives the list its callbacks. Each row number they receive
// indexes model_->exams(), the filtered exams, and not allExams_, so looking it up in allExams_
// would hit the wrong exam while a filter is on.
void GradeExamListViewController::buildList()
{
    model_ = new ExamListModel(this);
    list_ = new RecordListView(model_, new ExamListCell,
                               {QStringLiteral("gradeExamTable"), QStringLiteral("gradeExamEmpty"),
                                QStringLiteral("gradeExamRowActions")},
                               this);
    QLabel* empty = list_->emptyLabel();
    empty->setFont(FormStyle::font(15));
    empty->setTextFormat(Qt::RichText);
    empty->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->open = [this](int row) {
        if (NavigationController* navigation = navigationController()) {
            navigation->push(new GradeEntryViewController(model_->exams().at(row).localId));
        }
    };
    list_->actions = [this](int row) {
        // The exam is copied here, and the entries below keep that copy or its id instead of the
        // row number, since a reload while the menu is open can put another exam in that row.
        const ScoreExam exam = model_->exams().at(row);
        return QList<RecordRowAction>{
            list_->deleteAction(row),
            {QStringLiteral("编辑"), [this, exam] { editExam(exam); }},
            {QStringLiteral("学情"), [this, id = exam.localId] { openAnalysis(id); }},
        };
    };
    // The id is read when the deletion is prepared, not when it runs, so the exam named in the
    // question is the one removed even if the rows change in between.
    list_->deletion = [this](int row) {
        return RecordDeletion{.message = QStringLiteral("已录的分数会一并删除。"),
                              .run = [this, id = model_->exams().at(row).localId] { deleteExam(id); }};
    };
    // This registration is the one place that leads to loadExams(); without it neither reload()
    // nor a change of the student data would fetch the exams again.
    list_->reloadOn({StoreNotifications::studentDataDidChange}, [this] { loadExams(); });
}

// Takes the filter from its shared holder again, in case it changed while this screen was covered,
// and does so before reload() so that the new rows are filtered by it.
void GradeExamListViewController::viewWillAppear()
{
    filter_ = GradeExamFilter::current();
    reload();
}

void GradeExamListViewController::reload()
{
    list_->reload();
}

// Reads everything the list shows in one go. The custom kinds are refreshed first, so that titles
// looked up in ExamKindCatalog while the rows are shown reflect the current ones.
void GradeExamListViewController::loadExams()
{
    try {
        ExamKindCatalog::refreshCustomCache();
        allExams_ = StudentStore::shared().listExams();
        classSize_ = StudentStore::shared().studentCount();
    } catch (const KivoraError&) {
        // Both values are reset together: if listExams() succeeded and studentCount() threw, exams
        // without a matching class size would remain. A failed read thus shows as an empty list.
        allExams_.clear();
        classSize_ = 0;
    }
    applyFilter();
}

// Works from allExams_ alone, so it is cheap to call after a filter change, and it keeps the
// button's active state, the rows and the empty text in step.
void GradeExamListViewController::applyFilter()
{
    const QList<ScoreExam> shown = filter_.applied(allExams_);
    floatingFilterButton_->setShowsActiveState(filter_.subjectCode.has_value());
    // True only if the filter itself hides everything: with five exams and none in the chosen
    // subject the filtered guide appears, while with no exams at all the default guide does,
    // filter or not.
    const bool filteredAway = filter_.subjectCode && shown.isEmpty() && !allExams_.isEmpty();
    model_->reset(shown, classSize_);
    list_->showEmptyText(shown.isEmpty(), filteredAway ? filteredEmptyGuide() : defaultEmptyGuide());
}

// Offers only subjects that occur in allExams_, not the whole catalog. If the last exam of the
// filtered subject is gone, no entry carries the check mark, but the message still names that
// subject and 「全部科目」 leads back.
void GradeExamListViewController::filterTap()
{
    // Must precede the sort and the labels below, which both take their titles from
    // SubjectCatalog.
    SubjectCatalog::refreshCustomCache();
    QList<Subject> subjects;
    for (const ScoreExam& exam : std::as_const(allExams_)) {
        if (!subjects.contains(exam.subject)) {
            subjects.append(exam.subject);
        }
    }
    // Orders by displayed title with the comparison used for student numbers; subjects that
    // compare equal keep the order in which their exams first appeared.
    std::stable_sort(subjects.begin(), subjects.end(), [](const Subject& a, const Subject& b) {
        return StudentNumberOrder::compareNumbers(SubjectCatalog::title(a.code()),
                                                  SubjectCatalog::title(b.code())) < 0;
    });
    QPointer<GradeExamListViewController> self(this);
    // Builds the handler of one entry. The filter is captured by value because the temporaries
    // passed in below are gone long before the entry is tapped.
    const auto choose = [self](const GradeExamFilter& filter) {
        return [self, filter] {
            if (self) {
                self->chooseFilter(filter);
            }
        };
    };
    QList<DesktopAction> actions;
    // An empty filter has no subjectCode, which is how "all subjects" is expressed throughout this
    // screen.
    actions.append(
        {QStringLiteral("全部科目") + (filter_.subjectCode ? QString() : check), false, choose({})});
    for (const Subject& subject : std::as_const(subjects)) {
        // Compares an optional with a code, so with no filter set this is false for every subject
        // and the check stays on 「全部科目」.
        const bool chosen = filter_.subjectCode == subject.code();
        actions.append({SubjectCatalog::title(subject.code()) + (chosen ? check : QString()), false,
                        choose({subject.code()})});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    const QString message = filter_.subjectCode
                                ? QStringLiteral("当前：") + SubjectCatalog::title(*filter_.subjectCode)
                                : QString();
    DesktopChoice::presentActions(floatingFilterButton_, QStringLiteral("按科目筛选"), message, actions);
}

// Stores the choice in the shared holder as well as in filter_; otherwise viewWillAppear() would
// bring back the old filter on the next return to this screen.
void GradeExamListViewController::chooseFilter(const GradeExamFilter& filter)
{
    filter_ = filter;
    GradeExamFilter::setCurrent(filter);
    applyFilter();
}

// Passing no exam makes the form start a new one; editExam() opens the same form with an existing
// exam.
void GradeExamListViewController::addTap()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new GradeExamFormViewController(std::nullopt));
    }
}

void GradeExamListViewController::sheetTap()
{
    QPointer<GradeExamListViewController> self(this);
    // Turns a member function without parameters into a menu handler that first checks that the
    // screen still exists, so the entries below need no guard of their own.
    const auto act = [self](void (GradeExamListViewController::*action)()) {
        return [self, action] {
            if (self) {
                (self->*action)();
            }
        };
    };
    // The message shows the selected grade columns because GradeExcelService::templateFile() uses
    // the same selection for the mixed template.
    DesktopChoice::presentActions(
        barButton(sheetButtonName), QStringLiteral("成绩表格"),
        QStringLiteral("当前列：") +
            SheetColumnStore::selectedIds(SheetColumnKind::Grade).join(QStringLiteral("、")),
        {{QStringLiteral("自定义列"), false, act(&GradeExamListViewController::openColumnSettings)},
         {QStringLiteral("下载「一次考试·全部科目」模板"), false,
          act(&GradeExamListViewController::openAllSubjectsTemplate)},
         {QStringLiteral("导入「一次考试·全部科目」"), false,
          act(&GradeExamListViewController::openAllSubjectsImport)},
         {QStringLiteral("下载混合导入模板"), false, act(&GradeExamListViewController::shareTemplate)},
         {QStringLiteral("导入「多场考试·混合」"), false, act(&GradeExamListViewController::pickMixedImport)},
         {QStringLiteral("导出全部考试"), false, act(&GradeExamListViewController::exportAll)},
         {QStringLiteral("取消"), false, {}}});
}

void GradeExamListViewController::openColumnSettings()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new SheetColumnSettingsViewController(SheetColumnKind::Grade));
    }
}

void GradeExamListViewController::openAllSubjectsTemplate()
{
    openAllSubjects(GradeAllSubjectsViewController::Mode::Template);
}

void GradeExamListViewController::openAllSubjectsImport()
{
    openAllSubjects(GradeAllSubjectsViewController::Mode::ImportGrades);
}

// One screen serves both template and import. onImport is set in either mode, and before the push,
// so it is in place once the screen is visible; it hands the file and exam details back to this
// screen for the preview.
void GradeExamListViewController::openAllSubjects(GradeAllSubjectsViewController::Mode mode)
{
    NavigationController* navigation = navigationController();
    if (!navigation) {
        return;
    }
    auto* screen = new GradeAllSubjectsViewController(mode);
    QPointer<GradeExamListViewController> self(this);
    screen->onImport = [self](const GradeAllSubjectsImportMeta& meta, const FilePicker::Handle& file) {
        if (self) {
            self->previewAllSubjects(file, meta);
        }
    };
    navigation->push(screen);
}

// The builder captures nothing from this screen; it only returns the path of the written file,
// which GradeSheetActions goes on to share.
void GradeExamListViewController::shareTemplate()
{
    GradeSheetActions::share(this, QStringLiteral("无法生成模板"),
                             [] { return GradeExcelService::templateFile(); });
}

void GradeExamListViewController::exportAll()
{
    GradeSheetActions::share(this, QStringLiteral("无法导出"), [] { return GradeExcelService::exportAll(); });
}

void GradeExamListViewController::pickMixedImport()
{
    QPointer<GradeExamListViewController> self(this);
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [self](const FilePicker::Handle& file) {
        // An empty handle means there is no file to read, so the import ends here without a
        // message.
        if (self && file) {
            self->previewMixed(file);
        }
    });
}

// First step of the mixed import: read, check for scores, ask, then write. Each closure carries
// its own copy of the file handle, as the path is needed again for the import after the teacher
// confirms.
void GradeExamListViewController::previewMixed(const FilePicker::Handle& file)
{
    QPointer<GradeExamListViewController> self(this);
    // The sheet name comes from readPreview(), because a book can hold several worksheets and the
    // preview may leave the choice open.
    GradeSheetActions::readPreview(
        this, [file](const QString& sheet) { return GradeExcelService::previewScores(file->path(), sheet); },
        [self, file](const GradeImportPreview& preview) {
            if (!self) {
                return;
            }
            // Stops before the question, since confirming an import of zero rows would achieve
            // nothing; the alert points to the all-subjects import as the likely right choice.
            if (preview.scoreRows == 0) {
                self->presentSimpleAlert(
                    QStringLiteral("无法导入"),
                    preview.nothingRead(QStringLiteral(
                        "没有读到有效分数行。若是一次考试全部科目，请选「一次考试 · 全部科目」。")));
                return;
            }
            // The previewed sheet's name is copied into the handler and passed to importFile(), so
            // the import reads the very sheet whose count the teacher confirmed instead of
            // choosing one again.
            GradeSheetActions::confirmImport(
                self, preview.sheet,
                QStringLiteral("读到 %1 条成绩。按考试名称+日期+科目匹配场次，没有则新建。")
                    .arg(preview.scoreRows),
                preview.guesses, [self, file, sheet = preview.sheet.sheetName] {
                    if (self) {
                        GradeSheetActions::runImport(
                            self,
                            [file, sheet] { return GradeExcelService::importFile(file->path(), sheet); },
                            [self] { self->reload(); });
                    }
                });
        });
}

// Depends on its arguments alone, so it can be called without a screen. The first three lines are
// fixed and each later one appears only if the preview has something to report. The exam title is
// joined with + rather than arg(), so a "%1" typed into it stays as typed.
QString GradeExamListViewController::allSubjectsConfirmation(const GradeAllSubjectsImportPreview& preview,
                                                             const GradeAllSubjectsImportMeta& meta)
{
    const QString separator = QStringLiteral("、");
    QString message = QStringLiteral("识别 %1 科：").arg(preview.subjectCount) +
                      preview.subjectTitles.join(separator) +
                      QStringLiteral("\n约 %1 名学生，%2 条分数\n考试：")
                          .arg(preview.studentCount)
                          .arg(preview.estimatedScores) +
                      meta.examTitle + QStringLiteral("（") + meta.examDate + QStringLiteral("）");
    // Names at most four columns to keep the alert short: with six ignored, the first four are
    // listed.
    if (!preview.skippedColumns.isEmpty()) {
        message += QStringLiteral("\n已忽略列：") + preview.skippedColumns.mid(0, 4).join(separator);
    }
    // A single column is named alone; for more, the first is named with the total, which includes
    // it, so three columns read as "X 等 3 列未导入".
    if (preview.derivedColumns.size() == 1) {
        message += QStringLiteral("\n%1 列未导入").arg(preview.derivedColumns.first());
    } else if (preview.derivedColumns.size() > 1) {
        message += QStringLiteral("\n%1 等 %2 列未导入")
                       .arg(preview.derivedColumns.first())
                       .arg(preview.derivedColumns.size());
    }
    if (!preview.columnsWithoutScores.isEmpty()) {
        message += QStringLiteral("\n") + preview.columnsWithoutScores.join(separator) +
                   QStringLiteral(" 列没有分数，未导入");
    }
    if (!preview.newSubjectNames.isEmpty()) {
        message += QStringLiteral("\n将新建科目：") + preview.newSubjectNames.join(separator);
    }
    return message;
}

// Follows the same steps as previewMixed(), but carries meta along as well: the sheet holds only
// students and scores, so title and date must reach the preview, the question and the import from
// the same object.
void GradeExamListViewController::previewAllSubjects(const FilePicker::Handle& file,
                                                     const GradeAllSubjectsImportMeta& meta)
{
    QPointer<GradeExamListViewController> self(this);
    GradeSheetActions::readPreview(
        this,
        [file, meta](const QString& sheet) {
            return GradeExcelService::previewAllSubjectsImport(file->path(), meta, sheet);
        },
        [self, file, meta](const GradeAllSubjectsImportPreview& preview) {
            if (!self) {
                return;
            }
            // Counts scores rather than subjects, so a sheet with subject columns but no marks in
            // them is also turned away here.
            if (preview.estimatedScores == 0) {
                self->presentSimpleAlert(
                    QStringLiteral("无法导入"),
                    QStringLiteral("没有读到有效分数。请确认表头有科目列，且填了数字。"));
                return;
            }
            GradeSheetActions::confirmImport(
                self, preview.sheet, allSubjectsConfirmation(preview, meta), preview.guesses,
                [self, file, meta, sheet = preview.sheet.sheetName] {
                    if (self) {
                        GradeSheetActions::runImport(
                            self,
                            [file, meta, sheet] {
                                return GradeExcelService::importAllSubjects(file->path(), meta, sheet);
                            },
                            [self] { self->reload(); });
                    }
                });
        });
}

// Finds a bar button by object name so that a menu can be anchored to it. Without a navigation
// controller or a matching button it falls back to list_, which keeps the anchor non-null.
QWidget* GradeExamListViewController::barButton(const QString& objectName) const
{
    NavigationController* navigation = navigationController();
    QWidget* button = navigation ? navigation->navigationBar()->findChild<QWidget*>(objectName) : nullptr;
    return button ? button : list_;
}

// With an id the analysis opens for that exam, as from a row's menu; std::nullopt, as from the bar
// button, names no exam.
void GradeExamListViewController::openAnalysis(const std::optional<QString>& examLocalId)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new GradeAnalysisViewController(examLocalId));
    }
}

void GradeExamListViewController::openClassRank()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new GradeClassRankViewController);
    }
}

void GradeExamListViewController::editExam(const ScoreExam& exam)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new GradeExamFormViewController(exam));
    }
}

// The lambda refers to localId by reference, so it is valid only for the duration of this call and
// must not be stored.
void GradeExamListViewController::deleteExam(const QString& localId)
{
    list_->changeRecords(QStringLiteral("无法删除"), [&] { StudentStore::shared().deleteExam(localId); });
}
