#pragma once

#include "ui_kit/ClickBurst.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

// A grid of roll-call tiles drawn in one widget, so that a whole classroom
// redraws within a frame. A tile with a student reacts to a click (tileTapped)
// and to a 0.4 s press or a right-click (tileLongPressed); the click that ends
// a long press is swallowed. The later presses of a double or triple click
// act only on the student the first began on: under 仅异常 a cleared tile
// leaves the board and the next moves up under the pointer. Tiles without a
// student and disabled tiles ignore the mouse. From the keyboard the arrows move between student tiles,
// Enter or Space taps the focused one and the menu key long-presses it.
class AttendanceTileGrid : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        // Empty for "空", "不排" and the fillers of a plain grid.
        QString studentLocalId;
        QString text;
        // The number where a namesake shares the student's name, drawn at
        // the tile's foot; the tool tip names the student in full.
        QString numberMark;
        QString toolTip;
        QColor background;
        QColor textColor;
        qreal opacity = 1;
        bool enabled = true;
    };

    static constexpr int kTileWidth = 52;
    static constexpr int kTileHeight = 48;
    static constexpr int kSpacing = 6;
    static constexpr int kInset = 10;
    static constexpr int kAisleWidth = 12;
    static constexpr int kLongPressMs = 400;
    // Room between a tile's text and its sides.
    static constexpr int kTextPadding = 4;

    explicit AttendanceTileGrid(QWidget* parent = nullptr);

    // A seat grid: `tiles` row by row, tiles of one size (wider than 52 px
    // where a line of a tile needs it), a 12-px gap after each column listed
    // in `aisles`.
    void setSeatTiles(int rows, int cols, const QList<int>& aisles, QList<Tile> tiles);
    // A plain grid of `columns` columns whose tiles share the width equally.
    void setPlainTiles(int columns, QList<Tile> tiles);

    const QList<Tile>& tiles() const { return tiles_; }
    // The tile of a student, or -1.
    int indexOf(const QString& studentLocalId) const;
    QRect tileRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tileTapped(const QString& studentLocalId);
    void tileLongPressed(const QString& studentLocalId);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static int seatWidthFor(const QList<Tile>& tiles);
    static QFont tileFont();
    int tileAt(const QPoint& point) const;
    int focusedIndex() const;
    // The next student tile from `from` in steps of `step`, or `from`.
    int studentTileFrom(int from, int step) const;
    void layoutTiles();
    void layoutSeats();
    void layoutPlain();

    QList<Tile> tiles_;
    QList<QRect> rects_;
    bool seatMode_ = false;
    int rows_ = 0;
    int cols_ = 0;
    int seatWidth_ = kTileWidth;
    QList<int> aisles_;
    int pressedIndex_ = -1;
    // Kept by student across redraws.
    QString focusedId_;
    ClickBurst burst_;
    // The student under the first press of the burst.
    QString burstStudent_;
};
