#pragma once

#include "platform/CaseError.h"

enum class ZipWriterErrorCase { tooManyEntries, tooLarge, pathTooLong };

// An archive would outgrow what a zip without 64-bit extensions can describe.
class ZipWriterError : public CaseError<ZipWriterErrorCase> {
public:
    explicit ZipWriterError(Case errorCase);
};
