#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QPushButton;

// A titled grid of toggle chips, two per row, for choosing several texts. It
// reports nothing: the host reads selected() when it saves.
class ChipGroupView : public QWidget {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(QStringList selectedTexts READ selectedTexts USER true)
public:
    ChipGroupView(const QString& title, const QStringList& options, const QStringList& selected,
                  QWidget* parent = nullptr);

    // May hold texts that are no option; they are kept and paint nothing.
    QSet<QString> selected() const { return selected_; }
    void setSelected(const QSet<QString>& selected);
    // selected(), sorted.
    QStringList selectedTexts() const;

    QStringList options() const { return options_; }
    // The chips in option order.
    QList<QPushButton*> chips() const { return buttons_; }

private:
    QPushButton* makeChip(const QString& option);
    void chipTap(QPushButton* chip);
    void refresh();

    QSet<QString> selected_;
    QStringList options_;
    QList<QPushButton*> buttons_;
};
