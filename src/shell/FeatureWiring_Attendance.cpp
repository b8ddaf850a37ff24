/*
 * Registers the attendance screen under "考勤", with a new instance for each request.
 */
#include "shell/FeatureWiringParts.h"

#include "attendance/AttendanceViewController.h"
#include "shell/FeatureRouter.h"

void FeatureWiring::wireAttendance()
{
    FeatureRouter::registerModule(QStringLiteral("考勤"), [] { return new AttendanceViewController; });
}
