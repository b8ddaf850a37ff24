#pragma once

#include "platform/KivoraError.h"

// A file meant for the teacher could not be written.
class ExportFileError : public KivoraError {
public:
    enum class Case { InvalidName, WriteFailed };

    ExportFileError(Case errorCase, const QString& detail);

    Case errorCase() const { return case_; }
    // The file system's own explanation, for logs and tests.
    const QString& detail() const { return detail_; }

private:
    Case case_;
    QString detail_;
};
