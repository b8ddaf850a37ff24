#pragma once

#include "ui_kit/PickedFile.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// The one way the teacher picks files: Qt's own file dialog (objectName
// "filePicker"), window-modal and non-blocking, limited to one kind of file.
// Each pick is copied owner-only into AppPaths::temporaryDirectory() off the
// main thread, and the caller gets handles to the copies. "取消" calls only
// `onCancel`. No callback runs once the presenter is gone.
namespace FilePicker {

enum class Kind { Spreadsheets, Images, Videos, AnyFile };

using Handle = std::shared_ptr<PickedFile>;

// The file-name suffixes a kind offers, lower case; empty for AnyFile.
QStringList suffixes(Kind kind);
// The dialog's filter, e.g. "表格文件 (*.xlsx *.XLSX …)".
QString nameFilter(Kind kind);

QFileDialog* pickOne(QWidget* presenter, Kind kind, std::function<void(Handle file)> onPicked,
                     std::function<void()> onCancel = {});
QFileDialog* pickSeveral(QWidget* presenter, Kind kind, std::function<void(QList<Handle> files)> onPicked,
                         std::function<void()> onCancel = {});

} // namespace FilePicker
