#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// A tappable box that shows a field's value (or its placeholder) with a
// chevron; a click runs onTap, which usually opens a DesktopChoice popover.
// Tab reaches it like any field, and Space, Enter, F4 or Alt+Down run onTap.
class DesktopValueBox : public QWidget {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(QString text READ text USER true)
public:
    explicit DesktopValueBox(QWidget* parent = nullptr);

    std::function<void()> onTap;

    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    // The value exactly as set; the box shows it trimmed.
    QString text() const { return rawText_; }
    void setText(const QString& text);

    // What the box shows now and whether that is the placeholder.
    QString shownText() const;
    bool showsPlaceholder() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    QString placeholder_;
    QString rawText_;
    QLabel* valueLabel_ = nullptr;
    QLabel* chevron_ = nullptr;
};
