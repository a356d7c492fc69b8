#pragma once

#include <QString>

namespace korvo {

// `text` looked up in the translation context of the operation `context`
// (RomDump, SaveRead, SaveWrite, FlashWrite; the lines every operation says
// alike about the device are deviceText's). The operations share helper
// code, so the context is chosen at run time; every pair they
// use is listed in OperationTexts.cpp, where lupdate finds it. A pair missing
// from that list stops a debug build at the first use.
// A text with "%n" takes `count` (n >= 0) and the catalogue's plural form for it.
QString operationText(const char* context, const char* text, int count = -1);

} // namespace korvo
