#pragma once

#include <QCoreApplication>
#include <QString>

namespace korvo {

// The translation contexts of the cartridge operations' own texts, one per
// operation. A text is marked where it is used, `RomDumpText::tr("...")`, so
// lupdate files it under its operation's context (the lines every operation
// says alike about the device are deviceText's; those the ROM dump and the
// save read share are CartridgeCopy's). A text handed on before it is shown
// is marked with QT_TRANSLATE_NOOP and the same context where it is written.
// A text with "%n" takes the count as tr's third argument and the
// catalogue's plural form for it: `tr("%n erased", nullptr, count)`.
struct RomDumpText {
    Q_DECLARE_TR_FUNCTIONS(RomDump)
};

struct SaveReadText {
    Q_DECLARE_TR_FUNCTIONS(SaveRead)
};

struct SaveWriteText {
    Q_DECLARE_TR_FUNCTIONS(SaveWrite)
};

struct FlashWriteText {
    Q_DECLARE_TR_FUNCTIONS(FlashWrite)
};

} // namespace korvo
