#pragma once

#include <QString>

namespace korvo {

// `text` looked up in the translation context of the worker class `context`
// (ReadROMThread, ReadRamThread, WriteRamThread,
// WriteFlashThread). The operations share helper
// code across workers, so the context is chosen at run time; every pair they
// use is listed in OperationTexts.cpp, where lupdate finds it. A pair missing
// from that list stops a debug build at the first use.
QString operationText(const char* context, const char* text);

} // namespace korvo
