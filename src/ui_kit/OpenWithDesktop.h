#pragma once

class QString;
class QWidget;

// Opens a file or a folder with the desktop's program for it, the pointer
// busy until the desktop answers; where no program takes it, the standard
// alert "无法打开" says so over `presenter`, with `message`: why, and what
// she can do instead.
namespace OpenWithDesktop {

void open(QWidget* presenter, const QString& path, const QString& message);

} // namespace OpenWithDesktop
