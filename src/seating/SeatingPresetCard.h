#pragma once

#include <QPushButton>

struct SeatingPreset;

// One layout card of the layout editor: the preset's title over its subtitle.
class SeatingPresetCard : public QPushButton {
    Q_OBJECT
public:
    SeatingPresetCard(const SeatingPreset& preset, int index, QWidget* parent = nullptr);

    int index() const { return index_; }

private:
    int index_;
};
