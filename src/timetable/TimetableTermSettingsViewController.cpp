/*
 * Edits the term start date, the number of weeks and the hand-set week of the current timetable
 * board. The constructor builds the fields, fills them from TimetableStore and marks that state as
 * saved, which is what hasUnsavedChanges compares against. The save button and saveBeforeLeaving
 * both end in saveTerm, which lays the field values over a copy of settings_, stores them and
 * reads back what was kept. A KivoraError while loading falls back to start values in silence; one
 * while saving is shown to the user.
 */
#include "timetable/TimetableTermSettingsViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Stands in for the board's settings before the first load and after a failed one. weekdayCount
// keeps the type's default here, so it says nothing about the real board.
TimetableSettings startValues()
{
    TimetableSettings settings;
    settings.ownerUserId = ClassStore::shared().currentClassId();
    settings.updatedAt = Clock::nowMs();
    return settings;
}

} // namespace

TimetableTermSettingsViewController::TimetableTermSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("timetableTermSettings"), QStringLiteral("大小周设置"), parent)
    , settings_(startValues())
{
    // The order matters: reload writes into the fields buildUI creates, and keepAsSaved comes last
    // so that filling the form does not count as an edit.
    buildUI();
    reload();
    inputs_.keepAsSaved();
}

void TimetableTermSettingsViewController::buildUI()
{
    termStartField_ = new LabeledDateField(QStringLiteral("开学日（含该日的周为第1周）"),
                                           QStringLiteral("点选日期；可清除后按默认学期推算"), true);
    termStartField_->setObjectName(QStringLiteral("termStartField"));
    totalWeeksField_ = new LabeledField(QStringLiteral("学期总周数"), QStringLiteral("如：20"));
    totalWeeksField_->setObjectName(QStringLiteral("totalWeeksField"));
    currentWeekField_ =
        new LabeledField(QStringLiteral("当前是第几周（0=按开学日自动算）"), QStringLiteral("0"));
    currentWeekField_->setObjectName(QStringLiteral("currentWeekField"));
    saveTermButton_ = new GradientButton(QStringLiteral("保存大小周设置"));
    saveTermButton_->setObjectName(QStringLiteral("saveTermButton"));
    saveTermButton_->setFixedHeight(50);
    connect(saveTermButton_, &QPushButton::clicked, this, [this] { saveTermTap(); });
    setMainAction(saveTermButton_);
    QLabel* explanation = FormStyle::label(
        QStringLiteral(
            "大小周：格子里可排「单周 / 双周 / 自定义周次」。点选开学日后，「本周」视图会按第几周筛选。"
            "未选时按春 2/1、秋 9/1 推算。"),
        13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("termExplanation"));
    explanation->setWordWrap(true);
    QVBoxLayout* column = FormColumn::fill(this, QStringLiteral("formScroll")).rows;
    column->addWidget(
        FormCard::make(QString(), QString(),
                       {explanation, termStartField_, totalWeeksField_, currentWeekField_, saveTermButton_},
                       12, QMargins(14, 14, 14, 14)));
}

void TimetableTermSettingsViewController::reload()
{
    try {
        settings_ = TimetableStore::shared().currentBoard().settings();
    } catch (const KivoraError&) {
        // The early return leaves the fields as buildUI made them, without a suggested date.
        settings_ = startValues();
        return;
    }
    // A term without a stored start date shows the suggested one. saveTerm reads the field, so
    // saving then stores that date as an explicit one.
    termStartField_->setDateString(
        settings_.termStartDate.isEmpty()
            ? StudentDateFormat::day(TimetableSettings::suggestedTermStart(Clock::today()))
            : settings_.termStartDate);
    showWeeks(settings_);
}

void TimetableTermSettingsViewController::showWeeks(const TimetableSettings& settings)
{
    totalWeeksField_->textField()->setText(QString::number(settings.totalWeeks));
    currentWeekField_->textField()->setText(QString::number(settings.currentWeekOverride));
}

bool TimetableTermSettingsViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

bool TimetableTermSettingsViewController::saveBeforeLeaving()
{
    // has_value tells success from failure whatever the week number is. On false, saveTerm has
    // already shown the reason.
    return saveTerm().has_value();
}

void TimetableTermSettingsViewController::saveTermTap()
{
    if (const std::optional<int> week = saveTerm()) {
        presentSimpleAlert(QStringLiteral("已保存"), QStringLiteral("当前按第 %1 周计算。").arg(*week));
    }
}

std::optional<int> TimetableTermSettingsViewController::saveTerm()
{
    // Working on a copy keeps the values the form does not show, such as the owner, and leaves
    // settings_ untouched if the store throws.
    TimetableSettings settings = settings_;
    // A cleared date is stored as an empty string, which reload treats as not set.
    settings.termStartDate = termStartField_->dateString().value_or(QString());
    // Text that yields no number counts as 20 weeks here, and as 0 below, which the field's label
    // explains as automatic counting.
    settings.totalWeeks = int(TextCleanup::typedInteger(totalWeeksField_->text()).value_or(20));
    settings.currentWeekOverride = int(TextCleanup::typedInteger(currentWeekField_->text()).value_or(0));
    try {
        TimetableStore& store = TimetableStore::shared();
        // The day count is the board's own, never the start values of a
        // failed read: those would drop a 6- or 7-day board's weekend lessons.
        settings.weekdayCount = store.currentBoard().weekdayCount;
        store.saveSettings(settings);
        // The store keeps the weeks within their bounds (45 weeks are 40):
        // the fields show what it kept, as the week it gives is told.
        settings_ = store.currentBoard().settings();
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return std::nullopt;
    }
    // The fields must be rewritten before keepAsSaved: a typed 45 already reads 40 when the
    // baseline is taken, so the correction does not show up as an unsaved change.
    showWeeks(settings_);
    inputs_.keepAsSaved();
    return settings_.resolvedWeekNumber(Clock::today());
}
