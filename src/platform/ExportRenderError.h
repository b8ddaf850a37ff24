#pragma once

#include "platform/KivoraError.h"

// An exported page or picture could not be drawn or encoded. Exporters that
// name this failure in their own words catch it and report their own error.
class ExportRenderError : public KivoraError {
public:
    ExportRenderError();
};
