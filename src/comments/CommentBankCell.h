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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel* body_ = nullptr;
};
