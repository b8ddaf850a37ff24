#pragma once

#include <QColor>
#include <QWidget>

// The page dots under a pager; a click on a dot asks for its page. The dots'
// colours come from `dotColor` (the current page's and the others'), read at
// every paint so that themed colours follow the interface style. By default
// white, and white at 0.35 for the other pages.
class PageDotsView : public QWidget {
    Q_OBJECT
public:
    using DotColor = QColor (*)(bool current);

    explicit PageDotsView(QWidget* parent = nullptr, DotColor dotColor = nullptr);

    int count() const { return count_; }
    int current() const { return current_; }
    void setCount(int count);
    // Kept within the pages.
    void setCurrent(int current);

    QSize sizeHint() const override;

Q_SIGNALS:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF dotRect(int page) const;

    DotColor dotColor_;
    int count_ = 0;
    int current_ = 0;
};
