#pragma once

#include <QFile>
#include <QTemporaryDir>

// Points XDG_RUNTIME_DIR at an owner-only folder of this test run, before the
// application object exists: Qt then has nothing to warn about, and the tests'
// sockets never meet those of a Kivora the teacher is running.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir()
    {
        if (dir_.isValid()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
        }
    }

private:
    QTemporaryDir dir_;
};
