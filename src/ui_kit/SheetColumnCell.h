#pragma once

#include <QWidget>

class QLabel;
struct SheetColumn;

// One row of the column settings: the column's header, its hint and a tick.
class SheetColumnCell : public QWidget {
    Q_OBJECT
public:
    explicit SheetColumnCell(QWidget* parent = nullptr);

    void bind(const SheetColumn& column, bool checked);

    QString titleText() const;
    QString detailText() const;
    bool isChecked() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* detail_;
    QLabel* check_;
};
