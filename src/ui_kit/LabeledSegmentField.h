#pragma once

#include <QStringList>
#include <QWidget>

class SegmentedControl;

// A titled segmented control. The host reads the selected index and connects
// to the control's valueChanged itself.
class LabeledSegmentField : public QWidget {
    Q_OBJECT
public:
    LabeledSegmentField(const QString& title, const QStringList& items, int selectedIndex,
                        QWidget* parent = nullptr);

    SegmentedControl* segmented() const { return segmented_; }

private:
    SegmentedControl* segmented_ = nullptr;
};
