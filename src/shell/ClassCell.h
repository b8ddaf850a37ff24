#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
struct SchoolClass;

// One row of the class list: a mark, the class name and its note line, and
// the detail button that opens the class's edit screen.
class ClassCell : public QWidget {
    Q_OBJECT
public:
    explicit ClassCell(QWidget* parent = nullptr);

    void bind(const SchoolClass& schoolClass, bool current);

    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* noteLabel() const { return noteLabel_; }
    QToolButton* detailButton() const { return detailButton_; }
    bool isMarkedCurrent() const { return current_; }

Q_SIGNALS:
    void clicked();
    void detailClicked();
    // The row's menu, to open at `globalPos`.
    void actionsRequested(const QPoint& globalPos);
    // The Delete key on the row.
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshMark();

    QLabel* markView_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QToolButton* detailButton_ = nullptr;
    bool current_ = false;
};
