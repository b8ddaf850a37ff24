#pragma once

#include <QListView>

// A list of rows from top to bottom that is never wider than its pane. Its
// rows are measured at the width the list shows them (keeping room for the
// vertical scroll bar before it appears), so a row's texts and its trailing
// marks (an urgent dot, a chevron) stay in view at every window size; when
// the list's width changes the rows are measured again; it never scrolls
// sideways. Every list of records uses it in place of a plain QListView.
class RowListView : public QListView {
    Q_OBJECT
public:
    explicit RowListView(QWidget* parent = nullptr);

    // The width a row is measured at.
    int rowWidth() const;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void resizeEvent(QResizeEvent* event) override;
};
