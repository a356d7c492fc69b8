/*
 * Turns an operation's message, given by context and English source text, into the user's
 * language. The table does two jobs: its macros let lupdate collect the texts, and its rows let
 * isListed tell whether a requested pair was registered. operationText makes that check only where
 * Qt assertions are compiled in, then asks the installed translators in every build. The table is
 * constant and nothing here keeps state between calls, so the only order that counts is that a
 * translator must be installed before the texts it is to translate are requested.
 */
#include "operations/OperationTexts.h"

#include <QCoreApplication>

#include <cstring>

namespace korvo {

namespace {

// One registered message. QT_TRANSLATE_NOOP(context, text) expands to the text alone, which is why
// each row spells its context twice: lupdate files the text under the macro's context, while
// isListed reads the first field. The two must be the same word. If a row had "SaveRead" first and
// "SaveWrite" inside the macro, the assertion would accept a SaveRead request, but the translation
// files would offer that text only under SaveWrite. Both members point to string literals, which
// live as long as the program, so a row owns nothing and has nothing to free.
struct OperationTextEntry {
    // The operation's name, half of the lookup key. The same words may stand under several
    // contexts and are then separate messages: "Not support." is listed for SaveRead and for
    // SaveWrite, and each can be translated differently. A text used by one more operation
    // therefore needs a row of its own for that operation.
    const char* context;
    // The English source text, the other half of the key and also what the user sees when no
    // translation is found. Every character counts, including a trailing blank as in "Dump
    // finished, time : ", so changing even one detaches the existing translations until they are
    // updated. %1, %2 and so on are places for QString::arg; a translation may put them in another
    // order, and a number may occur twice, as %1 does in "Can not replace %1 with %2 (%3). %1 is
    // unchanged."
    const char* text;
};

// Every text the cartridge operations show, with the operation's context. QT_TRANSLATE_NOOP marks each pair for lupdate. The long-standing
// messages keep their wording, typos included: translations are keyed by it.
const OperationTextEntry kOperationTexts[] = {
    // RomDump
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "ROM size not supported: %1 bytes.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Start dumping,please wait")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not create file: %1 (%2)")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not write file: %1 (%2). The file is incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not close file: %1 (%2). The file may be incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not replace %1 with %2 (%3). %1 is unchanged.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not sync the folder of %1 (%2).")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "%1 was written by another program while this run wrote its data, so it was not replaced. The complete result is kept as %2.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Cancelled. The file %1 is incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not select cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not read cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Dump finished, time : ")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "S")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Header checksum %1 matches the sum of the dumped bytes %2.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Header checksum %1 does not match the sum of the dumped bytes %2.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "CRC32: %1")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "SHA-1: %1")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Bank 0x%1 (file offset 0x%2) read differently every time, %3 reads. Clean the cartridge's contacts and dump again. The file %4 is incomplete.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Every bank read twice and equal.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Warning: the reads of bank %1 differed before two reads agreed; the cartridge's contacts may need cleaning.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "every byte reads 0xFF (an empty slot or an erased flash cartridge)")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "the dump (%1) is smaller than the ROM size the header gives (%2)")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is no known good dump")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "the reads of bank %1 differed before two reads agreed")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "The dump does not look right: %1.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "The dump matches the known cartridge %1.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "The dump matches the known cartridge %1 (%2).")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Can not read cartridge header. Nothing was read.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")},
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Bank %1 is the ROM's bank %2 of %3, at file offset 0x%4.")},
    // SaveRead
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Error save size.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Not support.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Save size not supported: %1 bytes.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Start reading,please wait")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "No cartridge answered, so the file may hold no save at all.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not create file: %1 (%2)")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not write file: %1 (%2). The file is incomplete.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not close file: %1 (%2). The file may be incomplete.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not replace %1 with %2 (%3). %1 is unchanged.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not sync the folder of %1 (%2).")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "%1 was written by another program while this run wrote its data, so it was not replaced. The complete result is kept as %2.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Cancelled. The file %1 is incomplete.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not select cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not read cartridge bank %1 (%2). The file %3 is incomplete.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Read finished, time : ")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "ms")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Can not read cartridge header. Nothing was read.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "Choose the save size, or press Info to read it from the cartridge header.")},
    // SaveWrite
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Error file size.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Save file size not supported: %1 bytes.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not read file: %1 (%2).")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not read cartridge header. Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "No cartridge found (ROM size code %1 in the header). Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Not support.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The cartridge has no save memory. Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes). Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes); as asked, its first %2 bytes are written and its last %3 bytes (from offset 0x%4) are left out.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The file (%1 bytes) is smaller than the cartridge's save memory (%2 bytes); the rest of the save memory keeps its content.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Start writing,please wait")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not select save bank %1 (%2). The save memory is only partly written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not write save bank %1 (%2). The save memory is only partly written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The save memory is only partly written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Writing finished, time : ")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "ms")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Start checking,please wait")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Check passed: every bank equals the file.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not select save bank %1 (%2). The check is incomplete.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not read save bank %1 (%2). The check is incomplete.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The check is incomplete.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Check error, bolock  :")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Stopped before writing: the save memory is unchanged.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not make a copy of the current save in %1 (%2). Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The incomplete copy is kept as %1.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Copying the current save before writing over it.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Can not read save bank %1 for the copy (%2). Nothing was written.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "The current save is copied to %1.")},
    // FlashWrite
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read cartridge header. Nothing was erased.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Copying the cartridge's current content before erasing it, please wait.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Not enough free space in %1 for a copy of the cartridge: %2 needed, %3 free. Nothing was erased.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not keep a copy of the cartridge in %1 (%2). Nothing was erased.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not keep a copy of the cartridge: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was erased.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read cartridge bank %1 for the copy (%2). The cartridge is unchanged.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The incomplete copy is kept as %1.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "No copy is kept: the cartridge reads blank.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "No copy is kept: the cartridge already holds what the write leaves.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The cartridge's current content is kept in %1.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Warning: the reads of cartridge bank %1 differed before two reads agreed; the cartridge's contacts may need cleaning.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cartridge bank %1 (file offset 0x%2) read differently every time, %3 reads, so what it holds is not known. Clean the cartridge's contacts and flash again.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Error file size.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read file: %1 (%2).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not flash rewriteable wsc cartridge.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, more than the flash chip's %3 bytes.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Eraseing rewriteable cartridge, please wait.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not send the chip erase command (%1).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read the erase status (%1).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Time out. connection is not good.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Eraseing finished, time : ")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "S")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read the device key (%1). Nothing was programmed; the flash chip is erased.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Start flashing,please wait")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not select cartridge bank %1 (%2).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not program cartridge bank %1 (%2).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The flash cartridge holds only part of the file.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Time out! Please try stable burn/flash mode!")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Flashing finished, time : ")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Start checking,please wait")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Check passed: every bank equals the file.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read cartridge bank %1 (%2).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The check is incomplete.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Check error, bolock  :")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cancelled. The flash cartridge holds only part of the file.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cancelled. The check is incomplete.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Stopped before erasing: the cartridge is unchanged.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Warning: the flash chip's ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "No flash chip answered: this cartridge is not rewritable.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Bank %1 is the file's bank %2 of %3, at file offset 0x%4.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not read the device key (%1). The cartridge is unchanged.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Comparing the cartridge with the file, please wait")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The cartridge is unchanged.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "%1 banks already equal, %2 programmed without erasing, %3 erased (%4 sectors).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cartridge bank %1 did not read erased within %2 s of its sector erase.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Can not send the sector erase command (%1).")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cartridge bank %1 was erased with the sector of bank %2.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Erasing the banks that differ, please wait.")},
    // Added with the outcomes: states a stop leaves, the size question's No, the header's save size
    {"RomDump", QT_TRANSLATE_NOOP("RomDump", "Nothing was dumped: no size was chosen.")},
    {"SaveRead", QT_TRANSLATE_NOOP("SaveRead", "No save size chosen: reading the save memory the cartridge header names, %1 %2.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Cancelled after the last bank: the save memory holds the whole file; it was not checked.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Cancelled. The save memory is only partly written: %1 of %2 banks hold the file.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Its earlier content is in %1.")},
    {"SaveWrite", QT_TRANSLATE_NOOP("SaveWrite", "Cancelled. The save memory holds the whole file; the check is incomplete.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "Cancelled after the last bank: the flash cartridge holds the whole file; it was not checked.")},
    {"FlashWrite", QT_TRANSLATE_NOOP("FlashWrite", "The last bank written is the file's bank %1 of %2.")},
};

// Tells whether one row holds exactly this pair; a context and a text found in different rows do
// not count. For example, ("RomDump", "S") is listed, but ("SaveRead", "S") is not, although both
// words occur in the table, because SaveRead has "ms" as its unit. Neither argument may be null,
// since strcmp reads through both pointers. The function only reads constant data, so leaving the
// call out of a build changes no result.
bool isListed(const char* context, const char* text)
{
    // The scan goes through the whole table because the rows of one context are not all together:
    // the last group returns to RomDump, SaveRead, SaveWrite and FlashWrite after their own
    // sections. Stopping at the end of the first matching section would miss those. Row order has
    // no meaning here, so a new row can go anywhere, and a repeated row would not change the
    // answer.
    for (const OperationTextEntry& entry : kOperationTexts) {
        // The characters are compared, not the pointers: the same literal written in another
        // source file may have another address. The context is tested first, so the longer text
        // comparison is skipped for rows of other operations.
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.text, text) == 0)
            return true;
    }
    // Reached when no row matches, even if the request is off by a single letter. Asking
    // FlashWrite for "Erasing finished, time : " ends here, because the listed text begins with
    // "Eraseing"; a caller has to repeat the listed spelling.
    return false;
}

} // namespace

// Callers pass the source text exactly as listed and fill in the placeholders afterwards, on the
// returned string. "CRC32: %1" is a valid key; a text with the checksum already put in is not, as
// neither the table nor a translation file could contain it. A new message thus takes two edits,
// the call and a row in the table. Both arguments must be non-null and zero-terminated.
QString operationText(const char* context, const char* text)
{
    // The context and the text are also passed as the assertion's location and message, so a
    // failure prints the very pair that needs a row. Where assertions are compiled out, the table
    // is not searched and an unlisted text goes straight on to translate(), so a forgotten row
    // shows up only in a build with assertions.
    Q_ASSERT_X(isListed(context, text), context, text);
    // This names the function without calling it. If a build's Q_ASSERT_X drops its condition,
    // nothing else here refers to isListed, and the compiler could warn about an unused function.
    Q_UNUSED(isListed);
    // When no installed translator knows the pair, translate() returns the source text, so a
    // message is shown in English instead of being lost. The lookup is made anew on each call:
    // after a language change later calls give the new language, while strings already returned
    // keep the old one. No count is passed, so no plural form is chosen; "%1 banks already equal"
    // keeps one wording for 1 bank and for 12.
    return QCoreApplication::translate(context, text);
}

} // namespace korvo
