#pragma once

#include <QWidget>

// Holds one content column: as wide as the host less `inset` on each side but
// at most `maxWidth`, centred, with 16 px above and 24 px below it. The host
// is as high as the column needs, so a scroll area scrolls it vertically.
class ReadableColumnHost : public QWidget {
    Q_OBJECT
public:
    ReadableColumnHost(QWidget* content, int maxWidth, int inset, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int columnWidth(int hostWidth) const;
    int columnHeight(int columnWidth) const;
    void placeContent();

    QWidget* content_;
    int maxWidth_;
    int inset_;
};
