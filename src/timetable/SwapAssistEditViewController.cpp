/*
 * Shows the form for a new or stored lesson swap, with a preview of the parent notice. The
 * constructor loads the timetable snapshot once, builds the fields, fills them from item_ and
 * derives the period options; change callbacks later rerun what depends on them. draft() is where
 * the fields become a SwapChange, and the preview, the copy button and saving all go through it.
 * The period fields hold titles only, so fromChoices_ and toChoices_ must match the options on
 * show for a title to lead back to its id.
 */
#include "timetable/SwapAssistEditViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/CaseTitles.h"
#include "storage/SubjectCatalog.h"
#include "timetable/CurrentTimetable.h"
#include "timetable/SwapAssist.h"
#include "timetable/SwapStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shown only while the choice lists are empty, so periodId() gives an empty id for it and never
// mistakes it for a period.
const QString noPeriodsOption = QStringLiteral("请先在课程表里设置节次");

QString kindHint(SwapKind kind)
{
    switch (kind) {
    case SwapKind::Swap:
        return QStringLiteral("两节课互换，适合老师对调或科目对调");
    case SwapKind::Cover:
        return QStringLiteral("这节课改由其他老师或科目顶上");
    case SwapKind::Move:
        return QStringLiteral("挪到另一个空档，原来的位置变空堂");
    case SwapKind::Cancel:
        // Leaves the switch for the text below, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("这节课停一次，可写自习或通知家长");
}

// Turns an option's title back into its period id. The list must be the one the title was taken
// from, since a title contains the day's subject. Of equal titles the first wins, an unknown title
// gives the first period, and an empty list gives an empty id.
QString periodId(const QList<SwapAssistEditViewController::Choice>& choices, const QString& selected)
{
    for (const auto& choice : choices) {
        if (choice.title == selected) {
            return choice.id;
        }
    }
    return choices.isEmpty() ? QString() : choices.first().id;
}

// The way back from periodId(): finds the title to preselect for an id. An absent or unknown id
// selects the first period, and an empty list selects nothing.
std::optional<QString> titleFor(const std::optional<QString>& id,
                                const QList<SwapAssistEditViewController::Choice>& choices)
{
    for (const auto& choice : choices) {
        if (id && choice.id == *id) {
            return choice.title;
        }
    }
    return choices.isEmpty() ? std::nullopt : std::optional(choices.first().title);
}

QStringList titlesOf(const QList<SwapAssistEditViewController::Choice>& choices)
{
    QStringList titles;
    for (const auto& choice : choices) {
        titles.append(choice.title);
    }
    return titles;
}

QPushButton* plainButton(const QString& title, const QString& objectName, int pixelSize,
                         const AdaptiveColor& color)
{
    QPushButton* button = FormStyle::textButton(title, pixelSize, color, Qt::AlignCenter, objectName);
    button->setFont(FormStyle::font(pixelSize, QFont::Medium));
    return button;
}

} // namespace

// Whether the record is new depends on the store having it under its id, not on the contents of
// item. The steps in the body are ordered: the period options need the dates set by fill(), and
// the preview needs the options. keepAsSaved() comes last so that it sees the form with its
// prefilled values in place.
SwapAssistEditViewController::SwapAssistEditViewController(const SwapChange& item, QWidget* parent)
    : RecordEditViewController(item, !isStored([&] { return SwapStore::shared().load(item.localId); }),
                               {QStringLiteral("swapAssistEdit"), QStringLiteral("新建调课"),
                                QStringLiteral("编辑调课"), QStringLiteral("swapSaveBarButton")},
                               parent)
{
    snapshot_ = CurrentTimetable::load();
    buildUI();
    fill();
    refreshPeriodOptions();
    refreshKindUI();
    previewChanged();
    inputs_.keepAsSaved();
}

