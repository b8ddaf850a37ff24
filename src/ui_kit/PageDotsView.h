#pragma once

#include <QWidget>

// The page dots under a pager: white at 0.35 for the other pages, white for
// the current one; a click on a dot asks for its page.
class PageDotsView : public QWidget {
    Q_OBJECT
public:
    explicit PageDotsView(QWidget* parent = nullptr);

    int count() const { return count_; }
    int current() const { return current_; }
    void setCount(int count);
    void setCurrent(int current);

    QSize sizeHint() const override;

Q_SIGNALS:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect dotRect(int page) const;

    int count_ = 0;
    int current_ = 0;
};
