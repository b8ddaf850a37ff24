#pragma once

#include "ui_kit/ViewController.h"
#include "worklog/WorkLogExportOptions.h"
#include "worklog/WorkLogRecord.h"

#include <QList>
#include <functional>

class QLabel;
class SegmentedControl;
class ToggleSwitch;

// "导出选项": the format and what goes with the records, offered only where
// the records hold it. Shown as a sheet; "导出" closes it and then hands the
// choice to onConfirm, "取消" only closes it.
class WorkLogExportOptionsViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogExportOptionsViewController(const QList<WorkLogRecord>& items, QWidget* parent = nullptr);

    std::function<void(const WorkLogExportOptions& options)> onConfirm;

    const WorkLogExportOptions& options() const { return options_; }

private:
    QWidget* makeToggleRow(const QString& title, ToggleSwitch* toggle, bool available, const QString& objectName);
    void applyOptionsToUI();
    void readOptionsFromUI();
    void cancelTap();
    void confirmTap();

    QList<WorkLogRecord> items_;
    WorkLogExportAvailability availability_;
    WorkLogExportOptions options_;
    SegmentedControl* formatControl_ = nullptr;
    ToggleSwitch* photosSwitch_ = nullptr;
    ToggleSwitch* videosSwitch_ = nullptr;
    ToggleSwitch* audiosSwitch_ = nullptr;
    ToggleSwitch* filesSwitch_ = nullptr;
    ToggleSwitch* sharedSigSwitch_ = nullptr;
    ToggleSwitch* studentSigSwitch_ = nullptr;
    QLabel* hintLabel_ = nullptr;
};
