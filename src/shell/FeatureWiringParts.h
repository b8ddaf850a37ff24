#pragma once

#include <QString>

// One function per feature that has landed, each in FeatureWiring_<Feature>.cpp,
// called once by FeatureWiring::install(). A new feature adds its own file, a
// declaration here and a call there.
namespace FeatureWiring {

void wireShell();
void wireAttendance();
void wireComments();
void wireDuty();
void wireGrades();
void wireHomework();
void wireMistakes();
void wirePoints();
void wireSeating();
void wireStudents();
void wireStudentArchive();
void wireTimetable();
void wireTodos();
void wireCountdowns();
void wireClassBuilding();
void wireWidget();
void wireBackup();
void wireWorkLog();

// The name a screen opened by a student's id shows, with the number where the
// class has two of that name: "学生" when the roster cannot be read or does
// not list the student.
QString studentName(const QString& studentLocalId);

} // namespace FeatureWiring
