#pragma once

#include <QPixmap>

class QPainter;
class QRectF;

// The face shared by the desktop ball and its in-window stand-in.
class FloatBallArtwork {
public:
    // The program's launch icon, else the application's window icon; a null
    // pixmap when there is neither.
    static QPixmap icon();

    // The white disc with the icon inset by 2 px (the desktop ball).
    static void paintDisc(QPainter& painter, const QRectF& bounds, const QPixmap& icon);
    // The icon inside a 2 px white ring on a clear ground (the in-window button).
    static void paintRing(QPainter& painter, const QRectF& bounds, const QPixmap& icon);
};
