#pragma once

#include <QString>
#include <functional>

class QWidget;
class Subject;

// Asks for a name of the teacher's own (a relation, a subject, an exam kind)
// with "取消" and "添加", over the screen that shows `control`. `add` gets
// the typed text while the prompt is still open and `control` still exists;
// when it throws, the alert "无法添加" shows the error's message over the
// prompt, which stays with the name typed, else the prompt closes. Does
// nothing without a screen.
namespace CustomNamePrompt {

struct Texts {
    QString title;
    QString message;
    QString placeholder;
};

// `add` is given the prompt too, for what opens once it closed
// (SimpleAlert::afterSaved).
void present(QWidget* control, const Texts& texts, std::function<void(QWidget* prompt, const QString&)> add);

// The texts of "添加自定义科目" where a class's homework or exams are set.
Texts subjectTexts();
// Adds the named subject to the class's own subjects, then hands it to
// `added` once the prompt has closed.
void addSubject(QWidget* control, std::function<void(const Subject&)> added, const Texts& texts = subjectTexts());

} // namespace CustomNamePrompt
