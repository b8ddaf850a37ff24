/*
 * Shows the species as cards grouped under category headers and places them by hand inside a
 * scroll area. The constructor creates the headers and cards once, and relayout later walks the
 * same categories and species with one running index, so both loops must keep the same order.
 * Resizing and showing the sheet repeat the layout. A click goes through pick, which updates the
 * marks, reports the choice and then closes the sheet.
 */
#include "points/PointPetPickerViewController.h"

#include "points/PointPetChoiceCard.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kSideInset = 16;
constexpr int kTopInset = 4;
constexpr int kBottomInset = 16;
constexpr int kSpacing = 10;
// The label gets 26 of these 30, and kTopInset adds another 4 before the first card.
constexpr int kHeaderHeight = 30;

} // namespace

PointPetPickerViewController::PointPetPickerViewController(const PointPetSpecies& selected,
                                                                         const QString& hint, bool showsReset,
                                                                         QWidget* parent)
    : ViewController(QStringLiteral("pointPetSpeciesPicker"), QStringLiteral("选择宠物"), parent)
    , selected_(selected)
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("pointPetPickerCancel"),
                                                   [this] { DesktopSheetPresenter::dismissSheet(this); })});
    if (showsReset) {
        setRightBarButtonItems(
            {BarButtonItem::withText(QStringLiteral("用默认"), QStringLiteral("pointPetPickerReset"), [this] {
                 // Tested at click time, so the owner can assign the callback after construction;
                 // if it is empty, the button just closes the sheet.
                 if (onResetToDefault) {
                     onResetToDefault();
                 }
                 DesktopSheetPresenter::dismissSheet(this);
             })});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (!hint.isEmpty()) {
        auto* hintLabel = FormStyle::label(hint, 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                           QStringLiteral("pointPetPickerHint"), this);
        hintLabel->setWordWrap(true);
        hintLabel->setContentsMargins(16, 10, 16, 0);
        layout->addWidget(hintLabel);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pointPetPickerCards"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(scroll_);
    AppTheme::followBackground(content_, AppTheme::Colors::background());
    // The scroll area is not told to resize its widget, so content_ has the size that relayout
    // gives it.
    scroll_->setWidget(content_);
    layout->addWidget(scroll_, 1);

    for (const PointPetCategory& category : PointPetCategory::allCases()) {
        auto* header = FormStyle::label(category.title(), 16, QFont::DemiBold, AppTheme::Colors::title(),
                                        QStringLiteral("pointPetSectionHeader"), content_);
        headers_.append(header);
        for (const PointPetSpecies& species : PointPetSpecies::all(category)) {
            auto* card = new PointPetChoiceCard(content_);
            card->bind(species, species == selected_);
            // The species is captured by value because the loop's reference is gone by the time of
            // the click.
            connect(card, &QAbstractButton::clicked, this, [this, species] { pick(species); });
            cards_.append(card);
        }
    }
    relayout();
}

QSizeF PointPetPickerViewController::cardSize(qreal collectionWidth)
{
    // At width 400 this is (400 - 32 - 20) / 3 = 116, and the height is 83.52. At width 280 the
    // result would be 76, so the minimum of 80 applies.
    const qreal width = std::max(std::floor((collectionWidth - 2 * kSideInset - 2 * kSpacing) / 3), 80.0);
    return {width, 0.72 * width};
}

void PointPetPickerViewController::pick(const PointPetSpecies& species)
{
    // The marks are updated before onPick runs, so a callback that reads selected() sees the new
    // choice.
    selected_ = species;
    for (PointPetChoiceCard* card : cards_) {
        card->bind(card->species(), card->species() == species);
    }
    if (onPick) {
        onPick(species);
    }
    DesktopSheetPresenter::dismissSheet(this);
}

void PointPetPickerViewController::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    relayout();
}

void PointPetPickerViewController::showEvent(QShowEvent* event)
{
    ViewController::showEvent(event);
    relayout();
}

void PointPetPickerViewController::relayout()
{
    const int width = scroll_->viewport()->width();
    const QSizeF card = cardSize(width);
    const int cardWidth = qRound(card.width());
    const int cardHeight = qRound(card.height());
    // One extra gap is added because n cards have n - 1 gaps: at width 400, 378 / 126 = 3. With
    // 80-wide cards at width 280 it is 258 / 90 = 2. The minimum of 1 keeps the divisions by
    // perRow below valid on a very narrow viewport.
    const int perRow = std::max(1, (width - 2 * kSideInset + kSpacing) / (cardWidth + kSpacing));
    int y = 0;
    int index = 0;
    for (qsizetype section = 0; section < headers_.size(); ++section) {
        headers_.at(section)->setGeometry(kSideInset, y, std::max(width - 2 * kSideInset, 0), kHeaderHeight - 4);
        y += kHeaderHeight + kTopInset;
        const int count = int(PointPetSpecies::all(PointPetCategory::allCases().at(section)).size());
        // item restarts in each section to give row and column, while index runs on through
        // cards_.
        for (int item = 0; item < count; ++item, ++index) {
            const int column = item % perRow;
            const int row = item / perRow;
            cards_.at(index)->setGeometry(kSideInset + column * (cardWidth + kSpacing),
                                          y + row * (cardHeight + kSpacing), cardWidth, cardHeight);
        }
        // Rounds up so a partly filled row counts: 14 cards at 3 a row give 16 / 3 = 5 rows.
        const int rows = (count + perRow - 1) / perRow;
        y += rows * cardHeight + (rows - 1) * kSpacing + kBottomInset;
    }
    content_->setFixedSize(std::max(width, 1), y);
}
