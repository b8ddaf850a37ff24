#pragma once

#include <QLabel>

// A pill of a list row: a title with two spaces either side, in its tint on
// the tint at 12 %, centred, at a fixed height and with a least width.
class BadgeLabel : public QLabel {
    Q_OBJECT
public:
    BadgeLabel(const QString& objectName, const QFont& font, QSize least, int radius, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setTint(const QColor& tint);

private:
    int radius_;
};
