#pragma once

#include <QListWidget>

struct AdaptiveColor;

// A list of row widgets that fills its pane: no frame, pixel scrolling, never
// sideways, `background` behind the rows, the selected one in the kit's
// selection look (RowSelectionLook). A click or Enter on a row says
// rowOpened, Delete or Backspace on the current row says deleteRequested,
// and widthChanged comes whenever the rows' width changes, for the screen to
// size its rows again.
class RowWidgetList : public QListWidget {
    Q_OBJECT
public:
    RowWidgetList(const QString& objectName, const AdaptiveColor& background, QWidget* parent = nullptr);

Q_SIGNALS:
    void rowOpened(int row);
    void deleteRequested(int row);
    void widthChanged(int width);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int fittedWidth_ = -1;
};
