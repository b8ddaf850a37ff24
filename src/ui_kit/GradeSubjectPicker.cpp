/*
 * Narrows a list of subjects by school stage and keeps the chosen subject in selectedSubject_,
 * apart from the title on screen. Both fields deal only in titles, so a stage is found again
 * through stageTitles() and a subject through the offered list or SubjectCatalog. Changing the
 * stage saves it as the preferred one and rebuilds the subject list; changing the subject only
 * updates selectedSubject_. reloadOptions() settles list, title and subject together, while
 * prepare() and addTap() set the subject once more after it, because a reload may replace a
 * subject the stage does not offer.
 */
#include "ui_kit/GradeSubjectPicker.h"

#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/CustomNamePrompt.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledOptionField.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one table behind both directions, stage to title and title to stage. Its order is the order
// of the stage field's options, and the titles must stay distinct, since selectedStage() takes the
// first one that matches.
const QList<QPair<SchoolStage, QString>>& stageTitles()
{
    static const QList<QPair<SchoolStage, QString>> titles = {
        {SchoolStage::All, QStringLiteral("全部")},        {SchoolStage::Primary, QStringLiteral("小学")},
        {SchoolStage::Junior, QStringLiteral("初中")},     {SchoolStage::Senior, QStringLiteral("高中")},
        {SchoolStage::University, QStringLiteral("大学")}, {SchoolStage::Custom, QStringLiteral("自定义")},
    };
    return titles;
}

QStringList allStageTitles()
{
    QStringList titles;
    for (const auto& [stage, title] : stageTitles()) {
        titles.append(title);
    }
    return titles;
}

// What a stage offers; "其他" alone when it offers nothing.
QList<Subject> offeredSubjects(SchoolStage stage)
{
    // The fallback keeps the list non-empty, which reloadOptions() relies on when it calls
    // titles.first().
    QList<Subject> subjects = SubjectCatalog::pickerSubjects(stage);
    if (subjects.isEmpty()) {
        subjects.append(Subject::other());
    }
    return subjects;
}

// Finds the stage to show for a subject. The preferred stage wins when it is "全部" or lists the
// subject; otherwise the first school stage that does, from primary up. With senior preferred and
// a subject listed for primary and junior, the result is primary. A subject listed for none of the
// four gets the preferred stage, and prepare() then keeps the subject itself.
SchoolStage stageOffering(const Subject& subject)
{
    const SchoolStage preferred = SubjectCatalog::preferredStage();
    if (preferred == SchoolStage::All) {
        return preferred;
    }
    const SchoolStages stages = SubjectCatalog::stages(subject.code());
    if (stages.contains(preferred)) {
        return preferred;
    }
    for (SchoolStage stage :
         {SchoolStage::Primary, SchoolStage::Junior, SchoolStage::Senior, SchoolStage::University}) {
        if (stages.contains(stage)) {
            return stage;
        }
    }
    return preferred;
}

} // namespace

GradeSubjectPicker::GradeSubjectPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("subjectPicker"));
    stageField_ = new LabeledOptionField(QStringLiteral("学段（筛选科目）"), allStageTitles(),
                                         stageTitle(SchoolStage::All), this);
    stageField_->setObjectName(QStringLiteral("subjectStageField"));
    // "语文" alone stands in the list until the first reloadOptions(), and matches the initial value
    // of selectedSubject_.
    subjectField_ = new LabeledOptionField(QStringLiteral("科目"), {QStringLiteral("语文")},
                                           QStringLiteral("语文"), this);
    subjectField_->setObjectName(QStringLiteral("subjectField"));
    addButton_ = FormStyle::textButton(QStringLiteral("+ 添加自定义科目"), 15, AppTheme::Colors::primary(),
                                       Qt::AlignLeft, QStringLiteral("subjectAddButton"), this);
    addButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(stageField_);
    layout->addWidget(subjectField_);
    layout->addWidget(addButton_);

    stageField_->onChange = [this] { stageChanged(); };
    subjectField_->onChange = [this] { subjectChanged(); };
    connect(addButton_, &QPushButton::clicked, this, [this] { addTap(); });
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reloadOptions(); });
}

