#pragma once

// The sections of a student's archive export; the raw values are stored.
enum class StudentExportSection {
    Basic = 0,
    Attendance = 1,
    Behavior = 2,
    Scores = 3,
    Mistakes = 4,
    Comments = 5,
    Points = 6,
    Residence = 7,
};
