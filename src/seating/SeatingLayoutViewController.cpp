/*
 * Offers two ways to set the classroom grid, preset cards and a custom form, which meet in
 * apply(). That method hands rows, columns, aisles and a title to SeatingStore, then closes the
 * screen, or shows an alert and stays open if the store refuses. The constructor creates and fills
 * the form fields before it builds the cards, since makeCustomCard() only places fields that
 * exist. Checking the size is left to the store.
 */
#include "seating/SeatingLayoutViewController.h"

#include "platform/KivoraError.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingPresetCard.h"
#include "seating/SeatingStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SoftCardView.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A field left empty, holding a unit or anything but a whole number reads as
// 0, which the store refuses with its own message.
qint64 typedCount(const LabeledField* field)
{
    return TextCleanup::typedInteger(field->textField()->text()).value_or(0);
}

// Takes over a filled layout: setLayout() makes the card its owner and reparents the widgets in
// it. The card itself starts without a parent and gets one when the constructor adds it to the
// page's stack.
SoftCardView* cardAround(QLayout* content)
{
    auto* card = new SoftCardView;
    content->setContentsMargins(16, 16, 16, 16);
    card->setLayout(content);
    return card;
}

} // namespace

SeatingLayoutViewController::SeatingLayoutViewController(qint64 rows, qint64 cols, const QList<qint64>& aisles,
                                                         QWidget* parent)
    : ViewController(QStringLiteral("seatingLayout"), QStringLiteral("布局设置"), parent)
{
    // The fields and the button are made without a parent; they are owned once cardAround()
    // installs the layout that holds them.
    rowsField_ = new LabeledField(QStringLiteral("排数（讲台到后排）"), QStringLiteral("8"), false, Qt::ImhDigitsOnly);
    rowsField_->setObjectName(QStringLiteral("layoutRowsField"));
    colsField_ = new LabeledField(QStringLiteral("列数（从左到右）"), QStringLiteral("8"), false, Qt::ImhDigitsOnly);
    colsField_->setObjectName(QStringLiteral("layoutColsField"));
    aisleField_ = new LabeledOptionField(QStringLiteral("过道"), SeatingPreset::aisleOptionTitles(),
                                         QStringLiteral("无过道"));
    aisleField_->setObjectName(QStringLiteral("layoutAisleField"));
    saveButton_ = new GradientButton(QStringLiteral("应用自定义布局"));
    saveButton_->setObjectName(QStringLiteral("layoutApplyButton"));
    saveButton_->setFixedHeight(50);
    connect(saveButton_, &QPushButton::clicked, this, &SeatingLayoutViewController::customTap);
    setMainAction(saveButton_);

    rowsField_->textField()->setText(QString::number(rows));
    colsField_->textField()->setText(QString::number(cols));
    // The chart stores aisle positions but the form offers modes, so the mode is worked out
    // backwards. With 6 columns and an aisle at 2, mode 1 gives 6 / 2 - 1 = 2, and the second
    // title is selected.
    aisleField_->applySelection(SeatingPreset::aisleOptionTitles().value(SeatingPreset::aisleMode(aisles, cols)));

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setSpacing(16);
    stack->addWidget(makePresetCard());
    stack->addWidget(makeCustomCard());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("layoutScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    AppLayout::pinDesktopReadableWidth(scroll, content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QWidget* SeatingLayoutViewController::makePresetCard()
{
    auto* content = new QVBoxLayout;
    content->setSpacing(12);
    content->addWidget(new FormSectionHeader(
        QStringLiteral("点击布局快速设置"),
        QStringLiteral("第一次请先选教室有几排几列。默认 8×8，最多 20×20。过道两侧的座位不算相邻")));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The list is static, so the reference and the indexes captured by the cards stay valid for as
    // long as the screen lives.
    const QList<SeatingPreset>& presets = SeatingPreset::all();
    for (int i = 0; i < presets.size(); ++i) {
        auto* card = new SeatingPresetCard(presets.at(i), i);
        connect(card, &QPushButton::clicked, this, [this, i] { presetTap(i); });
        grid->addWidget(card, i / 3, i % 3);
    }
    // Equal stretch shares the spare width evenly, whatever the length of the titles.
    for (int col = 0; col < 3; ++col) {
        grid->setColumnStretch(col, 1);
    }
    content->addLayout(grid);
    return cardAround(content);
}

QWidget* SeatingLayoutViewController::makeCustomCard()
{
    auto* content = new QVBoxLayout;
    content->setSpacing(12);
    content->addWidget(new FormSectionHeader(
        QStringLiteral("自定义"), QStringLiteral("排数、列数均可 2–20。超出新布局范围的学生会暂时离座，可再随机排入")));
    content->addWidget(rowsField_);
    content->addWidget(colsField_);
    content->addWidget(aisleField_);
    content->addWidget(saveButton_);
    return cardAround(content);
}

void SeatingLayoutViewController::presetTap(int index)
{
    const QList<SeatingPreset>& presets = SeatingPreset::all();
    if (index < 0 || index >= presets.size()) {
        return;
    }
    const SeatingPreset& preset = presets.at(index);
    // A preset ignores what is typed in the custom form and keeps its own title.
    apply(preset.rows, preset.cols, preset.aisles, preset.title);
}

void SeatingLayoutViewController::customTap()
{
    // A count that reads as 0 is not stopped here. customAisles() returns no aisles for so few
    // columns, and the call goes on to the store for its verdict.
    const qint64 rows = typedCount(rowsField_);
    const qint64 cols = typedCount(colsField_);
    // indexOf() gives -1 for a value that is not among the titles; max() turns that into mode 0,
    // no aisle.
    const int mode = std::max(0, int(SeatingPreset::aisleOptionTitles().indexOf(aisleField_->selectedValue())));
    // For 8 rows, 9 columns and mode 1 this applies an aisle at 9 / 2 - 1 = 3, behind the fourth
    // column, under a title ending in 8×9.
    apply(rows, cols, SeatingPreset::customAisles(cols, mode), QStringLiteral("自定义 %1×%2").arg(rows).arg(cols));
}

void SeatingLayoutViewController::apply(qint64 rows, qint64 cols, const QList<qint64>& aisles, const QString& title)
{
    try {
        SeatingStore::shared().applyLayout(rows, cols, aisles, title);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法应用布局"), error.userMessage());
        // Staying on the screen keeps the typed values, so they can be corrected and applied
        // again.
        return;
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}
