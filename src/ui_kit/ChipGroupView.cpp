/*
 * Shows options as toggle buttons and keeps the chosen texts in a set, which is the single source
 * of truth. A click or setSelected() changes that set, and refresh() then derives each chip's
 * style sheet from it. The buttons hold no checked state of their own, so a new way to change the
 * selection must end in refresh().
 */
#include "ui_kit/ChipGroupView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChipGroupView::ChipGroupView(const QString& title, const QStringList& options, const QStringList& selected,
                             QWidget* parent)
    : QWidget(parent)
    , selected_(selected.begin(), selected.end())
    , options_(options)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Equal columns keep a lone last chip at half the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (int index = 0; index < options_.size(); ++index) {
        QPushButton* chip = makeChip(options_.at(index));
        buttons_.append(chip);
        // Fills row by row: index 3 lands in row 1, column 1.
        grid->addWidget(chip, index / 2, index % 2);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FormStyle::fieldTitle(title, this));
    layout->addLayout(grid);
    AppTheme::follow(this, [this] { refresh(); });
}

void ChipGroupView::setSelected(const QSet<QString>& selected)
{
    selected_ = selected;
    refresh();
}

QStringList ChipGroupView::selectedTexts() const
{
    // A QSet has no dependable order; sorting makes equal selections give equal lists.
    QStringList texts(selected_.cbegin(), selected_.cend());
    texts.sort();
    return texts;
}

QPushButton* ChipGroupView::makeChip(const QString& option)
{
    auto* chip = new QPushButton(option, this);
    chip->setObjectName(QStringLiteral("chipButton"));
    chip->setFont(FormStyle::font(15, QFont::Medium));
    chip->setFixedHeight(36);
    // Ignoring the title's width keeps a long option from widening its column, so the two columns
    // stay equal.
    chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    chip->setCursor(Qt::PointingHandCursor);
    connect(chip, &QPushButton::clicked, this, [this, chip] { chipTap(chip); });
    return chip;
}

void ChipGroupView::chipTap(QPushButton* chip)
{
    // The chip's text is the key into the set and has to stay identical to its option.
    const QString title = chip->text();
    if (selected_.contains(title)) {
        selected_.remove(title);
    } else {
        selected_.insert(title);
    }
    refresh();
}

void ChipGroupView::refresh()
{
    const QColor primary = AppTheme::Colors::primary().color();
    QColor chosenFill = primary;
    chosenFill.setAlphaF(0.12);
    // HexArgb is needed for the fill because the default name() drops the alpha, which would turn
    // the light tint into solid primary colour.
    const QString chosen = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2;"
                                          " border-radius: 16px; }")
                               .arg(chosenFill.name(QColor::HexArgb), primary.name());
    // The transparent border takes the same one pixel as the chosen chip's border, so toggling
    // does not shift the title.
    const QString plain =
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid transparent;"
                       " border-radius: 16px; }")
            .arg(AppTheme::Colors::inputFill().color().name(), AppTheme::Colors::title().color().name());
    // Selected texts that match no option are never looked up here, so they stay in the set
    // without a visible chip.
    for (int index = 0; index < buttons_.size() && index < options_.size(); ++index) {
        buttons_.at(index)->setStyleSheet(selected_.contains(options_.at(index)) ? chosen : plain);
    }
}
