#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs an independent reader (unzip, python3) and returns what it printed.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

inline ToolResult runTool(const QString& program, const QStringList& arguments,
                          const QString& workingDir = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, process.readAll()};
    }
    return {process.exitCode(), process.readAll()};
}
