#pragma once

#include <QWidget>

// The dots under the phone home's carousel: the current page in `tabActive`,
// the others in `separator`. A click on a dot goes to that page.
class HomePageControl : public QWidget {
    Q_OBJECT
public:
    explicit HomePageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return count_; }
    void setNumberOfPages(int count);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);

    QSize sizeHint() const override;

Q_SIGNALS:
    // Only for a page the teacher picked.
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF dotRect(int index) const;

    int count_ = 0;
    int current_ = 0;
};
