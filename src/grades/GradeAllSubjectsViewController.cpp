/*
 * Runs the set-up screen for an exam that spans many subjects, either to share a template or to
 * collect the facts and the file for an import. The ticked subjects live in selectedCodes_, while
 * subjects_ holds the rows of the current stage in table order; changes to the ticks are saved and
 * then drawn by refreshRows(), which also updates the button title and the summary. primaryTap()
 * checks the input and, in import mode, hands the exam facts and the file to onImport. The ticked
 * subjects aren't part of that call: they are left in GradeImportSubjectStore.
 */
#include "grades/GradeAllSubjectsViewController.h"

#include "grades/GradeExcelService.h"
#include "grades/GradeSheetActions.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ExamKindCatalog.h"
#include "storage/GradeImportSubjectStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/CustomNamePrompt.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradeExamKindPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString toggleAllName = QStringLiteral("allSubjectsToggleAll");

// The stages this screen offers, with their titles.
const QList<QPair<SchoolStage, QString>>& offeredStages()
{
    // The order here is the order of the options in the stage field. SchoolStage has further
    // values, such as University and All, which this screen doesn't offer, so code that starts
    // from any stage needs a fallback. The titles must stay distinct, because stageChanged() finds
    // the stage again by its title.
    static const QList<QPair<SchoolStage, QString>> stages = {{SchoolStage::Primary, QStringLiteral("小学")},
                                                              {SchoolStage::Junior, QStringLiteral("初中")},
                                                              {SchoolStage::Senior, QStringLiteral("高中")},
                                                              {SchoolStage::Custom, QStringLiteral("自定义")}};
    return stages;
}

QString stageTitle(SchoolStage stage)
{
    for (const auto& [offered, title] : offeredStages()) {
        if (offered == stage) {
            return title;
        }
    }
    // Reached for a stage that isn't offered; the title matches the Junior fallback of
    // openingStage() and stageChanged().
    return QStringLiteral("初中");
}

// Opens on the preferred stage when this screen offers it. A preference of University, for
// example, matches no entry and gives Junior.
SchoolStage openingStage()
{
    const SchoolStage preferred = SubjectCatalog::preferredStage();
    for (const auto& offered : offeredStages()) {
        if (offered.first == preferred) {
            return preferred;
        }
    }
    return SchoolStage::Junior;
}

} // namespace

GradeAllSubjectsViewController::GradeAllSubjectsViewController(Mode mode, QWidget* parent)
    : ViewController(QStringLiteral("gradeAllSubjects"),
                     mode == Mode::Template ? QStringLiteral("全科模板") : QStringLiteral("全科导入"), parent)
    , mode_(mode)
    , stage_(openingStage())
{
    // The stored codes may be an empty list; reloadSubjects() then ticks the defaults of the
    // stage.
    const QStringList stored = GradeImportSubjectStore::selectedCodes();
    selectedCodes_ = QSet<QString>(stored.cbegin(), stored.cend());
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("全选"), toggleAllName, [this] { toggleAll(); })});

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(16, 16, 16, 24);
    stack->setSpacing(16);
    // In template mode the exam card isn't built, so titleField_, kindPicker_, dateField_ and
    // fullScoreSummaryLabel_ stay null. Code that uses them has to run in import mode only, as
    // refreshSummary() and buildMeta() do.
    if (mode_ == Mode::ImportGrades) {
        stack->addWidget(buildExamCard());
    }
    stack->addWidget(buildSubjectCard());
    stack->addStretch(1);
    AppTheme::followBackground(content, AppTheme::Colors::background());
    ScrollPage::fill(this, content);

    // Comes after the cards and the bar button are in place: it fills tableView_, writes the
    // summary label and changes the title of the first bar item.
    reloadSubjects();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reloadSubjects(); });
}

QWidget* GradeAllSubjectsViewController::buildExamCard()
{
    titleField_ = new LabeledField(QStringLiteral("考试名称 *"), QStringLiteral("如：期中考试"));
    titleField_->textField()->setObjectName(QStringLiteral("allSubjectsTitleText"));
    kindPicker_ = new GradeExamKindPicker;
    kindPicker_->prepare(ExamKind::midterm());
    dateField_ = new LabeledDateField(QStringLiteral("考试日期 *"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("allSubjectsDateField"));
    dateField_->setDateString(StudentDateFormat::day(Clock::today()));
    fullScoreSummaryLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                              QStringLiteral("allSubjectsSummary"));
    fullScoreSummaryLabel_->setWordWrap(true);
    return FormCard::make(QString(), QString(), {new FormSectionHeader(QStringLiteral("考试信息"), QStringLiteral("只需填一次，所有科目共用名称与日期")),
                     titleField_, kindPicker_, dateField_, fullScoreSummaryLabel_});
}

