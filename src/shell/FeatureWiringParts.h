#pragma once

// One function per feature that has landed, each in FeatureWiring_<Feature>.cpp,
// called once by FeatureWiring::install(). A new feature adds its own file, a
// declaration here and a call there.
namespace FeatureWiring {

void wireShell();
void wireAttendance();
void wireComments();
void wireDuty();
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

} // namespace FeatureWiring
