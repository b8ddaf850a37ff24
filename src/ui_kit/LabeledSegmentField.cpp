/*
 * Stacks a title over a segmented control and leaves selection and change handling to the control,
 * which hosts reach through segmented().
 */
#include "ui_kit/LabeledSegmentField.h"

#include "ui_kit/AppLayout.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SegmentedControl.h"

#include <QLabel>
#include <QVBoxLayout>

LabeledSegmentField::LabeledSegmentField(const QString& title, const QStringList& items, int selectedIndex,
                                         QWidget* parent)
    : QWidget(parent)
{
    segmented_ = new SegmentedControl(items, selectedIndex, this);
    segmented_->setObjectName(QStringLiteral("segmentedField"));
    AppLayout::styleSegmented(segmented_);
    // Inside a form the segments span the field's width.
    segmented_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A fixed height sets the minimum and maximum alike, so extra room in the form widens the
    // segments but does not make them taller.
    segmented_->setFixedHeight(36);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FormStyle::fieldTitle(title, this));
    layout->addWidget(segmented_);
}
