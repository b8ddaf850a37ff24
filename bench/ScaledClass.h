#pragma once

#include <QStringList>

// A fresh installation whose current class has `count` students as a
// teacher's import leaves them: every one with a guardian and a phone, some
// with family situations, names of `nameLength` characters (0: 学生1 …),
// numbered 1 …. Returns their ids in number order.
QStringList fillScaledClass(int count, int nameLength = 0);
