#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// One section of the archive export: its title, what it holds, and a check
// mark when it is chosen. A click (or Space / Enter) toggles it.
class StudentExportCell : public QWidget {
    Q_OBJECT
public:
    StudentExportCell(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return checked_; }

    std::function<void()> onToggle;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* check_ = nullptr;
    bool checked_ = false;
};
