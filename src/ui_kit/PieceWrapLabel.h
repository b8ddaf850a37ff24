#pragma once

#include <QLabel>
#include <QList>
#include <QStringList>

// A label of short pieces ("表扬 2", "纪律 0") that wraps only between
// pieces, never inside one, so a label keeps its number on its line. Each
// paragraph starts a line of its own; within one, the pieces are joined by
// the separator, which a break replaces. text() is what the label shows at
// its present width.
class PieceWrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit PieceWrapLabel(QWidget* parent = nullptr);

    void setParagraphs(const QList<QStringList>& paragraphs, const QString& separator);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text broken into lines for a label `width` px wide.
    QString brokenFor(int width) const;
    int textWidthFor(int width) const;
    QSize textSize(const QString& text) const;

    QList<QStringList> paragraphs_;
    QString separator_;
};