QWidget* GradeAllSubjectsViewController::buildSubjectCard()
{
    QStringList stageTitles;
    for (const auto& offered : offeredStages()) {
        stageTitles.append(offered.second);
    }
    stageField_ = new LabeledOptionField(QStringLiteral("学段（决定可选科目）"), stageTitles, stageTitle(stage_));
    stageField_->setObjectName(QStringLiteral("allSubjectsStageField"));
    // The field keeps this callback, so it holds a QPointer, which turns null once the screen is
    // destroyed; a late call then does nothing.
    QPointer<GradeAllSubjectsViewController> self(this);
    stageField_->onChange = [self] {
        if (self) {
            self->stageChanged();
        }
    };
    QLabel* hint = FormStyle::label(QStringLiteral("默认勾选主科，可按需增删。表格：学号、姓名，后面每列一科。"), 14,
                                    QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("allSubjectsHint"));
    hint->setWordWrap(true);
    tableView_ = new QListWidget;
    tableView_->setObjectName(QStringLiteral("allSubjectsTable"));
    tableView_->setFixedHeight(320);
    tableView_->setFont(FormStyle::font(17));
    connect(tableView_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { toggleRow(tableView_->row(item)); });
    connect(tableView_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { toggleRow(tableView_->row(item)); });
    QPushButton* add = FormStyle::textButton(QStringLiteral("+ 添加自定义科目"), 16, AppTheme::Colors::primary(),
                                             Qt::AlignLeft, QStringLiteral("allSubjectsAddButton"));
    connect(add, &QPushButton::clicked, this, [this] { addCustomSubject(); });
    actionButton_ = new GradientButton(mode_ == Mode::Template ? QStringLiteral("下载 Excel 模板")
                                                               : QStringLiteral("选择 Excel 文件"));
    actionButton_->setObjectName(QStringLiteral("allSubjectsActionButton"));
    actionButton_->setFixedHeight(50);
    connect(actionButton_, &QPushButton::clicked, this, [this] { primaryTap(); });
    setMainAction(actionButton_);
    const QString subtitle = mode_ == Mode::Template
                                 ? QStringLiteral("勾选要出现在模板里的列。支持小学/初中/高中，也可自定义")
                                 : QStringLiteral("勾选要导入的科目。表头列名需与科目名一致");
    return FormCard::make(QString(), QString(), {new FormSectionHeader(QStringLiteral("选择科目"), subtitle), stageField_, hint, tableView_, add,
                     actionButton_});
}

// Rebuilds the rows for the current stage. An empty selection is replaced by the stage's default
// codes before saving, so the screen opens with the defaults ticked when nothing was stored, and a
// stage change that leaves no code ticked starts from the new stage's defaults.
void GradeAllSubjectsViewController::reloadSubjects()
{
    subjects_ = SubjectCatalog::pickerSubjects(stage_);
    subjects_.removeAll(Subject::other());
    if (selectedCodes_.isEmpty()) {
        const QStringList defaults = GradeImportSubjectStore::defaultCodes(stage_);
        selectedCodes_ = QSet<QString>(defaults.cbegin(), defaults.cend());
    }
    saveSelection();
    tableView_->clear();
    for (const Subject& subject : std::as_const(subjects_)) {
        // Constructing the item with tableView_ as its parent appends it and gives the list
        // ownership, which is why clear() above deletes the old ones. Row n must stay the item of
        // subjects_.at(n): refreshRows() and toggleRow() rely on that match.
        auto* item = new QListWidgetItem(SubjectCatalog::title(subject.code()), tableView_);
        item->setSizeHint(QSize(0, 48));
        // Without ItemIsUserCheckable Qt doesn't flip the check box by itself. The tick is changed
        // through toggleRow(), so it can't drift from selectedCodes_.
        item->setFlags(Qt::ItemIsEnabled);
    }
    refreshRows();
}

void GradeAllSubjectsViewController::refreshRows()
{
    // The check states are drawn afresh from selectedCodes_, so callers change the set first and
    // then call this. The table must already hold one item per subject, since item(row) is used
    // without a null check.
    for (int row = 0; row < subjects_.size(); ++row) {
        tableView_->item(row)->setCheckState(selectedCodes_.contains(subjects_.at(row).code()) ? Qt::Checked
                                                                                               : Qt::Unchecked);
    }
    refreshSelectAllTitle();
    refreshSummary();
}

void GradeAllSubjectsViewController::refreshSummary()
{
    if (mode_ == Mode::ImportGrades) {
        fullScoreSummaryLabel_->setText(SubjectCatalog::defaultFullScoreSummary(chosenSubjects(), stage_));
    }
}

void GradeAllSubjectsViewController::refreshSelectAllTitle()
{
    // rightBarButtonItems() is changed as a local list and set again as a whole. first() needs a
    // non-empty list, which the constructor provides by setting the toggle button before the first
    // reload.
    QList<BarButtonItem> items = rightBarButtonItems();
    // Uses the same size comparison as toggleAll(), so the title names what the next tap will do.
    items.first().text = selectedCodes_.size() == subjects_.size() ? QStringLiteral("取消全选") : QStringLiteral("全选");
    setRightBarButtonItems(items);
}