void SwapAssistEditViewController::buildUI()
{
    // The segments follow the order of SwapKinds::all, which selectedKind() relies on to turn an
    // index back into a kind.
    kindField_ =
        new LabeledSegmentField(QStringLiteral("类型"), titlesOf(SwapKinds::all, SwapKinds::title), 0);
    kindField_->setObjectName(QStringLiteral("swapKindField"));
    kindHint_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                 QStringLiteral("swapKindHint"));
    kindHint_->setWordWrap(true);
    fromDateField_ = new LabeledDateField(QStringLiteral("原课日期"), QStringLiteral("请选择日期"), true);
    fromDateField_->setObjectName(QStringLiteral("swapFromDateField"));
    // The option given here only holds the place until the constructor calls
    // refreshPeriodOptions(); the target field below works the same way.
    fromPeriodField_ = new LabeledOptionField(QStringLiteral("原课节次"), {QStringLiteral("请先排课程表")});
    fromPeriodField_->setObjectName(QStringLiteral("swapFromPeriodField"));
    toDateField_ =
        new LabeledDateField(QStringLiteral("对调 / 挪到的日期"), QStringLiteral("请选择日期"), true);
    toDateField_->setObjectName(QStringLiteral("swapToDateField"));
    toPeriodField_ = new LabeledOptionField(QStringLiteral("目标节次"), {QStringLiteral("请先排课程表")});
    toPeriodField_->setObjectName(QStringLiteral("swapToPeriodField"));
    coverSubjectPicker_ = new GradeSubjectPicker;
    coverSubjectPicker_->setObjectName(QStringLiteral("swapCoverSubjectPicker"));
    coverTeacherField_ = new LabeledField(QStringLiteral("代课教师（选填）"), QStringLiteral("例如：李老师"));
    coverTeacherField_->setObjectName(QStringLiteral("swapCoverTeacherField"));
    reasonArea_ = new LabeledTextArea(QStringLiteral("原因（选填）"), 72, false);
    reasonArea_->setObjectName(QStringLiteral("swapReasonArea"));
    weeklyRow_ = new LabeledSwitchRow(QStringLiteral("同时改周课表"),
                                      QStringLiteral("打开后会改本班固定课表；只发通知请关掉"));
    weeklyRow_->setObjectName(QStringLiteral("swapWeeklyRow"));
    // Off by default, so the fixed weekly timetable changes only on an explicit choice.
    weeklyRow_->setOn(false);
    previewLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(),
                                     QStringLiteral("swapPreviewLabel"));
    previewLabel_->setWordWrap(true);
    previewLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* saveButton = new GradientButton(QStringLiteral("保存并生成通知"));
    saveButton->setObjectName(QStringLiteral("swapSaveButton"));
    saveButton->setFixedHeight(50);
    connect(saveButton, &QPushButton::clicked, this, [this] { saveTap(); });
    QPushButton* copyButton = plainButton(QStringLiteral("复制通知"), QStringLiteral("swapCopyButton"), 17,
                                          AppTheme::Colors::primary());
    connect(copyButton, &QPushButton::clicked, this, [this] { copyTap(); });
    deleteButton_ = plainButton(QStringLiteral("删除这条调课"), QStringLiteral("swapDeleteButton"), 16,
                                AppTheme::Colors::danger());
    // A new record has nothing in the store to delete.
    deleteButton_->setVisible(!isNew_);
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTap(); });

    QVBoxLayout* column = FormColumn::fill(this, QStringLiteral("formScroll")).rows;
    column->addWidget(
        new FormSectionHeader(QStringLiteral("怎么调"), QStringLiteral("先选类型，再对照课程表点节次。")));
    column->addWidget(
        FormCard::make(QString(), QString(),
                       {kindField_, kindHint_, fromDateField_, fromPeriodField_, toDateField_, toPeriodField_,
                        coverSubjectPicker_, coverTeacherField_, reasonArea_, weeklyRow_},
                       14, QMargins(16, 14, 16, 14)));
    column->addWidget(new FormSectionHeader(QStringLiteral("通知预览")));
    column->addWidget(FormCard::make(QString(), QString(), {previewLabel_}, 14, QMargins(16, 14, 16, 14)));
    column->addWidget(saveButton);
    column->addWidget(copyButton);
    column->addWidget(deleteButton_);

    connect(kindField_->segmented(), &SegmentedControl::valueChanged, this, [this] {
        refreshKindUI();
        previewChanged();
    });
    // Shared by both date fields. A date decides which subjects the period titles carry, so the
    // options are listed again first, and the preview then reads the fresh choices through
    // draft().
    const auto dateChanged = [this](const QDate&) {
        refreshPeriodOptions();
        previewChanged();
    };
    fromDateField_->onChange = dateChanged;
    toDateField_->onChange = dateChanged;
    fromPeriodField_->onChange = [this] { previewChanged(); };
    toPeriodField_->onChange = [this] { previewChanged(); };
    coverSubjectPicker_->onChanged = [this] { previewChanged(); };
    // textEdited fires for typing but not for setText(), so fill() does not set off a preview
    // before the period options exist.
    connect(coverTeacherField_->textField(), &QLineEdit::textEdited, this, [this] { previewChanged(); });
}

