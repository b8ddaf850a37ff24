/*
 * Draws the seat board and turns gestures on its tiles into marks. renderBoard() splits the class
 * in two: students with a seat are drawn by fillSeatGrid() in the shape of the chart, the rest by
 * fillAutoGrid() in a compact grid, which takes everyone who passes the filters when nobody is
 * seated. A gesture delivers only a student id, which the handlers look up in studentMap_ before
 * they call apply(), restoreNormal() or editNote(). Tiles are built from the members that
 * reloadNow() fills, so a new mark shows after the reload that follows its write.
 */
#include "attendance/AttendanceViewController.h"
#include "platform/KivoraError.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr quint32 kNormalTileColor = 0x16A34A;
constexpr qreal kDimmedOpacity = 0.28;
constexpr int kShownNameLength = 4;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QLabel* podiumCaption(QWidget* parent)
{
    auto* caption = new QLabel(QStringLiteral("讲  台"), parent);
    caption->setObjectName(QStringLiteral("attendancePodium"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFixedHeight(32);
    caption->setFont(FormStyle::font(14, QFont::DemiBold));
    caption->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; }")
                               .arg(AppTheme::Colors::podium().color().name()));
    return caption;
}

// Stands for a seat with nobody to mark. It is disabled and carries no student id, so there is
// nothing for a tap to act on.
AttendanceTileGrid::Tile placeholderTile(bool blocked)
{
    AttendanceTileGrid::Tile tile;
    tile.text = blocked ? QStringLiteral("不排") : QStringLiteral("空");
    tile.textColor = blocked ? AppTheme::Colors::placeholder().color() : AppTheme::Colors::subtitle().color();
    tile.background = blocked ? AppTheme::Colors::grouped().color() : AppTheme::Colors::inputFill().color();
    tile.enabled = false;
    return tile;
}

// 4 columns up to 16 students, 5 up to 25, then 6.
int autoGridColumns(qsizetype count)
{
    if (count == 0) {
        return 4;
    }
    // The square root aims at a roughly square grid: 17 students give 4.12, rounded up to 5
    // columns; 50 give 8, held down to 6; and 9 give 3, raised to 4.
    return std::clamp(int(std::ceil(std::sqrt(double(count)))), 4, 6);
}

} // namespace

void AttendanceViewController::buildBoard(QWidget* content)
{
    // The cast is unchecked, so content must already have a QVBoxLayout, as buildUI() arranges.
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    column->addWidget(podiumCaption(content));
    seatScroll_ = new QScrollArea(content);
    seatScroll_->setObjectName(QStringLiteral("attendanceSeatGrid"));
    seatScroll_->setFrameShape(QFrame::NoFrame);
    // This area scrolls sideways only. fillSeatGrid() fixes its height to suit the grid, which
    // leaves vertical scrolling to the surrounding board.
    seatScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seatScroll_->setAlignment(Qt::AlignHCenter);
    seatScroll_->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget() takes ownership.
    seatGrid_ = new AttendanceTileGrid;
    seatScroll_->setWidget(seatGrid_);
    unseatedLabel_ = FormStyle::label(QString(), 13, QFont::Medium, AppTheme::Colors::subtitle(),
                                      QStringLiteral("attendanceUnseated"), content);
    autoGrid_ = new AttendanceTileGrid(content);
    autoGrid_->setObjectName(QStringLiteral("attendanceAutoGrid"));
    QLabel* back = FormStyle::label(QStringLiteral("后  排"), 13, QFont::Medium, AppTheme::Colors::subtitle(),
                                    QStringLiteral("attendanceBackRow"), content);
    back->setAlignment(Qt::AlignCenter);
    column->addWidget(seatScroll_);
    column->addWidget(unseatedLabel_);
    column->addWidget(autoGrid_);
    column->addWidget(back);
    // The tiles hold colours resolved for one look; a change of look deals them anew.
    connect(&AppTheme::instance(), &AppTheme::styleChanged, this, [this] { renderBoard(); });
    for (AttendanceTileGrid* grid : {seatGrid_, autoGrid_}) {
        connect(grid, &AttendanceTileGrid::tileTapped, this,
                [this](const QString& id) { studentTileTap(id); });
        connect(grid, &AttendanceTileGrid::tileLongPressed, this,
                [this](const QString& id) { studentTileLongPress(id); });
    }
}

void AttendanceViewController::renderBoard()
{
    const QList<StudentListItem> visible = visibleBoardStudents();
    const bool anyoneSeated = chart_.seatedCount() >= 1;
    // The automatic grid drops students the filters reject, while the seat grid keeps and dims
    // them. If 30 students pass the filters and 28 of them have seats, the label counts 2.
    QList<StudentListItem> plain = visible;
    if (anyoneSeated) {
        fillSeatGrid();
        QSet<QString> seated;
        for (const SeatingSeat& seat : std::as_const(chart_.seats)) {
            if (seat.studentLocalId) {
                seated.insert(*seat.studentLocalId);
            }
        }
        plain.removeIf([&](const StudentListItem& student) { return seated.contains(student.localId); });
        unseatedLabel_->setText(QStringLiteral("未入座 %1 人（仍可点名）").arg(plain.size()));
    }
    fillAutoGrid(plain);
    seatScroll_->setVisible(anyoneSeated);
    unseatedLabel_->setVisible(anyoneSeated && !plain.isEmpty());
    // The automatic grid shows when nobody is seated, even if it holds only fillers, or when
    // somebody is left over beside the seat grid.
    autoGrid_->setVisible(!anyoneSeated || !plain.isEmpty());
}

