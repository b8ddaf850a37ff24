/*
 * Declares a screen that offers two icon buttons and keeps the choice as an optional string, so
 * having no choice differs from having one. Buttons are made from an integer tag, and a tap
 * arrives as the same kind of tag.
 */
#pragma once

#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class QAbstractButton;

// "更换图标": the two icons side by side, the chosen one outlined.
class AppearanceSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit AppearanceSettingsViewController(QWidget* parent = nullptr);

    const std::optional<QString>& selectedIcon() const { return selectedIcon_; }
    const QList<QAbstractButton*>& iconButtons() const { return iconButtons_; }

    void iconTap(int tag);

private:
    void buildUI();
    QWidget* makeIconCard();
    QAbstractButton* makeIconButton(int tag);
    void refreshIconSelection();

    std::optional<QString> selectedIcon_;
    QList<QAbstractButton*> iconButtons_;
};