void SwapAssistEditViewController::fill()
{
    // indexOf() gives -1 for a kind that is not in the list, which is raised to 0 to select the
    // first segment.
    kindField_->segmented()->setSelectedIndex(
        int(std::max<qsizetype>(SwapKinds::all.indexOf(item_.kind), 0)));
    fromDateField_->setDateString(item_.fromDate);
    // Without a target day the field starts on the original day, so a move within the day needs
    // only a period.
    toDateField_->setDateString(item_.toDate.value_or(item_.fromDate));
    // The picker needs some subject to start from, so a record without one begins with Chinese.
    coverSubjectPicker_->prepare(item_.coverSubject.value_or(Subject::chinese()));
    coverTeacherField_->textField()->setText(item_.coverTeacher.value_or(QString()));
    reasonArea_->textView()->setPlainText(item_.reason.value_or(QString()));
    // Also off for a stored record: opening and saving it again does not ask for another change to
    // the weekly timetable.
    weeklyRow_->setOn(false);
}

// Lists a day's periods as options, such as \"第2节 08:50–09:30 · 数学\", each paired with its period
// id. Without a snapshot the list is empty; with a date that cannot be read, each period still
// appears, marked 空堂.
QList<SwapAssistEditViewController::Choice>
SwapAssistEditViewController::choices(const QString& date, const std::optional<TimetableSnapshot>& snapshot)
{
    QList<Choice> result;
    if (!snapshot) {
        return result;
    }
    const std::optional<TimetableWeekday> weekday = TimetableWeekday::from(date);
    for (const TimetablePeriod& period : snapshot->periods) {
        QString subject = QStringLiteral("空堂");
        // This week's lesson of that weekday, whatever week the day lies in.
        if (weekday) {
            if (const auto lesson = snapshot->activeLesson(*weekday, period.localId, Clock::today())) {
                subject = SubjectCatalog::title(lesson->subject.code());
            }
        }
        result.append({period.localId, period.title + QStringLiteral(" ") + period.startTime +
                                           QStringLiteral("–") + period.endTime + QStringLiteral(" · ") +
                                           subject});
    }
    return result;
}

// Lists the periods again for the chosen dates while keeping the selected ones. The constructor
// calls it for the first listing, and the date fields call it on each change.
void SwapAssistEditViewController::refreshPeriodOptions()
{
    // The choices are cleared along with the options, so that draft() gives empty period ids
    // instead of ids from a list no longer shown.
    if (!snapshot_ || snapshot_->periods.isEmpty()) {
        fromChoices_.clear();
        toChoices_.clear();
        fromPeriodField_->setOptions({noPeriodsOption}, noPeriodsOption);
        toPeriodField_->setOptions({noPeriodsOption}, noPeriodsOption);
        return;
    }
    // Must be read before fromChoices_ is replaced, because the title changes with the day: \"第2节
    // 08:50–09:30 · 数学\" on Wednesday is found in the old list, and its id then selects \"第2节
    // 08:50–09:30 · 语文\" on Thursday.
    QString fromId = periodId(fromChoices_, fromPeriodField_->selectedValue());
    // On the first run there are no old choices, so the record's own period is selected.
    if (fromChoices_.isEmpty() || fromId.isEmpty()) {
        fromId = item_.fromPeriodId;
    }
    fromChoices_ = choices(fromDateField_->dateString().value_or(item_.fromDate), snapshot_);
    fromPeriodField_->setOptions(titlesOf(fromChoices_), titleFor(fromId, fromChoices_));

    QString toId = periodId(toChoices_, toPeriodField_->selectedValue());
    // Same first run for the target; a record without a target period leaves the id empty, and
    // titleFor() then selects the first period.
    if (toChoices_.isEmpty() || toId.isEmpty()) {
        toId = item_.toPeriodId.value_or(QString());
    }
    // A cleared target date falls back to the record's target day, and then to its original day.
    toChoices_ =
        choices(toDateField_->dateString().value_or(item_.toDate.value_or(item_.fromDate)), snapshot_);
    toPeriodField_->setOptions(titlesOf(toChoices_), titleFor(toId, toChoices_));
}

SwapKind SwapAssistEditViewController::selectedKind() const
{
    const int index = kindField_->segmented()->selectedIndex();
    // Both bounds are tested because a control without a selection may report a negative index;
    // Swap stands in then.
    return index >= 0 && index < SwapKinds::all.size() ? SwapKinds::all[index] : SwapKind::Swap;
}

