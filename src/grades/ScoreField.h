#pragma once

#include <QLineEdit>

// The score field of a row of score entry: the typed score in the field's
// large font, and, while empty, its placeholder ("满分100") whole in the
// placeholder's own small size, where the line edit would draw it in the
// large font and cut it.
class ScoreField : public QLineEdit {
    Q_OBJECT
public:
    explicit ScoreField(QWidget* parent = nullptr);

    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    static QFont placeholderFont();
    // Keys that would make the score longer than `characters` (blanks around
    // it aside) type nothing: a burst of digits stops there.
    void setLongestScore(int characters);
    // Where the placeholder is drawn, right-aligned.
    QRect placeholderRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter moves on to the next student's field (returnPressed) and goes no
    // further: it is not the screen's save, as Enter elsewhere in a form is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class LengthLimit;

    QString placeholder_;
    LengthLimit* lengthLimit_ = nullptr;
};
