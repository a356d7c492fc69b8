#include "operations/OperationTexts.h"

#include <QCoreApplication>

#include <cstring>

namespace korvo {

namespace {

struct OperationTextEntry {
    const char* context;
    const char* text;
};

// Every text the cartridge operations show, with the worker context it is
// shown in. QT_TRANSLATE_NOOP marks each pair for lupdate. The long-standing
// messages keep their wording, typos included: translations are keyed by it.
const OperationTextEntry kOperationTexts[] = {
    // ReadROMThread
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not found ZIR Driver.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Initialize device error.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Device removed.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "ROM size not supported: %1 bytes.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Start dumping,please wait")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not create file: %1 (%2)")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not write file: %1 (%2). The file is incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not close file: %1 (%2). The file may be incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not replace %1 with %2 (%3). %1 is unchanged.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not sync the folder of %1 (%2).")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Cancelled. The file %1 is incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not select cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not read cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Dump finished, time : ")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "S")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Header checksum %1 matches the sum of the dumped bytes %2.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Header checksum %1 does not match the sum of the dumped bytes %2.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "CRC32: %1")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "SHA-1: %1")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Bank 0x%1 (file offset 0x%2) read differently every time, %3 reads. Clean the cartridge's contacts and dump again. The file %4 is incomplete.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Every bank read twice and equal.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Warning: the reads of bank %1 differed before two reads agreed; the cartridge's contacts may need cleaning.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "every byte reads 0xFF (an empty slot or an erased flash cartridge)")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "the dump (%1) is smaller than the ROM size the header gives (%2)")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is no known good dump")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "the reads of bank %1 differed before two reads agreed")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "The dump does not look right: %1.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "The dump matches the known cartridge %1.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "The dump matches the known cartridge %1 (%2).")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "Can not read cartridge header. Nothing was read.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")},
    {"ReadROMThread", QT_TRANSLATE_NOOP("ReadROMThread", "No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")},
    // ReadRamThread
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not found ZIR Driver.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Initialize device error.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Device removed.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Error save size.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Not support.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Save size not supported: %1 bytes.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Start reading,please wait")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not create file: %1 (%2)")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not write file: %1 (%2). The file is incomplete.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not close file: %1 (%2). The file may be incomplete.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not replace %1 with %2 (%3). %1 is unchanged.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not sync the folder of %1 (%2).")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Cancelled. The file %1 is incomplete.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not select cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not read cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Read finished, time : ")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "ms")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "Can not read cartridge header. Nothing was read.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")},
    {"ReadRamThread", QT_TRANSLATE_NOOP("ReadRamThread", "No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")},
    // WriteRamThread
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not found ZIR Driver.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Initialize device error.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Device removed.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Error file size.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Save file size not supported: %1 bytes.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not read file: %1 (%2).")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not read cartridge header. Nothing was written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "No cartridge found (ROM size code %1 in the header). Nothing was written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Not support.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The cartridge has no save memory. Nothing was written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes). Nothing was written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes); writing it as asked.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The file (%1 bytes) is smaller than the cartridge's save memory (%2 bytes); the rest of the save memory keeps its content.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Start writing,please wait")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not select save bank %1 (%2). The save memory is only partly written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not write save bank %1 (%2). The save memory is only partly written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The save memory is only partly written.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Writing finished, time : ")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "ms")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Start checking,please wait")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Check passed: every bank equals the file.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not select save bank %1 (%2). The check is incomplete.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Can not read save bank %1 (%2). The check is incomplete.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "The check is incomplete.")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Check error, bolock  :")},
    {"WriteRamThread", QT_TRANSLATE_NOOP("WriteRamThread", "Stopped before writing: the save memory is unchanged.")},
    // WriteFlashThread
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not found ZIR Driver.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Initialize device error.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Device removed.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Error file size.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not read file: %1 (%2).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not flash rewriteable wsc cartridge.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "ROM file %1 is %2 bytes, more than the flash chip's %3 bytes.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Eraseing rewriteable cartridge, please wait.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not send the chip erase command (%1).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not read the erase status (%1).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Time out. connection is not good.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Eraseing finished, time : ")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "S")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not read the device key (%1). Nothing was programmed; the flash chip is erased.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Start flashing,please wait")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not select cartridge bank %1 (%2).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not program cartridge bank %1 (%2).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "The flash cartridge holds only part of the file.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Time out! Please try stable burn/flash mode!")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Flashing finished, time : ")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Start checking,please wait")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Check passed: every bank equals the file.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not read cartridge bank %1 (%2).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "The check is incomplete.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Check error, bolock  :")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Cancelled. The flash cartridge holds only part of the file.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Cancelled. The check is incomplete.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Stopped before erasing: the cartridge is unchanged.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Warning: the flash chip's ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not read the device key (%1). The cartridge is unchanged.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Comparing the cartridge with the file, please wait")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "The cartridge is unchanged.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "%1 banks already equal, %2 programmed without erasing, %3 erased (%4 sectors).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Cartridge bank %1 did not read erased within %2 s of its sector erase.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Can not send the sector erase command (%1).")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Cartridge bank %1 was erased with the sector of bank %2.")},
    {"WriteFlashThread", QT_TRANSLATE_NOOP("WriteFlashThread", "Erasing the banks that differ, please wait.")},
};

bool isListed(const char* context, const char* text)
{
    for (const OperationTextEntry& entry : kOperationTexts) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.text, text) == 0)
            return true;
    }
    return false;
}

} // namespace

QString operationText(const char* context, const char* text)
{
    Q_ASSERT_X(isListed(context, text), context, text);
    Q_UNUSED(isListed);
    return QCoreApplication::translate(context, text);
}

} // namespace korvo
