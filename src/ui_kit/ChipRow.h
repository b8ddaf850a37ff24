#pragma once

#include "ui_kit/AppTheme.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QScrollArea;

// One chip of a ChipRow.
struct ChipItem {
    QString title;
    // What the chip stands for (a code, a local id); also names the chip's
    // object ("chip_" + id, or "chip_" + title when there is no id).
    QString id;
    // The chip's colour; unset means the theme's primary colour. A fixed
    // colour is AdaptiveColor{rgb, rgb}.
    std::optional<AdaptiveColor> color;
    // An action chip ("＋ 数学", a preset) is clicked but never selected.
    bool selectable = true;
};

// How the chips of a row look. Sizes are pixels.
struct ChipRowStyle {
    enum class Look {
        // Selected: the colour at `fillAlpha` behind the colour. Others: the
        // theme's input fill behind the title colour. No border.
        Soft,
        // As Soft, and the selected chip has a 1-px border in the colour.
        Outlined,
        // Selected: white on the solid colour. Others: the colour on the colour
        // at `fillAlpha`, with a 1-px border of the colour at 0.45.
        Filled,
        // Every chip: the colour on the colour at `fillAlpha`; a selected one
        // is white on the solid colour.
        Tinted,
    };
    Look look = Look::Soft;
    qreal fillAlpha = 0.12;
    int fontPixelSize = 14;
    QFont::Weight fontWeight = QFont::Medium;
    int rowHeight = 36;
    int chipHeight = 30;
    // Between the title and the chip's side ("two spaces" is about 8 px at 14 px).
    int horizontalPadding = 12;
    int cornerRadius = 14;
    int spacing = 8;
    // Space before the first and after the last chip.
    int edgeInset = 16;
    // The chips share the row's width equally (never narrower than the widest
    // title needs); otherwise each keeps its own width and they start left.
    bool equalWidths = false;

    // The marks under a student's name in a student row: small outlined chips
    // in each mark's colour, flush with the name.
    static ChipRowStyle studentMarks();
};

// A single-select row of chips. Chips that do not fit scroll sideways (by
// the wheel or the keyboard), the row fading out at an end with more beyond
// it (SidewaysScroll); the row never asks for more width than its pane
// gives. A click on a selectable chip selects it; the signals report only
// the teacher's clicks, never setItems() or setSelectedIndex().
// Keyboard: the row is one tab stop; Left/Right move between chips, Enter
// or Space clicks the focused one.
class ChipRow : public QWidget {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(int selectedIndex READ selectedIndex USER true)
public:
    explicit ChipRow(QWidget* parent = nullptr);
    explicit ChipRow(const ChipRowStyle& style, QWidget* parent = nullptr);

    // Replaces every chip; `selectedIndex` -1 selects none.
    void setItems(const QList<ChipItem>& items, int selectedIndex = -1);
    QList<ChipItem> items() const { return items_; }
    int count() const { return int(items_.size()); }

    // -1 when none is selected.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    // The id of the selected chip; empty when none.
    QString selectedId() const;
    // Selects the first chip with `id`; false (and nothing selected) when none has it.
    bool selectId(const QString& id);

    ChipRowStyle chipStyle() const { return style_; }
    void setChipStyle(const ChipRowStyle& style);

    // The chip button at `index`, or nullptr.
    QAbstractButton* chip(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Every click on a chip, also on the selected chip or an action chip.
    void chipClicked(int index);
    // A click moved the selection to `index`; comes before chipClicked().
    void selectionChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildChips();
    QPushButton* makeChip(const ChipItem& item);
    void applyChipSizes();
    int naturalWidth(const QString& title) const;
    void chipTapped(QPushButton* chip);
    void paintChip(QPushButton* chip) const;
    bool handleChipKey(QPushButton* chip, QKeyEvent* event);
    void moveFocusTo(int index);
    void updateTabStop(int focusedIndex);
    void revealSelectedLater();
    void repaintChips();

    ChipRowStyle style_;
    QList<ChipItem> items_;
    QList<QPushButton*> chips_;
    int selectedIndex_ = -1;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* layout_ = nullptr;
};
