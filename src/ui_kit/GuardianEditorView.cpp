/*
 * Shows one guardian record in editable fields and builds a new record from them on demand, so the
 * record passed in is never changed. The id is carried from constructor to makeRecord() untouched,
 * while the position can be renumbered through setIndex(). Relations travel as titles: the catalog
 * turns a stored relation into a title for the field and the title back into a relation. Cards
 * keep their relation lists in step through guardianRelationDidChange, which addRelationTap()
 * posts and each living card observes. Deletion is only reported through onDelete.
 */
#include "ui_kit/GuardianEditorView.h"

#include "platform/NotificationCenter.h"
#include "storage/GuardianRecord.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/CustomNamePrompt.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/SimpleAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList relationTitles()
{
    QStringList titles;
    for (const GuardianRelation& relation : GuardianRelationCatalog::pickerRelations()) {
        titles.append(GuardianRelationCatalog::title(relation.rawValue()));
    }
    return titles;
}

} // namespace

GuardianEditorView::GuardianEditorView(const GuardianRecord& record, bool canDelete, QWidget* parent)
    : QWidget(parent)
    , localId_(record.localId)
{
    setObjectName(QStringLiteral("guardianEditor"));
    nameField_ = new LabeledField(QStringLiteral("家长姓名"), QStringLiteral("请输入家长姓名"), false,
                                  Qt::ImhNone, this);
    nameField_->setObjectName(QStringLiteral("guardianNameField"));
    phoneField_ = new LabeledField(QStringLiteral("联系电话"), QStringLiteral("请输入家长手机号"), false,
                                   Qt::ImhDialableCharactersOnly, this);
    phoneField_->setObjectName(QStringLiteral("guardianPhoneField"));
    // "父亲" is only a starting choice; the constructor replaces it with the record's own relation
    // further down.
    relationField_ =
        new LabeledOptionField(QStringLiteral("监护人类型"), relationTitles(), QStringLiteral("父亲"), this);
    relationField_->setObjectName(QStringLiteral("guardianRelationField"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 14);
    layout->setSpacing(12);
    layout->addWidget(makeHeaderRow());
    layout->addWidget(nameField_);
    layout->addWidget(phoneField_);
    layout->addWidget(relationField_);
    layout->addWidget(makeAddRow());

    // A custom relation stored with this guardian is offered by every card from now on.
    GuardianRelationCatalog::remember(record.relation.rawValue());
    nameField_->textField()->setText(record.name);
    phoneField_->textField()->setText(record.phone);
    // The title is passed explicitly, since without one the field would keep the "父亲" it was built
    // with. It follows remember(), so that a custom relation is known to the catalog when the list
    // is read.
    reloadRelationOptions(GuardianRelationCatalog::title(record.relation.rawValue()));
    sortOrder_ = record.sortOrder;
    // Needs the badge and the delete button, which makeHeaderRow() creates, so the rows must be
    // built before this call.
    showIndex(record.sortOrder, canDelete);

    // No title is passed, so a relation added on another card lengthens this card's list without
    // changing its choice.
    NotificationCenter::shared().addObserver(
        StoreNotifications::guardianRelationDidChange, this,
        [this](const QVariantMap&) { reloadRelationOptions(std::nullopt); });
    // Nothing to do in the callback, as paintEvent() reads the card colour on each paint.
    AppTheme::follow(this, [] {});
}

GuardianEditorView::~GuardianEditorView()
{
    NotificationCenter::shared().removeObserver(this);
}

// Builds the top row and also fills badgeLabel_ and deleteButton_, which showIndex() uses without
// a null check.
QWidget* GuardianEditorView::makeHeaderRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    badgeLabel_ = new QLabel(row);
    badgeLabel_->setObjectName(QStringLiteral("guardianBadge"));
    // A 24-px square with the 12-px corner radius set below gives a round badge.
    badgeLabel_->setFixedSize(24, 24);
    badgeLabel_->setAlignment(Qt::AlignCenter);
    badgeLabel_->setFont(FormStyle::font(14, QFont::DemiBold));
    AppTheme::follow(badgeLabel_, [this] {
        // A style sheet holds a fixed colour text, so it has to be written again whenever the
        // theme changes; hence the work sits in the follow callback.
        badgeLabel_->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; border-radius: 12px; }")
                .arg(AppTheme::Colors::primary().color().name()));
    });
    deleteButton_ = FormStyle::textButton(QStringLiteral("删除该监护人"), 14, AppTheme::Colors::danger(),
                                          Qt::AlignRight, QStringLiteral("guardianDeleteButton"), row);
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (onDelete) {
            onDelete();
        }
    });
    layout->addWidget(badgeLabel_);
    layout->addStretch(1);
    layout->addWidget(deleteButton_);
    return row;
}

