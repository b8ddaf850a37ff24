#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// A veil over a whole window while work runs elsewhere: a text and, once
// setProgress() is called, a bar. While it is up the window takes no clicks,
// keys, shortcuts or close requests, and it keeps repainting. One look
// everywhere, light and dark.
class ProgressOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers the top-level window of `presenter` (nullptr without one).
    static ProgressOverlay* present(QWidget* presenter, const QString& text);

    QString text() const;
    void setText(const QString& text);
    // 0 to 1; shows the bar.
    void setProgress(double fraction);
    bool showsProgress() const;

    // Lifts the veil and deletes the overlay.
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit ProgressOverlay(QWidget* window);
    bool isBlockedInput(QObject* watched, QEvent* event) const;

    QPointer<QWidget> window_;
    QWidget* card_ = nullptr;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
