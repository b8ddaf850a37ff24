#pragma once

#include <QColor>
#include <QPushButton>

class PressGesture;

// One seat of the grid: 56 × 48, its colours painted directly (a grid of 400
// seats redraws quickly), and a long press (0.35 s held) that starts a drag.
// The release that ends a drag is no click; every other release is.
class SeatingSeatButton : public QPushButton {
    Q_OBJECT
public:
    enum class Look { Empty, Student, Blocked };

    SeatingSeatButton(qint64 row, qint64 col, QWidget* parent = nullptr);

    qint64 row() const { return row_; }
    qint64 col() const { return col_; }

    // `numberMark`: the student's number where a namesake shares the name,
    // drawn small under the name.
    void setLook(Look look, const QString& text, const QColor& background = QColor(),
                 const QString& numberMark = QString());
    QString numberMark() const { return numberMark_; }
    Look look() const { return look_; }
    // The fill the seat is drawn with.
    QColor background() const;
    void setDraggable(bool draggable);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    static constexpr int longPressMs = 350;

Q_SIGNALS:
    void dragStarted(SeatingSeatButton* source, const QPoint& globalPos);
    void dragMoved(const QPoint& globalPos);
    void dragEnded(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 row_;
    qint64 col_;
    Look look_ = Look::Empty;
    QColor studentColor_;
    QString numberMark_;
    bool highlighted_ = false;
    PressGesture* gesture_ = nullptr;
};
