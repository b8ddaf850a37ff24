#pragma once

#include "seating/SeatingChart.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <optional>
class QVBoxLayout;
#include "seating/SeatingSeatButton.h"

// The seat grid of the seating screen, from the teacher's side (row 0 on
// top) or turned by 180°. Holding a seat 0.35 s lifts it; dropping it on
// another seat asks to swap the two.
class SeatingGridView : public QScrollArea {
    Q_OBJECT
public:
    // The floating image of a dragged seat is a child of `overlayHost`.
    explicit SeatingGridView(QWidget* overlayHost, QWidget* parent = nullptr);

    // Rebuilds every seat from nothing.
    void render(const SeatingChart& chart, const QHash<QString, StudentListItem>& students, bool studentView);

    // The seats in drawing order, row by row.
    QList<SeatingSeatButton*> seatButtons() const { return buttons_; }
    SeatingSeatButton* seatButton(qint64 row, qint64 col) const;
    // The first seat drawn whose area grown by 4 px holds the point.
    SeatingSeatButton* seatButtonAt(const QPoint& globalPos) const;
    bool isDragging() const { return dragSource_.has_value(); }
    QLabel* dragSnapshot() const { return dragSnapshot_; }

    static QColor femaleColor() { return QColor(236, 72, 153); }

Q_SIGNALS:
    void seatTapped(qint64 row, qint64 col, QWidget* anchor);
    void swapRequested(qint64 fromRow, qint64 fromCol, qint64 toRow, qint64 toCol);
    void dropOnBlocked();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    SeatingSeatButton* makeSeatButton(qint64 row, qint64 col, const QHash<QString, StudentListItem>& students,
                                      const StudentShownName& names);
    bool isBlocked(const SeatingSeatButton* button) const;
    void beginDrag(SeatingSeatButton* source, const QPoint& globalPos);
    void updateDrag(const QPoint& globalPos);
    void finishDrag(const QPoint& globalPos);
    void cancelDrag();

    QWidget* overlayHost_;
    QWidget* content_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    SeatingChart chart_;
    QList<SeatingSeatButton*> buttons_;
    std::optional<std::pair<qint64, qint64>> dragSource_;
    QPointer<QLabel> dragSnapshot_;
    QPointer<SeatingSeatButton> dragHighlight_;
};