// Shows the fields the kind uses. Hiding a field does not clear it, so switching from Cover to
// Move and back keeps the teacher already typed.
void SwapAssistEditViewController::refreshKindUI()
{
    const SwapKind kind = selectedKind();
    kindHint_->setText(kindHint(kind));
    toDateField_->setVisible(SwapKinds::needsTarget(kind));
    toPeriodField_->setVisible(SwapKinds::needsTarget(kind));
    coverSubjectPicker_->setVisible(kind == SwapKind::Cover);
    coverTeacherField_->setVisible(kind == SwapKind::Cover);
}

SwapChange SwapAssistEditViewController::draft() const
{
    // Starts from the record, so what the form does not edit, such as the local id, is carried
    // over. The slots have to be set before the labels are kept at the end, as that step depends
    // on whether they changed.
    SwapChange change = item_;
    change.kind = selectedKind();
    change.fromDate = fromDateField_->dateString().value_or(item_.fromDate);
    change.fromPeriodId = periodId(fromChoices_, fromPeriodField_->selectedValue());
    // Target and cover values are copied for every kind, even from hidden fields; the notice and
    // the summary use them only under the kinds they belong to.
    change.toDate = toDateField_->dateString();
    change.toPeriodId = periodId(toChoices_, toPeriodField_->selectedValue());
    change.coverSubject = coverSubjectPicker_->selectedSubject();
    change.coverTeacher = coverTeacherField_->text();
    change.reason = reasonArea_->textView()->toPlainText();
    // A stored record whose slots are unchanged names its lessons as saved,
    // even after its change went into the timetable.
    change.keepLabelsOf(item_);
    return change;
}

void SwapAssistEditViewController::previewChanged()
{
    // Built from the unsaved form on each call; without a snapshot there are no lessons to name,
    // so a hint takes its place.
    previewLabel_->setText(
        snapshot_ ? SwapAssist::notice(draft(), *snapshot_)
                  : QStringLiteral("还没有课程表。请先打开「课程表」设置节次并排课，再来调课。"));
}

// Stores the form and, on success, puts the notice on the clipboard. A false result means
// storeForm() did not succeed; the clipboard is then untouched and saveTap() stays on the form.
bool SwapAssistEditViewController::saveBeforeLeaving()
{
    // Taken once, so the stored record and the copied notice describe the same change.
    const SwapChange change = draft();
    if (!storeForm([&] { SwapStore::shared().save(change, weeklyRow_->isOn()); })) {
        return false;
    }
    // The notice names the lessons as they were before the change was written.
    if (snapshot_) {
        // snapshot_ still dates from the opening of the form and is not loaded again after the
        // save, which is what keeps the old lessons in the notice.
        QGuiApplication::clipboard()->setText(SwapAssist::notice(change, *snapshot_));
    }
    return true;
}

void SwapAssistEditViewController::saveTap()
{
    const bool applyWeekly = weeklyRow_->isOn();
    if (!saveBeforeLeaving()) {
        return;
    }
    // The alert's callback runs later, when the form may already be gone or have left its
    // navigation, so both are tested before popping.
    QPointer<SwapAssistEditViewController> self(this);
    presentSimpleAlert(QStringLiteral("已保存"),
                       applyWeekly ? QStringLiteral("调课已记下，并已按选择改了周课表。通知已复制。")
                                   : QStringLiteral("调课已记下，通知已复制，可发给家长或班群。"),
                       [self] {
                           if (self && self->navigationController()) {
                               self->navigationController()->pop(self);
                           }
                       });
}

void SwapAssistEditViewController::copyTap()
{
    if (!snapshot_) {
        presentSimpleAlert(QStringLiteral("请先排课"), QStringLiteral("调课通知要对照课程表。"));
        return;
    }
    // Copies what the form says now without storing anything; the alert repeats the text so the
    // user sees what was copied.
    const QString notice = SwapAssist::notice(draft(), *snapshot_);
    QGuiApplication::clipboard()->setText(notice);
    presentSimpleAlert(QStringLiteral("已复制"), notice);
}

void SwapAssistEditViewController::deleteTap()
{
    // The form is left from the callback handed to the confirmation, not right after this call,
    // since the question may still be open then.
    deleteAsking(this, item_.localId, [this] { popSelf(); });
}

// Works from the presenter and the id alone and touches no field of the form. The caller decides
// through the callback what follows a deletion; this form pops itself.
void SwapAssistEditViewController::deleteAsking(QWidget* presenter, const QString& localId,
                                                std::function<void()> deleted)
{
    // The id is captured by value because the reference may no longer be valid when the user
    // confirms.
    confirmAndDelete(presenter, QStringLiteral("删除这条调课？"), QStringLiteral("只删这条记录，不会自动改回周课表。"),
                     [localId] { SwapStore::shared().deleteChange(localId); }, std::move(deleted));
}
