#pragma once

#include "platform/CaseError.h"

enum class ExportFileErrorCase { InvalidName, WriteFailed };

// A file meant for the teacher could not be written.
class ExportFileError : public CaseError<ExportFileErrorCase> {
public:
    ExportFileError(Case errorCase, const QString& detail);

    // The file system's own explanation, for logs and tests.
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};
