#pragma once

#include "attendance/AttendanceTileGrid.h"
#include "seating/SeatingChart.h"
#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <optional>

class ChipRow;
class DayStepBar;
class QLabel;
class QLineEdit;
class AttendanceRollRows;
class QScrollArea;
class RecordListView;
class SegmentedControl;

// "异常考勤": the daily roll call of abnormal attendance. The teacher picks a
// day and a kind, then marks students on the seat board or in the list; a
// student without a mark counts as present and nothing is written for them.
class AttendanceViewController : public ViewController {
    Q_OBJECT
public:
    enum class LayoutMode { board, list };

    static constexpr const char* layoutKey = "kivora.attendance.layout";
    static LayoutMode storedLayout();

    explicit AttendanceViewController(QWidget* parent = nullptr);

    void reload();
    void viewWillAppear() override;

    // The marking rule: a mark of `kind` is cleared, any other becomes `kind`
    // keeping its note.
    void apply(const AttendanceKind& kind, const StudentListItem& student);
    void editNote(const StudentListItem& student);

    QDate selectedDate() const;
    std::optional<AttendanceKind> brush() const { return brush_; }
    LayoutMode layoutMode() const { return layoutMode_; }
    QList<StudentListItem> visibleStudents() const;

private:
    void buildUI();
    void rebuildKindChips();
    void brushTap(int index);
    void refreshHeader();
    void updateEmpty();
    void applyLayoutVisibility();
    void filterChanged(int index);
    void searchChanged(const QString& text);
    RecordListView* makeList();
    void applyListFilter();
    void restoreNormal(const StudentListItem& student);
    void openStudent(const StudentListItem& student);
    void openStats();
    void openKinds();
    void reloadNow();
    QString dayText() const;
    bool passes(const StudentListItem& student) const;
    bool matchesKeyword(const StudentListItem& student) const;

    // The seat board.
    void buildBoard(QWidget* content);
    void renderBoard();
    void fillSeatGrid();
    void fillAutoGrid(const QList<StudentListItem>& students);
    QList<StudentListItem> visibleBoardStudents() const;
    bool shouldDim(const StudentListItem& student) const;
    AttendanceTileGrid::Tile studentTile(const StudentListItem& student, bool dimmed) const;
    void studentTileTap(const QString& studentLocalId);
    void studentTileLongPress(const QString& studentLocalId);

    QList<StudentListItem> students_;
    QHash<QString, StudentListItem> studentMap_;
    StudentShownName names_;
    QHash<QString, AttendanceRecord> abnormal_;
    QList<AttendanceKind> kinds_;
    SeatingChart chart_;
    QString keyword_;
    bool onlyAbnormal_ = false;
    LayoutMode layoutMode_ = LayoutMode::board;
    std::optional<AttendanceKind> brush_ = AttendanceKind::late();
    CoalescedReload reloads_;

    DayStepBar* dayBar_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    ChipRow* kindBar_ = nullptr;
    QLineEdit* searchBar_ = nullptr;
    AttendanceRollRows* rows_ = nullptr;
    RecordListView* tableView_ = nullptr;
    // Rows are listed only while the list is shown.
    bool rowsStale_ = true;
    QStringList kindChipKeys_;
    QScrollArea* boardScroll_ = nullptr;
    QScrollArea* seatScroll_ = nullptr;
    AttendanceTileGrid* seatGrid_ = nullptr;
    QLabel* unseatedLabel_ = nullptr;
    AttendanceTileGrid* autoGrid_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
