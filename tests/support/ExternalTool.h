/*
 * Runs a program to its end and hands back its exit code with what it printed, blocking the
 * calling test meanwhile. Standard output and standard error arrive mixed in one array.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs an independent reader (unzip, python3) and returns what it printed.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

// `environment` adds or replaces variables ("LANG=C.UTF-8").
inline ToolResult runTool(const QString& program, const QStringList& arguments,
                          const QString& workingDir = {}, const QStringList& environment = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty()) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : environment) {
            // Splits at the first '=' only, so "A=b=c" sets A to "b=c".
            variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        }
        process.setProcessEnvironment(variables);
    }
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(program, arguments);
    // A program that can't start, crashes or runs past 60 seconds yields -1 with whatever it had
    // printed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, process.readAll()};
    }
    return {process.exitCode(), process.readAll()};
}
