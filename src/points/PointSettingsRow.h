#pragma once

#include "points/PointListRow.h"

class QLabel;

// One row of the point settings: a title with a detail line and an optional
// accessory at the trailing edge (a switch, a pet badge, a disclosure arrow),
// or a centred action title. Clickable rows run onTap (click, Enter); rows
// with onDelete offer "删除" in their context menu, and on the Delete and
// Backspace keys after asking deleteQuestion (with deleteNote under it).
class PointSettingsRow : public PointListRow {
    Q_OBJECT
public:
    enum class Kind { Detail, CenteredAction };

    PointSettingsRow(Kind kind, const QString& objectName, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& detail = QString());
    void setTitleColor(const QColor& color);
    void setAccessory(QWidget* accessory);
    void setDisclosure(bool shown);

    QString titleText() const;
    QString detailText() const;
    QWidget* accessory() const { return accessory_; }

    std::function<void()> onTap;
    std::function<void()> onDelete;
    QString deleteQuestion;
    QString deleteNote;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    std::function<void()> rowAction() const override;

private:
    void tap();
    void askBeforeDelete();

    QLabel* titleLabel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
    QLabel* disclosure_ = nullptr;
    QWidget* accessory_ = nullptr;
};
