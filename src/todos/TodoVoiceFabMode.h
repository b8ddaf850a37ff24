#pragma once

#include <QString>

// How the list's floating microphone listens: tap to start and tap again to
// stop, or while it is held.
enum class TodoVoiceFabMode { Tap, Hold };

namespace TodoVoiceFabModes {

inline const QString storageKey = QStringLiteral("kivora.todo.voiceFab.mode");
inline const QString didChange = QStringLiteral("kivora.todoVoiceFabModeDidChange");

// Hold only when "hold" is stored exactly.
TodoVoiceFabMode current();
// Stores the mode and announces it, also when it did not change.
void setCurrent(TodoVoiceFabMode mode);

} // namespace TodoVoiceFabModes