void GradeAllSubjectsViewController::saveSelection()
{
    // A QSet has no fixed order, so the codes are stored in no particular order. Where order
    // matters, chosenSubjects() takes it from subjects_.
    GradeImportSubjectStore::save(QStringList(selectedCodes_.cbegin(), selectedCodes_.cend()));
}

void GradeAllSubjectsViewController::stageChanged()
{
    // Junior holds if the selected title matches no offered stage.
    stage_ = SchoolStage::Junior;
    for (const auto& [offered, title] : offeredStages()) {
        if (title == stageField_->selectedValue()) {
            stage_ = offered;
            break;
        }
    }
    SubjectCatalog::setPreferredStage(stage_);
    QSet<QString> offeredCodes;
    for (const Subject& subject : SubjectCatalog::pickerSubjects(stage_)) {
        offeredCodes.insert(subject.code());
    }
    // Keeps the ticks that the new stage also offers. With A, B and C ticked and a stage offering
    // B, C and D, the result is B and C; D isn't ticked for the teacher. This has to happen before
    // reloadSubjects(), which fills in defaults only for an empty set.
    selectedCodes_.intersect(offeredCodes);
    reloadSubjects();
}

void GradeAllSubjectsViewController::toggleRow(int row)
{
    // QListWidget::row() gives -1 for an item it doesn't hold, so both ends of the range are
    // checked.
    if (row < 0 || row >= subjects_.size()) {
        return;
    }
    const QString code = subjects_.at(row).code();
    // QSet::remove() returns false when the code wasn't in the set, so this one test both clears a
    // tick and detects that one must be set.
    if (!selectedCodes_.remove(code)) {
        selectedCodes_.insert(code);
    }
    saveSelection();
    refreshRows();
}

void GradeAllSubjectsViewController::toggleAll()
{
    if (selectedCodes_.size() == subjects_.size()) {
        selectedCodes_.clear();
    } else {
        // Clearing first drops codes that have no row in the current list, so the set then holds
        // just the codes of subjects_.
        selectedCodes_.clear();
        for (const Subject& subject : std::as_const(subjects_)) {
            selectedCodes_.insert(subject.code());
        }
    }
    saveSelection();
    refreshRows();
}

void GradeAllSubjectsViewController::addCustomSubject()
{
    CustomNamePrompt::addSubject(this, [this](const Subject& subject) {
        // The code goes in before the reload, so the new row appears ticked. It also keeps the set
        // from being empty, which would make reloadSubjects() tick the defaults as well.
        selectedCodes_.insert(subject.code());
        reloadSubjects();
    });
}

// Walks subjects_ rather than the set, so the result follows the order of the table; the template
// and the full score summary receive the subjects in that order.
QList<Subject> GradeAllSubjectsViewController::chosenSubjects() const
{
    QList<Subject> chosen;
    for (const Subject& subject : subjects_) {
        if (selectedCodes_.contains(subject.code())) {
            chosen.append(subject);
        }
    }
    return chosen;
}

// Needs the fields of the exam card, so import mode. A title of nothing but spaces counts as
// missing and throws, with the message primaryTap() shows. A missing date becomes today instead of
// an error.
GradeAllSubjectsImportMeta GradeAllSubjectsViewController::buildMeta() const
{
    const QString title = titleField_->textField()->text().trimmed();
    if (title.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请填写考试名称"));
    }
    return {title, dateField_->dateString().value_or(StudentDateFormat::day(Clock::today())),
            ExamKindCatalog::match(kindPicker_->kindField()->selectedValue()), stage_};
}

void GradeAllSubjectsViewController::primaryTap()
{
    saveSelection();
    const QList<Subject> chosen = chosenSubjects();
    if (chosen.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请勾选科目"), QStringLiteral("至少选择一个科目。"));
        return;
    }
    if (mode_ == Mode::Template) {
        // chosen is captured by value, so the work doesn't depend on this function's locals or on
        // later changes to the ticks.
        GradeSheetActions::share(this, QStringLiteral("无法继续"),
                                 [chosen] { return GradeExcelService::templateFileAllSubjects(chosen); });
        return;
    }
    // The facts are checked before the file picker opens, so a missing title is reported before
    // the teacher has looked for a file.
    GradeAllSubjectsImportMeta meta;
    try {
        meta = buildMeta();
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法继续"), error.userMessage());
        return;
    }
    QPointer<GradeAllSubjectsViewController> self(this);
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [self, meta](const FilePicker::Handle& file) {
        // The screen may be gone by the time the picker answers, and an empty handle means no file
        // was picked; in the second case the screen stays open with its entries.
        if (!self || !file) {
            return;
        }
        // Copied before the pop, because popping may destroy this screen and its onImport with it.
        // From there on only the copy and the captured meta and file are used.
        const auto callback = self->onImport;
        if (NavigationController* navigation = self->navigationController()) {
            navigation->pop(self);
        }
        if (callback) {
            callback(meta, file);
        }
    });
}
