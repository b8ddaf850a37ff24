#pragma once

#include <QWidget>

struct HomeBannerItem;
class QLabel;

// One page of the phone home's carousel: the banner's colour with its title,
// its line (at most three lines) and "点击了解".
class HomeBannerPage : public QWidget {
    Q_OBJECT
public:
    HomeBannerPage(const HomeBannerItem& banner, int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    QString titleText() const;
    QString subtitleText() const;

private:
    int index_;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
};
