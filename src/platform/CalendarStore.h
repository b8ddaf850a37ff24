#pragma once

#include "platform/CalendarEvent.h"
#include "platform/SpeechRecognizer.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The program's own calendar "Kivora": one iCalendar file, Kivora.ics in the
// Documents folder, that any calendar program can subscribe to. Events are
// changed in memory and the file is rewritten whole, owner-only, by commit(),
// and only when its content changed; events the program did not write
// survive every rewrite. Used on the main thread only.
class CalendarStore {
public:
    static const QString calendarTitle;
    static constexpr quint32 calendarColor = 0x7C3AED;

    static CalendarStore& shared();
    ~CalendarStore();

    QString filePath() const;

    // Access is always full on the desktop; tests can refuse it.
    PlatformAuthorization authorizationStatus() const;
    // `completion` gets whether access is granted, on the main thread.
    void requestFullAccess(std::function<void(bool granted)> completion);
    void setAuthorizationForTesting(std::optional<PlatformAuthorization> status);

    // The calendar's identifier; nothing while the file does not exist.
    std::optional<QString> calendarIdentifier();
    // Creates the empty calendar file and returns its identifier; throws CalendarStoreError.
    QString makeCalendar();

    std::optional<CalendarEvent> event(const QString& identifier);
    // Inserts or replaces the event (a new identifier when it has none) and
    // returns its identifier; writes at once unless `commitNow` is false.
    QString save(const CalendarEvent& event, bool commitNow = true);
    // Removes the event, if there is one; writes at once unless `commitNow` is false.
    void remove(const QString& identifier, bool commitNow = true);
    // Writes the file when the calendar changed since it was read or written.
    // On failure the unsaved changes are dropped and CalendarStoreError is thrown.
    void commit();
    // How many times commit() wrote the file.
    int writeCount() const { return writeCount_; }

    // Tests: every write fails until switched off again.
    void failWritesForTesting(bool fail) { failWrites_ = fail; }
    // Tests: forgets what was read, so the next call reads the file again.
    void reset();

private:
    CalendarStore();

    struct Calendar;
    Calendar& loaded();

    std::unique_ptr<Calendar> calendar_;
    std::optional<PlatformAuthorization> testAuthorization_;
    bool failWrites_ = false;
    int writeCount_ = 0;
};
