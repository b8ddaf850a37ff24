#pragma once

#include "storage/AttendanceKindDef.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class QMenu;
class RecordListView;
class SegmentedControl;

// "考勤设置": how roll call shows the class (seat board or list) and the
// class's attendance kinds: add, rename and recolour, delete, restore the
// built-ins. The kinds reload from the store's change notification.
class AttendanceKindSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit AttendanceKindSettingsViewController(QWidget* parent = nullptr);

    const QList<AttendanceKindDef>& items() const { return items_; }

    void addTap();
    void restoreTap();
    // Step 1 of adding (no kind) or editing: the name.
    // `draft` is a name typed before, shown in the field as the teacher's change.
    void edit(const std::optional<AttendanceKindDef>& existing, const QString& draft = QString());
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);
    void deleteRow(int row);

    // A fresh class-own kind code: "c_" and 12 hexadecimal digits.
    static QString newKindCode();

private:
    void buildList(QWidget* parent);
    void reload();
    void deleteKind(const AttendanceKindDef& kind);
    void layoutChanged(int index);
    // Step 1's check, before the colour is asked: a refusal shows over
    // `prompt`, which keeps the name.
    bool nameChecked(QWidget* prompt, const QString& title, const std::optional<AttendanceKindDef>& existing);
    void pickColor(const QString& title, const std::optional<AttendanceKindDef>& existing);
    // The kind to store: `existing` renamed and recoloured, or a new one.
    AttendanceKindDef kindOf(const QString& title, qint64 colorHex,
                             const std::optional<AttendanceKindDef>& existing) const;
    void commit(const QString& title, qint64 colorHex, const std::optional<AttendanceKindDef>& existing);

    QList<AttendanceKindDef> items_;
    RecordListView* list_ = nullptr;
    SegmentedControl* layoutSwitch_ = nullptr;
};
