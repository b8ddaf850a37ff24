#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every error the system reports to the teacher. Each store's error type
// derives from it and carries the Chinese text to show.
class KivoraError : public std::exception {
public:
    explicit KivoraError(QString message);

    // The text a screen shows (after KivoraErrorMessage::sanitize in the alert).
    virtual QString userMessage() const { return message_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    // The user message of a KivoraError, else the exception's own text.
    static QString userMessageOf(const std::exception& error);

private:
    QString message_;
    QByteArray utf8_;
};
