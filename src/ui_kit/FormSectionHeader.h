#pragma once

#include <QWidget>

// The heading of a group of fields, with an optional explanatory line below
// it (shown whenever the subtitle has at least one character).
class FormSectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit FormSectionHeader(const QString& title, const QString& subtitle = QString(),
                               QWidget* parent = nullptr);
};
