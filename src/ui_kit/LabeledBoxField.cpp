/*
 * Stacks a title over a value box and hands the box out through desktopBox(), so a subclass adds
 * only its texts and its tap action.
 */
#include "ui_kit/LabeledBoxField.h"

#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QVBoxLayout>

LabeledBoxField::LabeledBoxField(const QString& title, const QString& boxObjectName, QWidget* parent)
    : QWidget(parent)
{
    desktopBox_ = new DesktopValueBox(this);
    desktopBox_->setObjectName(boxObjectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FormStyle::fieldTitle(title, this));
    layout->addWidget(desktopBox_);
}
