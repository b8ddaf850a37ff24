#pragma once

#include <QSizeF>
#include <QString>

// One block of an exported page: text drawn in its kind's style, wrapped to the
// text width, never split except where it is taller than a page; or a picture
// fitted to the text width, with an optional caption below it.
struct ExportPageBlock {
    enum class Kind { Title, Meta, Heading, Line, Picture };

    Kind kind = Kind::Line;
    // The text of a text block; the caption of a picture (none when empty).
    QString text;
    // A picture is read from its file only while its page is drawn (turned
    // upright as the file says), so a document of many photos never holds
    // them all. Its size is in points; it is laid out at most
    // `pictureBoxHeight` high and never enlarged.
    QString picturePath;
    QSizeF pictureSize;
    qreal pictureBoxHeight = 0;

    static ExportPageBlock picture(const QString& path, const QSizeF& size, qreal boxHeight,
                                   const QString& caption = QString())
    {
        return {Kind::Picture, caption, path, size, boxHeight};
    }
};
