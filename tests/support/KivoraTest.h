#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Every test gets a fresh KIVORA_HOME (documents, preferences, temporary
// folder), a closed shared database and reloaded user defaults.
class KivoraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString homePath() const { return home_.path(); }
    QString documentsPath() const;

    // The user message of the error `work` throws; empty when it throws none.
    static QString messageOf(const std::function<void()>& work);

    // The permission bits of a file or folder (0600, 0700 …); -1 when missing.
    static int fileMode(const QString& path);

    // Registers a reset that every test's set-up runs (for caches kept by
    // shared stores).
    static void addResetHook(std::function<void()> hook);

private:
    QTemporaryDir home_;
};

// The absolute path of a file under tests/fixtures ("spreadsheet/written.xlsx").
QString fixturePath(const QString& relative);

// Resets shared state without a fixture (used by KivoraTest and by benchmarks).
void resetKivoraSharedState(const QString& home);

// Readable failure output for Qt strings.
#include <ostream>
inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}
