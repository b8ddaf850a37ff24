#pragma once

#include <QString>
#include <functional>

class GradientButton;
class QPushButton;
class QWidget;

// The buttons at the foot of a record's editor, one look in every editor:
// the primary gradient button that saves, the green button that marks the
// record done (or mastered) and back, and the red text button that deletes
// it. Each runs `action` when clicked.
namespace EditorButtons {

GradientButton* save(const QString& title, const QString& objectName, std::function<void()> action,
                     QWidget* parent = nullptr);
// Its title changes with the record, so the editor sets it.
QPushButton* toggle(const QString& objectName, std::function<void()> action, QWidget* parent = nullptr);
QPushButton* remove(const QString& title, const QString& objectName, std::function<void()> action,
                    QWidget* parent = nullptr);

} // namespace EditorButtons
