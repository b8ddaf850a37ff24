#pragma once

#include "storage/SharedStore.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"
#include "timetable/TimetableSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The only writer of the current class's timetable boards, their periods and
// lessons. Nearly every operation first makes sure the class's boards exist
// (ensureReady()); writes post "kivora.timetableDidChange" after their commit.
// Without a current class every operation throws ClassStoreError NoClass.
class TimetableStore : public SharedStore<TimetableStore> {
public:
    // The insert-after token that places a period before all others.
    static inline const QString placeAtStart = QStringLiteral("__start__");

    // Upgrades a timetable kept before boards existed, seeds the class board
    // and the personal board, repairs a missing one or a missing current
    // board, and mirrors the current board's term settings. Posts nothing.
    void ensureReady();

    // Boards.
    QList<TimetableBoard> listBoards();
    TimetableBoard currentBoard();
    void switchBoard(const QString& localId);
    TimetableBoard createCustomBoard(const QString& title);
    void renameBoard(const QString& localId, const QString& title);
    void deleteBoard(const QString& localId);
    void saveSettings(const TimetableSettings& settings);
    void saveWeekdayCount(int count);

    // Periods of a board, by sort order; the others work on the current board.
    QList<TimetablePeriod> listPeriods(const QString& boardId);
    void addPeriod(const QString& title, const QString& startTime, const QString& endTime,
                   const QString& insertAfterLocalId, quint32 colorHex);
    void reorderPeriods(const QStringList& orderedLocalIds);
    void movePeriod(const QString& localId, const QString& insertAfterLocalId);
    // Writes the period; a shift other than 0 moves every later period by
    // that many minutes (clamped to 00:00 … 23:59).
    void updatePeriod(const TimetablePeriod& period, int shiftFollowingByMinutes);
    void deletePeriod(const QString& localId);
    void restoreDefaultPeriods();
    // `existingIds` without `placeId`, then `placeId` first ("__start__"),
    // after `insertAfterLocalId` when it is among them, else last.
    static QStringList orderedIdsAfterPlace(const QStringList& existingIds, const QString& placeId,
                                            const QString& insertAfterLocalId);

    // Lessons. A slot holds several lessons only when their weeks do not overlap.
    QList<TimetableLesson> listLessons(const QString& boardId);
    // The live lessons of a slot of the current board, in the order they were stored.
    QList<TimetableLesson> lessonsAt(TimetableWeekday weekday, const QString& periodId);
    void saveLesson(TimetableLesson lesson, bool notifyChange);
    void deleteLesson(const QString& localId);
    // Exchanges the lessons of two slots of the current board.
    void swapSlots(TimetableWeekday fromWeekday, const QString& fromPeriodId, TimetableWeekday toWeekday,
                   const QString& toPeriodId);
    void clearAllLessons(bool notifyChange);

    // A live board of the class read whole; the current board stays as it is.
    TimetableSnapshot loadSnapshot(const QString& boardId);
    TimetableSnapshot loadPersonalSnapshot();

private:
    friend SharedStore;

    TimetableStore() = default;

    void migrateLegacyBoardsIfNeeded(const QString& owner);
    void seedDefaultBoards(const QString& owner);
    void ensureBuiltinKinds(const QString& owner);
    std::optional<TimetableBoard> loadCurrentBoard(const QString& owner);
    std::optional<TimetableBoard> loadBoard(const QString& localId);
    QList<TimetableBoard> liveBoards(const QString& owner, const QString& order);
    void insertDefaultPeriodsLocked(const QString& owner, const QString& boardId, qint64 now);

    std::optional<TimetablePeriod> period(const QString& localId);
    QList<TimetablePeriod> periodsOf(const QString& boardId);
    static void validatePeriod(const QString& title, const QString& startTime, const QString& endTime);
    void shiftFollowingLocked(const QString& boardId, int afterSortOrder, int minutes, qint64 now);
    void renumberPeriodsLocked(const QString& boardId, qint64 now);

    std::optional<TimetableLesson> lessonById(const QString& localId);
    QList<TimetableLesson> lessonsAtLocked(TimetableWeekday weekday, const QString& periodId,
                                           const QString& boardId);
    void writeLessonLocked(TimetableLesson lesson, qint64 now);
};
