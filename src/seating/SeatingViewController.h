#pragma once

#include "seating/SeatingArrange.h"
#include "seating/SeatingAvoidPair.h"
#include "seating/SeatingChart.h"
#include "seating/SeatingExcelImportResult.h"
#include "seating/SeatingShift.h"
#include "storage/StudentListItem.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SeatingGridView;
class SegmentedControl;

// "座位表": the current class's working chart as a grid of seats between the
// podium and the back row, from the teacher's or the students' side. A click
// opens a seat's menu, holding a seat drags it onto another; the action bar
// arranges, seats at random, shifts, and opens the layout, avoid-pair and
// history screens; "表格" exchanges the chart with files. Every change is
// saved at once and shown when the store announces it.
class SeatingViewController : public ViewController {
    Q_OBJECT
public:
    explicit SeatingViewController(QWidget* parent = nullptr);

    void reload();
    void viewWillAppear() override;
    void viewDidAppear() override;

    const SeatingChart& chart() const { return chart_; }
    SeatingGridView* grid() const { return grid_; }

    static constexpr const char* didPromptLayoutKey = "kivora.seating.didPromptLayout";

private:
    void buildUI();
    QWidget* makeActionBar();
    void viewChanged(int index);
    void applyPerspective();
    void renderGrid();

    void seatTap(qint64 row, qint64 col, QWidget* anchor);
    void pickStudent(qint64 row, qint64 col);
    void updateSeat(qint64 row, qint64 col, const std::optional<QString>& studentId, bool blocked);
    void swapSeats(qint64 fromRow, qint64 fromCol, qint64 toRow, qint64 toCol);
    // Stores the chart; on failure says "无法保存" and returns false.
    bool save(const SeatingChart& chart);
    void presentSetupIfNeeded();

    void arrangeTap();
    void runArrange(SeatingArrange::Mode mode);
    void runShift(SeatingShift::Direction direction);
    void randomTap();
    void runRandom(bool fillEmptyOnly);
    void layoutTap();
    void avoidTap();
    void historyTap();
    void pushEditor(ViewController* editor);
    QWidget* sheetAnchor() const;

    void sheetTap();
    void shareTemplate();
    void pickImport();
    void importFile(const FilePicker::Handle& file, const QString& sheet = {});
    // Students the chart seats now whom `imported` leaves without a seat.
    int studentsLosingSeats(const SeatingChart& imported) const;
    void saveImported(const SeatingChart& imported, const SeatingExcelImportResult& result);
    void exportPDF();
    void exportExcel();
    // Makes the file and hands it to the share sheet, or says `failureTitle`.
    void shareOrAlert(const QString& failureTitle, const std::function<QString()>& makeFile);

    SeatingChart chart_;
    QList<StudentListItem> students_;
    QHash<QString, StudentListItem> studentMap_;
    QList<SeatingAvoidPair> avoid_;
    bool studentView_ = false;
    bool didPresentSetup_ = false;
    bool reloading_ = false;
    bool reloadWhenShown_ = false;

    SegmentedControl* viewSwitch_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QPushButton* arrangeButton_ = nullptr;
    QLabel* boardLabel_ = nullptr;
    SeatingGridView* grid_ = nullptr;
    QLabel* backLabel_ = nullptr;
    QVBoxLayout* stageLayout_ = nullptr;
};
