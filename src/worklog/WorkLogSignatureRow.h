#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// One row of the editor's signatures: the picture (or the signature symbol),
// the title, "已签" or "未签", "签名" or "重签", and "清除" when signed.
class WorkLogSignatureRow : public QWidget {
    Q_OBJECT
public:
    WorkLogSignatureRow(const QString& title, const std::optional<QString>& imagePath,
                        std::function<void()> signAction, std::function<void()> clearAction,
                        QWidget* parent = nullptr);

    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* signButton() const { return signButton_; }
    QPushButton* clearButton() const { return clearButton_; }

private:
    QLabel* statusLabel_ = nullptr;
    QPushButton* signButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
};
