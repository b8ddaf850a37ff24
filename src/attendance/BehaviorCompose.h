#pragma once

#include "storage/BehaviorKind.h"

#include <QString>
#include <functional>

class QWidget;
struct BehaviorRecord;

// The one way behaviour notes are written: the kind sheet and the add and
// edit dialogs. Each returns at once; a failed save shows "无法保存" over the
// dialog, which stays open with what was typed, and does not call
// `onSaved`. The open dialog's new text is unsaved work of the screen under
// it (OpenPrompt), written the same way when she saves on leaving.
namespace BehaviorCompose {

// The six kinds and "取消" under `title`.
void pickKind(QWidget* from, const QString& title, std::function<void(BehaviorKind)> then);
// A new note of `kind` for the student, filed under `date` ("yyyy-MM-dd").
void add(QWidget* from, const QString& studentName, const QString& studentLocalId, const QString& date,
         BehaviorKind kind, std::function<void()> onSaved);
// A note's new content; its kind and day stay.
void edit(QWidget* from, const BehaviorRecord& record, const QString& studentName,
          std::function<void()> onSaved);

// The content field's placeholder for a kind.
QString placeholder(BehaviorKind kind);

} // namespace BehaviorCompose
