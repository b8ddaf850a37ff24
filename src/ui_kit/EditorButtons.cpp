/*
 * Builds the save, toggle and delete buttons of an editor and wires them through one helper, which
 * names the button and connects its click. Save and toggle share a fixed height, while the delete
 * button takes its look from FormStyle::textButton().
 */
#include "ui_kit/EditorButtons.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"

#include <QPushButton>

namespace {

constexpr int kEditorButtonHeight = 50;

// A template, so the caller gets its own button type back, such as GradientButton, and not just a
// QPushButton. The button is also the context of the connection, so the stored action lives no
// longer than the button does. An empty action is allowed and makes a click do nothing.
template <typename Button>
Button* runningOnClick(Button* button, const QString& objectName, std::function<void()> action)
{
    button->setObjectName(objectName);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return button;
}

} // namespace

namespace EditorButtons {

GradientButton* save(const QString& title, const QString& objectName, std::function<void()> action, QWidget* parent)
{
    auto* button = runningOnClick(new GradientButton(title, parent), objectName, std::move(action));
    button->setFixedHeight(kEditorButtonHeight);
    return button;
}

QPushButton* toggle(const QString& objectName, std::function<void()> action, QWidget* parent)
{
    auto* button = runningOnClick(new QPushButton(parent), objectName, std::move(action));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setFixedHeight(kEditorButtonHeight);
    button->setFont(FormStyle::font(17, QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { color: rgb(22, 163, 74); background: rgba(22, 163, 74, 31); "
                                         "border: none; border-radius: 14px; }"));
    return button;
}

QPushButton* remove(const QString& title, const QString& objectName, std::function<void()> action, QWidget* parent)
{
    auto* button = runningOnClick(
        FormStyle::textButton(title, 16, AppTheme::Colors::danger(), Qt::AlignCenter, objectName, parent), objectName,
        std::move(action));
    return button;
}

} // namespace EditorButtons
