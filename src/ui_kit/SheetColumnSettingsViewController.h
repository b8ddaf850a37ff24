#pragma once

#include "storage/CustomColumnSource.h"
#include "storage/SheetColumnKind.h"
#include "ui_kit/ViewController.h"

#include <QList>

class QLabel;
class QVBoxLayout;
class SheetColumnCell;

// Where the teacher ticks the columns of the student or the grade spreadsheet
// and, for the student sheet, keeps the class's own columns. Every tick is
// stored at once; every row reads the stored choice afresh.
class SheetColumnSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit SheetColumnSettingsViewController(SheetColumnKind kind, QWidget* parent = nullptr);

    SheetColumnKind kind() const { return kind_; }

private:
    void restoreTap();
    void addCustomTap();
    void reloadCustom();
    void reloadRows();
    void rebuildCustomRows();
    void selectBuiltin(const SheetColumn& column);
    void selectCustom(const CustomColumnSource::Column& column);
    void showCustomActions(const CustomColumnSource::Column& column, const QPoint& globalPos);
    // Asks for a custom column's title and saves it as the column `localId`
    // (a new column without one); a refusal shows under `failureTitle` over
    // the prompt, which keeps what was typed.
    void promptCustomTitle(const QString& title, const QString& current, const QString& failureTitle,
                           const std::optional<QString>& localId);
    void renameCustom(const CustomColumnSource::Column& column);
    void deleteCustom(const CustomColumnSource::Column& column);

    const SheetColumnKind kind_;
    QList<CustomColumnSource::Column> customFields_;
    QList<SheetColumnCell*> builtinCells_;
    QList<SheetColumnCell*> customCells_;
    QVBoxLayout* customLayout_ = nullptr;
    QLabel* customHeader_ = nullptr;
    QLabel* footer_ = nullptr;
};
