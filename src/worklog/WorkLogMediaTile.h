#pragma once

#include "worklog/WorkLogAttachment.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class TileRemoveButton;

// One 80 × 80 tile of the attachment row: the thumbnail (or the kind's
// symbol), the caption along the bottom and the remove button. A click on
// the tile opens the attachment.
class WorkLogMediaTile : public QWidget {
    Q_OBJECT
public:
    WorkLogMediaTile(const WorkLogAttachment& attachment, int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    QString caption() const;
    TileRemoveButton* removeButton() const { return removeButton_; }
    bool hasPicture() const;
    void setPicture(const QPixmap& picture);

    std::function<void()> onOpen;
    std::function<void()> onRemove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    WorkLogMediaKind kind_;
    QString caption_;
    QPixmap picture_;
    TileRemoveButton* removeButton_ = nullptr;
};
