#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QDialog;
class QWidget;

// Asks for the name of a new record, or a new name for a stored one: the
// title says which and the field starts from the current name. `save` gets
// the prompt and the typed text unchanged while the prompt is still open,
// shows its refusal over the prompt and says whether it saved: the prompt
// closes only then, and a refused name stays typed. Once `presenter` is gone
// the button closes the prompt and saves nothing; "取消" calls nothing.
// Returns the prompt.
namespace RecordNamePrompt {

struct Texts {
    QString newTitle;    // "添加分工"
    QString renameTitle; // "编辑分工"
    QString message;
    QString placeholder;
    QString acceptText = QStringLiteral("保存");
};

using Save = std::function<bool(QWidget* prompt, const QString& text)>;

// `currentName` is the stored record's name; none for a new record.
QDialog* present(QWidget* presenter, const std::optional<QString>& currentName, const Texts& texts,
                 Save save);

// The same for a record whose name is its `title`.
template <typename Record>
QDialog* present(QWidget* presenter, const std::optional<Record>& existing, const Texts& texts, Save save)
{
    return present(presenter, existing ? std::optional<QString>(existing->title) : std::nullopt, texts,
                   std::move(save));
}

} // namespace RecordNamePrompt
