/*
 * Offers exam kinds as a list of titles and turns the shown title back into a kind on request, so
 * the option field holds the choice and no kind is stored beside it. The constructor, the
 * student-data notification, prepare() and pick() go through reloadOptions(), and the last two
 * then select their title in the fresh list. The owner hears through onChanged, called from the
 * field's change handler and at the end of pick().
 */
#include "ui_kit/GradeExamKindPicker.h"

#include "platform/NotificationCenter.h"
#include "storage/ExamKindCatalog.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/CustomNamePrompt.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/SimpleAlert.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList titlesOf(const QList<ExamKind>& kinds)
{
    QStringList titles;
    for (const ExamKind& kind : kinds) {
        titles.append(ExamKindCatalog::title(kind.rawValue()));
    }
    return titles;
}

} // namespace

GradeExamKindPicker::GradeExamKindPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("examKindPicker"));
    // Only the built-in kinds are listed at first; the reload at the end of the constructor brings
    // in the custom ones.
    kindField_ = new LabeledOptionField(QStringLiteral("类型"), titlesOf(ExamKind::builtins()),
                                        QStringLiteral("单元测验"), this);
    kindField_->setObjectName(QStringLiteral("examKindField"));
    addButton_ = FormStyle::textButton(QStringLiteral("+ 添加自定义类型"), 15, AppTheme::Colors::primary(),
                                       Qt::AlignLeft, QStringLiteral("examKindAddButton"), this);
    addButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(kindField_);
    layout->addWidget(addButton_);

    kindField_->onChange = [this] {
        if (onChanged) {
            onChanged();
        }
    };
    connect(addButton_, &QPushButton::clicked, this, [this] { addTap(); });
    // The callback captures `this`, so the destructor must remove the observer under the same
    // pointer.
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reloadOptions(); });
    reloadOptions();
}

GradeExamKindPicker::~GradeExamKindPicker()
{
    NotificationCenter::shared().removeObserver(this);
}

void GradeExamKindPicker::prepare(const ExamKind& selected)
{
    // Reloading comes first so that a custom kind added since the last reload is in the list when
    // its title is selected.
    reloadOptions();
    kindField_->applySelection(ExamKindCatalog::title(selected.rawValue()));
}

ExamKind GradeExamKindPicker::selectedKind() const
{
    return ExamKindCatalog::match(kindField_->selectedValue());
}

void GradeExamKindPicker::reloadOptions()
{
    // Kinds added elsewhere in the class show up here too.
    ExamKindCatalog::refreshCustomCache();
    const QStringList titles = titlesOf(ExamKind::builtins() + ExamKindCatalog::customKinds());
    const QString shown = kindField_->selectedValue();
    // A shown title that is still listed stays chosen. If "周练" was shown and is no longer among
    // the titles, the choice moves to the first one; first() needs a non-empty list.
    kindField_->setOptions(titles, titles.contains(shown) ? shown : titles.first());
}

void GradeExamKindPicker::addTap()
{
    CustomNamePrompt::present(this,
                              {QStringLiteral("添加自定义类型"),
                               QStringLiteral("适合周练、摸底、竞赛等学校自己的叫法。"),
                               QStringLiteral("例如：周练 / 摸底考 / 竞赛")},
                              [this](QWidget* prompt, const QString& text) {
                                  const ExamKind added = StudentStore::shared().addCustomExamKind(text);
                                  // The kind is captured by value, because the local is gone if
                                  // the callback runs after this handler returns.
                                  SimpleAlert::afterSaved(prompt, [this, added] { pick(added); });
                              });
}

void GradeExamKindPicker::pick(const ExamKind& added)
{
    reloadOptions();
    kindField_->applySelection(ExamKindCatalog::title(added.rawValue()));
    // Reported here so that the owner hears of an added kind just as it does of one picked from
    // the list.
    if (onChanged) {
        onChanged();
    }
}
