#pragma once

#include "platform/KivoraError.h"

// An archive would outgrow what a zip without 64-bit extensions can describe.
class ZipWriterError : public KivoraError {
public:
    enum class Case { tooManyEntries, tooLarge, pathTooLong };

    explicit ZipWriterError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
