#pragma once

#include "ui_kit/ClickableCell.h"
#include "shell/MacSidebarItem.h"

class QLabel;

// One sidebar row: an icon and a title on a rounded pill that marks the
// selection. In the compact menu the icon carries the item's tint and the
// chosen row shows a checkmark instead.
class MacSidebarCell : public ClickableCell {
    Q_OBJECT
public:
    explicit MacSidebarCell(QWidget* parent = nullptr);

    void bind(const MacSidebarItem& item, bool selected);
    void bindMenu(const MacSidebarItem& item, bool checked);
    const FeatureDestination& destination() const { return destination_; }
    QString title() const;
    bool isSelected() const { return selected_; }
    bool isChecked() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyIcon(const QString& symbol, const QColor& color);

    FeatureDestination destination_ = FeatureDestination::home();
    bool selected_ = false;
    QLabel* iconView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* checkmark_ = nullptr;
};
