#pragma once

#include <QDialog>

// The window of a sheet (DesktopSheetPresenter). Escape and the window's
// close button leave the screens it shows as the back keys do: an editor
// among them with unsaved work asks "尚未保存" first, and "取消" keeps the
// sheet open. Closing it on purpose (dismissSheet, an editor's own "取消")
// asks nothing.
class DesktopSheet : public QDialog {
    Q_OBJECT
public:
    explicit DesktopSheet(QWidget* parent = nullptr);

    void reject() override;
};
