#pragma once

#include <QWidget>

class DesktopValueBox;

// The common frame of the fields whose value shows in a tappable value box: a
// 15-px title with the box 8 px below it, both the field's full width.
class LabeledBoxField : public QWidget {
    Q_OBJECT
public:
    DesktopValueBox* desktopBox() const { return desktopBox_; }

protected:
    // The box gets `boxObjectName`; subclasses set its onTap.
    LabeledBoxField(const QString& title, const QString& boxObjectName, QWidget* parent);

private:
    DesktopValueBox* desktopBox_ = nullptr;
};