void AttendanceViewController::fillSeatGrid()
{
    const int rows = int(chart_.rows);
    const int cols = int(chart_.cols);
    QList<AttendanceTileGrid::Tile> tiles;
    tiles.reserve(rows * cols);
    // Tiles are appended row by row, so row 2, column 3 of an 8-column chart is tile 2 * 8 + 3 =
    // 19. Each position must append exactly one tile, or the ones after it would slide to the
    // wrong seats.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const SeatingSeat* seat = chart_.seat(row, col);
            if (seat && seat->isBlocked) {
                tiles.append(placeholderTile(true));
                continue;
            }
            // A position without a seat entry, a seat without a student and a student id that is
            // not in studentMap_ all end as the empty placeholder.
            const auto student = seat && seat->studentLocalId ? studentMap_.constFind(*seat->studentLocalId)
                                                              : studentMap_.cend();
            tiles.append(student == studentMap_.cend() ? placeholderTile(false)
                                                       : studentTile(*student, shouldDim(*student)));
        }
    }
    QList<int> aisles;
    for (qint64 aisle : std::as_const(chart_.aisles)) {
        aisles.append(int(aisle));
    }
    seatGrid_->setSeatTiles(rows, cols, aisles, std::move(tiles));
    seatScroll_->setFixedHeight(seatGrid_->height() + 16);
}

void AttendanceViewController::fillAutoGrid(const QList<StudentListItem>& students)
{
    const int columns = autoGridColumns(students.size());
    QList<AttendanceTileGrid::Tile> tiles;
    for (const StudentListItem& student : students) {
        tiles.append(studentTile(student, shouldDim(student)));
    }
    // Pads the last row with invisible, disabled tiles: 18 students in 5 columns get 2 fillers to
    // make 20, and no students at all give one row of 4.
    while (tiles.isEmpty() || tiles.size() % columns != 0) {
        AttendanceTileGrid::Tile filler;
        filler.background = Qt::transparent;
        filler.enabled = false;
        tiles.append(filler);
    }
    autoGrid_->setPlainTiles(columns, std::move(tiles));
}

AttendanceTileGrid::Tile AttendanceViewController::studentTile(const StudentListItem& student,
                                                               bool dimmed) const
{
    AttendanceTileGrid::Tile tile;
    tile.studentLocalId = student.localId;
    const QString shown = TextCleanup::characterCount(student.name) > kShownNameLength
                              ? TextCleanup::firstCharacters(student.name, kShownNameLength)
                              : student.name;
    // A mark adds a second line with its kind and a nearly solid tint under white text. Unmarked
    // tiles keep a faint green, so the marked ones stand out.
    const auto mark = abnormal_.constFind(student.localId);
    if (mark != abnormal_.cend()) {
        tile.text = shown + QLatin1Char('\n') + mark->kind.displayTitle();
        tile.background = withAlpha(AppTheme::attendanceTint(mark->kind).color(), 0.88);
        tile.textColor = Qt::white;
    } else {
        tile.text = shown;
        tile.background = withAlpha(AppTheme::fixed(kNormalTileColor), 0.18);
        tile.textColor = AppTheme::Colors::title().color();
    }
    tile.numberMark = names_.numberMark(student.localId);
    if (!tile.numberMark.isEmpty()) {
        tile.toolTip = names_.of(student);
    }
    tile.opacity = dimmed ? kDimmedOpacity : 1;
    return tile;
}

QList<StudentListItem> AttendanceViewController::visibleBoardStudents() const
{
    return visibleStudents();
}

// The exact opposite of passes(). Change the two together, or the seats would dim by a different
// rule than the list filters by.
bool AttendanceViewController::shouldDim(const StudentListItem& student) const
{
    if (onlyAbnormal_ && !abnormal_.contains(student.localId)) {
        return true;
    }
    return !matchesKeyword(student);
}

void AttendanceViewController::studentTileTap(const QString& studentLocalId)
{
    const auto found = studentMap_.constFind(studentLocalId);
    if (found == studentMap_.cend()) {
        return;
    }
    // The store write reloads the screen, replacing the map.
    const StudentListItem student = *found;
    // No brush means the "正常" chip is selected, so the tap clears the mark instead of setting one.
    if (brush_) {
        apply(*brush_, student);
        return;
    }
    restoreNormal(student);
}

void AttendanceViewController::studentTileLongPress(const QString& studentLocalId)
{
    const auto student = studentMap_.constFind(studentLocalId);
    if (student != studentMap_.cend()) {
        // No copy is needed here: editNote() is done with the student before anything is saved,
        // and its callback holds only the mark's id.
        editNote(*student);
    }
}
