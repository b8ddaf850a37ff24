#pragma once

#include "shell/HomeFeaturePref.h"
#include "ui_kit/ViewController.h"

#include <QList>

class HomeFeatureSettingCell;
class QListWidget;

// "首页功能": which features the workbench shows and in which order. Every
// switch, every drag and the restore are stored at once.
class HomeFeatureSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit HomeFeatureSettingsViewController(QWidget* parent = nullptr);

    const QList<HomeFeaturePref>& items() const { return items_; }
    QListWidget* tableView() const { return tableView_; }
    // The row widget at `row` in the order shown.
    HomeFeatureSettingCell* cellAt(int row) const;

    void restoreTap();

private:
    QWidget* makeHeader();
    void reloadRows();
    void moveRow(int from, int to);
    void setVisible(const QString& featureId, bool visible);

    QList<HomeFeaturePref> items_;
    QListWidget* tableView_ = nullptr;
};
