#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A titled one-line text field. `keyboard` carries the kind of entry the
// field expects (Qt::ImhDialableCharactersOnly for a phone number).
class LabeledField : public QWidget {
    Q_OBJECT
public:
    LabeledField(const QString& title, const QString& placeholder, bool isSecure = false,
                 Qt::InputMethodHints keyboard = Qt::ImhNone, QWidget* parent = nullptr);

    // The text trimmed of white space and line breaks.
    QString text() const;

    QLineEdit* textField() const { return textField_; }
    QLabel* titleLabel() const { return titleLabel_; }

private:
    QLineEdit* textField_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
