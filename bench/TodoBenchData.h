#pragma once

#include <QString>

// A fresh installation whose current class holds `done` done and `open` open
// to-dos (the first `calendarMarked` open ones marked for the calendar), all
// inserted in one transaction. Returns the class id.
QString freshClassWithTodos(int done, int open, int calendarMarked = 0);
