#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <optional>

// A row of mutually exclusive segments, chosen with a click or, once Tab
// reached it, with Left/Right (Home/End). valueChanged() reports only the
// teacher's choices, never setSelectedIndex(). AppLayout::styleSegmented gives
// it the shared look; screens may override the selected colours.
class SegmentedControl : public QWidget {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(int selectedIndex READ selectedIndex USER true)
public:
    explicit SegmentedControl(const QStringList& items = {}, int selectedIndex = 0,
                              QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int count() const { return int(items_.size()); }

    // -1 when nothing is selected.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

    // Colours of the selected segment; unset means the shared look (faint
    // label-coloured background, title-coloured text).
    void setSelectedSegmentColor(const std::optional<QColor>& color);
    void setSelectedTitleColor(const std::optional<QColor>& color);
    void setTitleColor(const std::optional<QColor>& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The segment under `point`, or -1.
    int segmentAt(const QPoint& point) const;
    QRect segmentRect(int index) const;

Q_SIGNALS:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);

    QStringList items_;
    int selectedIndex_ = -1;
    std::optional<QColor> selectedSegmentColor_;
    std::optional<QColor> selectedTitleColor_;
    std::optional<QColor> titleColor_;
};
