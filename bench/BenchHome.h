#pragma once

#include <QString>

// Points KIVORA_HOME at a fresh temporary folder and closes the shared database,
// so a benchmark starts from an empty installation.
QString freshBenchHome();
