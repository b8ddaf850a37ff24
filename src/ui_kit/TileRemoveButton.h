#pragma once

#include <QAbstractButton>

// The "×" that removes a photo or an attachment from its tile: white on a
// dark round patch, so it shows on a white photo as on a dark one.
class TileRemoveButton : public QAbstractButton {
    Q_OBJECT
public:
    // A button `side` px square, its accessible name `accessibleName`.
    TileRemoveButton(int side, const QString& accessibleName, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
};
