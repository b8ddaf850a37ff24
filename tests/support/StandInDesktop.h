#pragma once

#include "EnvironmentScope.h"
#include "UiTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the desktop while it lives: its own folders of programs,
// with the system's MIME types beside them, and an xdg-open on PATH that
// notes each path it is handed and answers as told (0: a program took it;
// 3, as when the only program needs a terminal the desktop lacks: none did).
class StandInDesktop {
public:
    StandInDesktop()
        : folders_{{"XDG_DATA_HOME", path("share").toUtf8()},
                   {"XDG_DATA_DIRS", systemFolder().toUtf8()},
                   {"XDG_CONFIG_HOME", path("config").toUtf8()},
                   {"XDG_CONFIG_DIRS", path("config-system").toUtf8()},
                   {"PATH", path("bin").toUtf8() + ":/usr/bin:/bin"}}
    {
        QDir().mkpath(path("bin"));
        openerStarts(true);
        answer(0);
    }

    // Whether xdg-open can be started at all: when not, it is there but its
    // interpreter is not, as when the system refuses to start a program.
    void openerStarts(bool starts) const
    {
        QFile opener(path("bin/xdg-open"));
        opener.open(QIODevice::WriteOnly);
        opener.write((starts ? "#!/bin/sh\n" : "#!/nonexistent/sh\n") +
                     ("printf '%s\\n' \"$1\" >> '" + path("opened").toUtf8() + "'\nwhile [ -e '" +
                      path("held").toUtf8() + "' ]; do sleep 0.05; done\nexit $(cat '" +
                      path("answer").toUtf8() + "')\n"));
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Installs a program that names `types` (MIME types) in its desktop entry.
    void install(const QStringList& types) const
    {
        QDir().mkpath(path("share/applications"));
        QFile entry(path("share/applications/program%1.desktop").arg(++programs_));
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\nName=Program\nExec=program %f\nMimeType=" +
                    types.join(';').toUtf8() + ";\n");
    }

    // Whether xdg-open keeps its answer back, as a desktop does while it
    // starts a program: held, it notes each path and waits until let go.
    void holdAnswers(bool held) const
    {
        QFile file(path("held"));
        if (held) {
            file.open(QIODevice::WriteOnly);
        } else {
            file.remove();
        }
    }

    // What xdg-open answers from now on.
    void answer(int exitCode) const
    {
        QFile file(path("answer"));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::number(exitCode));
    }

    // The paths handed to xdg-open so far.
    QStringList opened() const
    {
        QFile file(path("opened"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The same once `count` have come, or after a few seconds.
    QStringList opened(qsizetype count) const
    {
        UiTest::waitUntil([&] { return opened().size() >= count; });
        return opened();
    }

private:
    QString path(const QString& relative) const { return home_.path() + '/' + relative; }

    // The system's folder, with its MIME types and no program. It lives as
    // long as the test program: Qt keeps reading the MIME types from where it
    // first found them for a few seconds after the desktop is put back.
    static QString systemFolder()
    {
        static QTemporaryDir folder;
        static const bool linked = QFile::link("/usr/share/mime", folder.filePath("mime"));
        Q_UNUSED(linked);
        return folder.path();
    }

    QTemporaryDir home_;
    EnvironmentScope folders_;
    mutable int programs_ = 0;
};