QWidget* GuardianEditorView::makeAddRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addRelationButton_ =
        FormStyle::textButton(QStringLiteral("+ 添加自定义类型"), 15, AppTheme::Colors::primary(),
                              Qt::AlignLeft, QStringLiteral("guardianAddRelationButton"), row);
    connect(addRelationButton_, &QPushButton::clicked, this, [this] { addRelationTap(); });
    layout->addWidget(addRelationButton_);
    layout->addStretch(1);
    return row;
}

void GuardianEditorView::showIndex(int sortOrder, bool canDelete)
{
    // People count from 1 and positions from 0: position 0 shows "1", position 2 shows "3", and a
    // negative one also shows "1".
    badgeLabel_->setText(QString::number(qMax(0, sortOrder) + 1));
    deleteButton_->setVisible(canDelete);
    deleteButton_->setEnabled(canDelete);
}

void GuardianEditorView::setIndex(int index, bool canDelete)
{
    // Clamped before it is stored, so a record made after this call never carries a negative
    // position.
    sortOrder_ = qMax(0, index);
    showIndex(sortOrder_, canDelete);
}

QList<QWidget*> GuardianEditorView::tabOrder() const
{
    return {nameField_->textField(), phoneField_->textField(), relationField_->desktopBox(), addRelationButton_,
            deleteButton_};
}

GuardianRecord GuardianEditorView::makeRecord(const QString& studentLocalId) const
{
    // blank() supplies the fields this card does not edit. The id is then overwritten with the one
    // the card was opened with, so that the result still stands for the same guardian rather than
    // a new one.
    GuardianRecord record = GuardianRecord::blank(studentLocalId, sortOrder_);
    record.localId = localId_;
    record.name = nameField_->text();
    record.phone = phoneField_->text();
    // The field knows only the title, so the catalog has to find the relation for it.
    record.relation = GuardianRelationCatalog::match(relationField_->selectedValue());
    return record;
}

void GuardianEditorView::reloadRelationOptions(const std::optional<QString>& selected)
{
    const QString title = selected.value_or(relationField_->selectedValue());
    QStringList options = relationTitles();
    // A title missing from the catalog's list is appended rather than dropped: with "叔叔" shown but
    // not listed, it becomes the last option and stays chosen. An empty title is not added as an
    // option.
    if (!title.isEmpty() && !options.contains(title)) {
        options.append(title);
    }
    relationField_->setOptions(options, title);
}

void GuardianEditorView::addRelationTap()
{
    CustomNamePrompt::present(
        this,
        {QStringLiteral("添加自定义类型"), QStringLiteral("适合叔叔、姑姑、继父等家里自己的叫法。"),
         QStringLiteral("例如：叔叔 / 姑姑 / 继父")},
        [this](QWidget* prompt, const QString& text) {
            const GuardianRelation relation = GuardianRelationCatalog::addCustom(text);
            // Posted after addCustom(), because the observers read the catalog again. This card's
            // own observer keeps the old choice; the callback below then selects the new relation.
            NotificationCenter::shared().post(StoreNotifications::guardianRelationDidChange);
            SimpleAlert::afterSaved(prompt,
                                    [this, title = GuardianRelationCatalog::title(relation.rawValue())] {
                                        reloadRelationOptions(title);
                                    });
        });
}

void GuardianEditorView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Only the rounded shape is filled, so the corners show whatever lies behind the card.
    path.addRoundedRect(rect(), 14, 14);
    painter.fillPath(path, AppTheme::Colors::grouped().color());
}
