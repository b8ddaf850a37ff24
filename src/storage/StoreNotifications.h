#pragma once

#include <QString>
#include <functional>

class QObject;
#include <QVariantMap>

// The change notifications that stores post after a successful write and that
// screens observe to reload.
namespace StoreNotifications {

inline const QString classDidChange = QStringLiteral("kivora.classDidChange");
inline const QString studentDataDidChange = QStringLiteral("kivora.studentDataDidChange");
inline const QString todoDidChange = QStringLiteral("kivora.todoDidChange");
inline const QString timetableDidChange = QStringLiteral("kivora.timetableDidChange");
inline const QString seatingDidChange = QStringLiteral("kivora.seatingDidChange");
inline const QString mistakeDidChange = QStringLiteral("kivora.mistakeDidChange");
inline const QString countdownDidChange = QStringLiteral("kivora.countdownDidChange");
inline const QString sceneryDidChange = QStringLiteral("kivora.sceneryDidChange");
inline const QString homeworkDidChange = QStringLiteral("kivora.homeworkDidChange");
inline const QString swapDidChange = QStringLiteral("kivora.swapDidChange");
inline const QString dutyDidChange = QStringLiteral("kivora.dutyDidChange");
inline const QString workLogDidChange = QStringLiteral("kivora.workLogDidChange");
inline const QString pointDidChange = QStringLiteral("kivora.pointDidChange");
inline const QString guardianRelationDidChange = QStringLiteral("kivora.guardianRelationDidChange");
inline const QString homeFeaturesDidChange = QStringLiteral("kivora.homeFeaturesDidChange");
inline const QString todoKindsDidChange = QStringLiteral("kivora.todoKindsDidChange");
inline const QString todoShortcutsDidChange = QStringLiteral("kivora.todoShortcutsDidChange");
inline const QString todoVoiceFabModeDidChange = QStringLiteral("kivora.todoVoiceFabModeDidChange");
inline const QString workLogKindsDidChange = QStringLiteral("kivora.workLogKindsDidChange");
inline const QString appIdentityDidChange = QStringLiteral("kivora.appIdentityDidChange");
inline const QString macSelectFeature = QStringLiteral("kivora.macSelectFeature");
// The user-info key of macSelectFeature: the title of the feature to open.
inline const QString selectFeatureObjectKey = QStringLiteral("object");

// The user-info key of a studentDataDidChange that changed one part of the
// students' data only, with that part (one of the values below) as its value.
// Without it anything may have changed, the roster included.
inline const QString studentDataPartKey = QStringLiteral("part");
inline const QString behaviorNotesPart = QStringLiteral("behaviorNotes");
inline const QString commentsPart = QStringLiteral("comments");
inline const QString commentBankPart = QStringLiteral("commentBank");
// With a part, the user-info key of the one student whose data changed, when
// the change touched one only.
inline const QString studentDataStudentKey = QStringLiteral("student");

// Posts one notification. Inside a database transaction it waits for the
// outermost commit and is dropped on rollback.
void post(const QString& name, const QVariantMap& userInfo = {});
// Posts studentDataDidChange for a change of `part` only, of the student
// `studentLocalId` only when one is given.
void postStudentDataPart(const QString& part, const QString& studentLocalId = QString());
// The part a studentDataDidChange changed, or an empty string when it may
// have changed anything.
QString changedStudentDataPart(const QVariantMap& userInfo);
// The one student whose data of that part changed, or an empty string.
QString changedStudent(const QVariantMap& userInfo);
// Whether a studentDataDidChange may have changed the students themselves:
// their notes, comments and the comment bank are not the roster.
bool rosterMayHaveChanged(const QVariantMap& userInfo);
// Calls `then` on every studentDataDidChange that may have changed the
// students themselves, for as long as `context` lives.
void observeRosterChanges(QObject* context, const std::function<void()>& then);
// Asks the main window to open the feature with this title; screens of a
// feature use it instead of calling into the shell.
void postSelectFeature(const QString& title);
// What a change of the current class announces: classDidChange, then the
// twelve data notifications in their fixed order.
void postClassChangeSequence();

} // namespace StoreNotifications
