#pragma once

#include <QListWidget>
#include <functional>

class QLabel;

// The inset-grouped table of the duty screens: sections of rows on cards,
// each section with an optional header and footer line. A row is painted from
// its texts, or is a widget of its own where it holds a control. Rows are told apart
// by (section, row); a click or Enter activates a row, and a row that may be
// deleted offers "删除" in its context menu, and asks for its deletion on the
// Delete and Backspace keys (the screen asks the teacher first).
class DutyGroupedList : public QListWidget {
    Q_OBJECT
public:
    explicit DutyGroupedList(QWidget* parent = nullptr);

    void clearAll();
    void addHeader(const QString& text);
    void addFooter(const QString& text);
    // `content` becomes the row's widget.
    void addRow(QWidget* content, int section, int row);
    // A row painted from its texts, as makeCell() would lay them out: lists
    // that grow with the class (the students of a group) hold no widget per row.
    void addCell(const QString& title, const QString& detail, bool disclosure, int section, int row);

    // The widget of a row, or nullptr (also for a painted row).
    QWidget* rowWidget(int section, int row) const;
    // The texts of a painted row; empty for a row of its own widget.
    QString rowTitle(int section, int row) const;
    QString rowDetail(int section, int row) const;
    // Where the row is, in the viewport; empty when there is no such row.
    QRect rowRect(int section, int row) const;
    int rowCount(int section) const;
    // Where the list's item `index` stands as a row; false for a header, a
    // footer or no item.
    bool rowAt(int index, int& section, int& row) const;
    // The header and footer texts in order.
    QStringList headers() const;
    QStringList footers() const;

    // Which rows offer "删除"; none by default.
    std::function<bool(int section, int row)> deletable;

    // The row's context menu, or nullptr when it has nothing to offer.
    QMenu* contextMenuFor(int section, int row);

    // A row widget with a title, an optional detail line, and a disclosure
    // chevron or a trailing widget.
    static QWidget* makeCell(const QString& title, const QString& detail, bool disclosure,
                             QWidget* trailing = nullptr);

Q_SIGNALS:
    void rowActivated(int section, int row);
    // "删除" chosen in the row's menu.
    void deleteRequested(int section, int row);
    // Delete or Backspace pressed on the row.
    void deleteKeyPressed(int section, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class RowCell;

    QListWidgetItem* itemOf(int section, int row) const;
    void addText(const QString& text, int kind);
    QStringList texts(int kind) const;
    bool positionOf(const QListWidgetItem* item, int& section, int& row) const;
};
