#pragma once

#include <QString>

// The two legal documents the program carries, each a fixed HTML fragment.
enum class LegalDocument { Privacy, Terms };

namespace LegalDocuments {

// "隐私政策" or "用户协议".
QString title(LegalDocument document);
QString fragment(LegalDocument document);

} // namespace LegalDocuments
