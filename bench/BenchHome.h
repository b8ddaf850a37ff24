#pragma once

#include <QString>
#include <QStringList>

// Points KIVORA_HOME at a fresh temporary folder and closes the shared database,
// so a benchmark starts from an empty installation.
QString freshBenchHome();

// A fresh installation with one current class and no student; returns the
// class's id.
QString freshBenchClass();

// A fresh installation with one current class of `count` students named 学生1 …
// and numbered 1 …; returns their ids in that order.
QStringList freshClassWithStudents(int count);