GradeSubjectPicker::~GradeSubjectPicker()
{
    NotificationCenter::shared().removeObserver(this);
}

QString GradeSubjectPicker::stageTitle(SchoolStage stage)
{
    for (const auto& [candidate, title] : stageTitles()) {
        if (candidate == stage) {
            return title;
        }
    }
    return QString();
}

SchoolStage GradeSubjectPicker::selectedStage() const
{
    const QString shown = stageField_->selectedValue();
    for (const auto& [stage, title] : stageTitles()) {
        if (title == shown) {
            return stage;
        }
    }
    // A title outside the table counts as no filter.
    return SchoolStage::All;
}

void GradeSubjectPicker::prepare(const Subject& selected)
{
    // Set before the reload, because reloadOptions() looks at selectedSubject_ first when it
    // decides what to show.
    selectedSubject_ = selected;
    stageField_->applySelection(stageTitle(stageOffering(selected)));
    reloadOptions();
    subjectField_->applySelection(SubjectCatalog::title(selected.code()));
    // The picker reports the subject even when the list does not offer it.
    selectedSubject_ = selected;
}

void GradeSubjectPicker::stageChanged()
{
    // Saved before the reload and before the owner is told, so whatever reads the preferred stage
    // from then on gets the new one.
    SubjectCatalog::setPreferredStage(selectedStage());
    reloadOptions();
    if (onChanged) {
        onChanged();
    }
}

void GradeSubjectPicker::subjectChanged()
{
    const QString value = subjectField_->selectedValue();
    std::optional<Subject> found;
    // The offered subjects are searched before the whole catalog, so a title resolves to the
    // subject this stage lists under it. SubjectCatalog::match() is the fallback for a title the
    // stage does not offer.
    for (const Subject& subject : offeredSubjects(selectedStage())) {
        if (SubjectCatalog::title(subject.code()) == value) {
            found = subject;
            break;
        }
    }
    selectedSubject_ = found.value_or(SubjectCatalog::match(value));
    if (onChanged) {
        onChanged();
    }
}

// Rebuilds the subject list for the shown stage and picks the title in three steps: the current
// subject if offered, else the title on screen if listed, else the first. With 语文 and 数学 offered
// and 物理 both current and shown, 语文 is chosen and becomes the current subject.
void GradeSubjectPicker::reloadOptions()
{
    const QList<Subject> subjects = offeredSubjects(selectedStage());
    QStringList titles;
    for (const Subject& subject : subjects) {
        titles.append(SubjectCatalog::title(subject.code()));
    }
    const QString shown = subjectField_->selectedValue();
    QString chosen = titles.first();
    if (subjects.contains(selectedSubject_)) {
        chosen = SubjectCatalog::title(selectedSubject_.code());
    } else if (titles.contains(shown)) {
        chosen = shown;
    }
    subjectField_->setOptions(titles, chosen);
    if (!subjects.contains(selectedSubject_)) {
        // `titles` was filled in the order of `subjects`, so an index in one fits the other. In
        // this branch `chosen` came from `titles`, so indexOf() finds it.
        selectedSubject_ = subjects.at(titles.indexOf(chosen));
    }
}

void GradeSubjectPicker::addTap()
{
    const CustomNamePrompt::Texts texts{QStringLiteral("添加自定义科目"),
                                        QStringLiteral("适合高中选修、大学课程、校本课，或学校自己的叫法。"),
                                        QStringLiteral("例如：高等代数 / 口语课 / 心理健康")};
    CustomNamePrompt::addSubject(
        this,
        [this](const Subject& added) {
            reloadOptions();
            subjectField_->applySelection(SubjectCatalog::title(added.code()));
            // Set directly, so the new subject is the one reported even if the shown stage does
            // not list it.
            selectedSubject_ = added;
            if (onChanged) {
                onChanged();
            }
        },
        texts);
}
