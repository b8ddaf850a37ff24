#pragma once

#include "ui_kit/ViewController.h"

#include <QList>

class GradientButton;
class LabeledField;
class LabeledOptionField;

// "布局设置": the eleven preset cards, each applied at once, and a custom form
// of rows, columns and an aisle mode. A layout that applies closes the screen.
class SeatingLayoutViewController : public ViewController {
    Q_OBJECT
public:
    SeatingLayoutViewController(qint64 rows, qint64 cols, const QList<qint64>& aisles, QWidget* parent = nullptr);

    LabeledField* rowsField() const { return rowsField_; }
    LabeledField* colsField() const { return colsField_; }
    LabeledOptionField* aisleField() const { return aisleField_; }

private:
    QWidget* makePresetCard();
    QWidget* makeCustomCard();
    void presetTap(int index);
    void customTap();
    void apply(qint64 rows, qint64 cols, const QList<qint64>& aisles, const QString& title);

    LabeledField* rowsField_ = nullptr;
    LabeledField* colsField_ = nullptr;
    LabeledOptionField* aisleField_ = nullptr;
    GradientButton* saveButton_ = nullptr;
};
