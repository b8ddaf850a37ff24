#pragma once

#include <QFont>
#include <QHash>
#include <QString>

// The heights texts take wrapped to one width in one font, at most `lines`
// lines (ListCellPaint::wrappedHeight), each text measured once for that
// width: rows whose height follows such a text are laid out again, on a
// keystroke or a change, without measuring every row's text anew.
class WrappedHeights {
public:
    WrappedHeights(const QFont& font, int lines);

    qreal height(qreal width, const QString& text);

private:
    QFont font_;
    int lines_;
    qreal width_ = -1;
    QHash<QString, qreal> heights_;
};
