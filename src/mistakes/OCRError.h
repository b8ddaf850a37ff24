/*
 * Pairs each way a photo can fail to give text with its case and fixed message, through one
 * factory function per case.
 */
#pragma once

#include "platform/CaseError.h"

enum class OCRErrorCase { NoImage, NoText };

// Why a photo gave no question text.
class OCRError : public CaseError<OCRErrorCase> {
public:
    static OCRError noImage() { return OCRError(Case::NoImage, QStringLiteral("无法读取这张图")); }
    static OCRError noText()
    {
        return OCRError(Case::NoText, QStringLiteral("没有识别到文字。请把题目拍清楚、避免反光，或改用手打。"));
    }

private:
    using CaseError::CaseError;
};
