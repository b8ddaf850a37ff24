#pragma once

#include "ui_kit/ViewController.h"

#include <memory>

class GradientButton;
class PickedFile;
class QPushButton;

// "数据备份": exports everything into one package for the share sheet, and
// restores a picked or handed-over package by replacing or merging.
class AppBackupViewController : public ViewController {
    Q_OBJECT

public:
    explicit AppBackupViewController(QWidget* parent = nullptr);

    // Shown as a sheet of its own: "关闭" on the left closes it.
    void showCloseButton();
    // Previews the package and asks how to restore it; the file is removed
    // once the teacher has answered and any import has ended.
    void importPicked(std::shared_ptr<PickedFile> file);

private:
    void buildUI();
    void exportTap();
    void importTap();
    void askHowToImport(std::shared_ptr<PickedFile> file, const struct AppBackupPreview& preview);
    void confirmReplace(std::shared_ptr<PickedFile> file);
    void runImport(std::shared_ptr<PickedFile> file, bool replace);
    void startImport(std::shared_ptr<PickedFile> file, bool replace);

    GradientButton* exportButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
};
