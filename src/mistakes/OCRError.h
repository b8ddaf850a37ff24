#pragma once

#include "platform/KivoraError.h"

// Why a photo gave no question text.
class OCRError : public KivoraError {
public:
    enum class Case { NoImage, NoText };

    static OCRError noImage() { return OCRError(Case::NoImage, QStringLiteral("无法读取这张图")); }
    static OCRError noText()
    {
        return OCRError(Case::NoText, QStringLiteral("没有识别到文字。请把题目拍清楚、避免反光，或改用手打。"));
    }

    Case errorCase() const { return case_; }

private:
    OCRError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

    Case case_;
};
