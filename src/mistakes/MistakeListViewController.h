#pragma once

#include "mistakes/MistakeRecord.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <optional>

class ChipRow;
class ImagePickHelper;
class MistakeListModel;
class QImage;
class QLabel;
class QMenu;
class RecordListView;
class SegmentedControl;

// The mistakes notebook of the class, or of one student: a summary, the
// status filter, subject chips with quick-add chips, and the records. A click
// or Return opens a record; its context menu marks it mastered (or back) and
// deletes it, Delete asks first.
class MistakeListViewController : public ViewController {
    Q_OBJECT
public:
    explicit MistakeListViewController(const std::optional<QString>& studentLocalId = std::nullopt,
                                       const std::optional<QString>& studentName = std::nullopt,
                                       QWidget* parent = nullptr);

    void reload();
    // The capture sheet, for a subject or (none) 语文.
    void presentCapture(const std::optional<Subject>& subject);
    void cameraTap();
    void openStats();
    // The row's context menu (nullptr for no row).
    QMenu* contextMenuFor(int row);
    QList<MistakeRecord> visibleItems() const;

    void viewWillAppear() override;

private:
    void buildUI();
    void buildList();
    void loadItems();
    void rebuildChips();
    void refreshRows();
    void chipTapped(int index);
    MistakeRecord blankRecord(const std::optional<Subject>& subject) const;
    void openEdit(const MistakeRecord& record);
    void openEditWith(const QImage& image, const std::optional<Subject>& subject);
    void toggleMastered(const QString& localId);
    void deleteRecord(const QString& localId);

    std::optional<QString> studentLocalId_;
    std::optional<QString> studentName_;
    QList<MistakeRecord> items_;
    QHash<QString, QString> students_;
    int filterIndex_ = 0;
    QString subjectFilter_ = QStringLiteral("全部");
    ImagePickHelper* imagePicker_ = nullptr;

    QLabel* statsLabel_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    MistakeListModel* model_ = nullptr;
    RecordListView* list_ = nullptr;
};
