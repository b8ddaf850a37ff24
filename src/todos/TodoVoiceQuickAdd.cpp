/*
 * Parses an utterance into drafts, sets aside those whose time has passed, and saves the rest as
 * to-dos inside one store batch. Failures are counted in the Result instead of being thrown on.
 */
#include "todos/TodoVoiceQuickAdd.h"

#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/LinkedStudentIds.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoDateTime.h"
#include "todos/TodoStore.h"
#include "todos/TodoVoiceBatchParser.h"

namespace {

TeacherTodo todoOf(const TodoVoiceBatchParser::Draft& draft, const QDateTime& now)
{
    TeacherTodo todo = TeacherTodo::blank(ClassStore::shared().currentClassId());
    todo.title = draft.title;
    todo.kindRaw = draft.kindRaw;
    todo.repeatRule = draft.repeatRule;
    todo.isUrgent = draft.isUrgent;
    // Without a due of its own the to-do gets the default for the same now that the parser used.
    todo.setDueDateTime(draft.dueAt ? *draft.dueAt : TodoDateTime::defaultDue(now));
    // Every to-do added by voice rings at least at its due.
    todo.remind = draft.remind == TodoRemind::None ? TodoRemind::AtDue : draft.remind;
    todo.studentLocalId = LinkedStudentIds::encode(draft.studentIds);
    return todo;
}

} // namespace

namespace TodoVoiceQuickAdd {

Result apply(const QString& text, const QDateTime& now)
{
    Result result;
    QList<TodoVoiceBatchParser::Draft> valid;
    for (const TodoVoiceBatchParser::Draft& draft : TodoVoiceBatchParser::parse(text, now)) {
        if (draft.timeError) {
            result.timeErrors << *draft.timeError;
        } else {
            valid << draft;
            result.titles << draft.title;
        }
    }
    // With nothing to save, the store is not touched; the time errors still reach the caller.
    if (valid.isEmpty()) {
        return result;
    }
    TodoStore::shared().batch([&] {
        for (const TodoVoiceBatchParser::Draft& draft : std::as_const(valid)) {
            // Caught inside the loop, so one failure neither leaves the batch nor stops the later
            // drafts.
            try {
                TodoStore::shared().save(todoOf(draft, now));
                ++result.saved;
                result.wantsNotifications = result.wantsNotifications || draft.remind != TodoRemind::None;
            } catch (const std::exception& error) {
                ++result.failed;
                const auto* kivoraError = dynamic_cast<const KivoraError*>(&error);
                result.lastError = kivoraError ? kivoraError->userMessage() : QString::fromUtf8(error.what());
            }
        }
    });
    return result;
}

} // namespace TodoVoiceQuickAdd
