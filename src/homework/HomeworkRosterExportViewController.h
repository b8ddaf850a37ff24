#pragma once

#include "homework/HomeworkExport.h"
#include "ui_kit/ViewController.h"

class ToggleSwitch;

// The sheet that sends one list of an assignment to parents: with or without
// names, as text on the clipboard or as JPEG pages handed on. It keeps the
// values it was made with and saves nothing.
class HomeworkRosterExportViewController : public ViewController {
    Q_OBJECT
public:
    HomeworkRosterExportViewController(const HomeworkAssignment& assignment, const QList<StudentListItem>& students,
                                       const HomeworkChecksMap& checks, HomeworkRosterKind kind,
                                       QWidget* parent = nullptr);

private:
    void shareText();
    void shareImage();
    void closeTap();

    HomeworkExport::Input input_;
    ToggleSwitch* namesSwitch_ = nullptr;
};
