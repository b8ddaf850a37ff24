#pragma once

#include <QString>

class QWidget;

// Calling a guardian from the desktop: the number as stored, "复制号码", and
// "拨打" only when the desktop has a program for tel: links; "取消".
namespace PhonePrompt {

// Shows the prompt over `presenter` without blocking. A phone that is empty
// or only spaces gives the standard alert "提示" / "暂无家长电话". The desktop
// is asked once for its tel: program (by a separate process, without blocking);
// the first prompt appears when the answer is in.
void present(QWidget* presenter, const QString& phone);

// What a tel: link carries: the digits and "+" of `phone`, in order.
QString dialString(const QString& phone);

// Makes the next prompt ask the desktop again (a dialler may have been installed).
void forgetTelHandler();

} // namespace PhonePrompt
