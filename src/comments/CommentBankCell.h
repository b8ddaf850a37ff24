#pragma once

#include <QWidget>

class QLabel;

// One sentence of the bank as stored, placeholders unfilled; a sentence the
// class added is marked "〔自定义〕".
class CommentBankCell : public QWidget {
    Q_OBJECT
public:
    explicit CommentBankCell(QWidget* parent = nullptr);

    void bind(const QString& text, bool isCustom);
    QString bodyText() const;

    // The row's height comes from heightForWidth(); a tree row is never lower
    // than its widget's size hint, so that gives no height of its own.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel* body_ = nullptr;
};
