#pragma once

// Quitting the program: Ctrl+Q, the float ball's "退出", and closing the
// main window when no ball can bring it back all come here. Every open
// editor with unsaved work is asked first ("尚未保存"), with the main window
// shown so the teacher sees what she is asked about; nothing quits until each
// question is answered, and "取消" on any of them keeps the program running.
// Then the database's log is written back and closed, and the program ends.
namespace ApplicationQuit {

void request();

// Ctrl+Q quits from every window of the program, over an open prompt, alert
// or sheet too (a shortcut of the main window is blocked by them).
void installQuitKeys();

// The desktop session is ending (log out, shut down): the same questions,
// their answers waited for. False when the teacher chose "取消", so the end of
// the session is put off and the program goes on.
bool answerBeforeSessionEnds();

} // namespace ApplicationQuit
