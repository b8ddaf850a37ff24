#pragma once

#include <QWidget>

class BadgeLabel;
class QLabel;
struct SwapChange;

// One row of the lesson-swap list: the kind badge, the summary and the meta
// line. A click opens the record; a right-click or the Delete key asks for
// its actions.
class SwapAssistCell : public QWidget {
    Q_OBJECT
public:
    explicit SwapAssistCell(QWidget* parent = nullptr);

    void bind(const SwapChange& change, const QString& summary);

    QLabel* badge() const;
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* metaLabel() const { return metaLabel_; }

Q_SIGNALS:
    void clicked();
    // Where the row's menu opens, in global coordinates.
    void actionsRequested(const QPoint& globalPos);
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BadgeLabel* badge_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
};
