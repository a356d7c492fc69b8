/*
 * Builds the texts the program shows about itself: the long help, a one-line reminder and the
 * version line. The help and the reminder are looked up in Qt's translations under the KorvoCli
 * context, where the English text is both the key and the fallback when no translation is found.
 * The sizes named in the help are not typed into it but made from the ROM and SRAM choice lists,
 * the same lists that parseRomSize and parseSaveSize search, so a size added there shows up in the
 * help too. The functions print nothing and keep no state; each returns its string to the caller.
 */
#include "cli/Usage.h"

#include "cli/TransferSize.h"

#include <QCoreApplication>

#ifndef KORVO_VERSION
// Used only when the build defines no KORVO_VERSION. A definition given by the build has to be a
// quoted string as well, because versionText passes it to QLatin1String; a bare 1.0 would be a
// number and would not compile.
#define KORVO_VERSION "1.0"
#endif

namespace korvo::cli {

// The first line of usageText spells out the same synopsis by hand, so a change to the options
// before COMMAND has to be made in both places.
QString usageSynopsis()
{
    // The compiler joins the two literals into one message, so the blanks at the end of the first
    // are what separates the synopsis from the hint in brackets.
    return QCoreApplication::translate("KorvoCli",
                                       "Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]   "
                                       "(korvo-cli --help lists the commands)");
}

// Looks up the whole help as a single message and then fills four markers: %1 and %2 with the ROM
// sizes in bits and in bytes, %3 and %4 with the SRAM sizes in the same order. A size of 524288
// bytes thus appears as 4Mb in the first list and as 512KB in the second. One arg() call with four
// strings replaces them in one pass, so inserted text is not searched for markers again. A
// translation may move the markers but has to keep all four.
QString usageText()
{
    // Each literal is one line of output, and its blanks are the layout: the commands'
    // descriptions share one column. Since the whole text is the translation key, changing even a
    // blank here leaves an existing translation unmatched until it is updated. A percent sign
    // followed by a digit would be read as a marker. The last line has no newline, so ending it is
    // up to the caller.
    return QCoreApplication::translate(
        "KorvoCli",
        "Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]\n"
        "\n"
        "Reads and writes WonderSwan cartridges through the Korvo device.\n"
        "\n"
        "Commands:\n"
        "  devices [--json]               every volume examined, whether the cartridge link and the\n"
        "                                 system link would take it, and why not\n"
        "  info [--json]                  the cartridge information report (a blank flash cartridge\n"
        "                                 is one too); --json: one JSON object with the header's\n"
        "                                 fields and its checksum checked\n"
        "  dump-rom FILE [--size SIZE] [--verify] [--json] [--force]\n"
        "                                 copy the cartridge ROM into FILE; SIZE: auto (from the\n"
        "                                 cartridge header, the default), %1\n"
        "                                 or %2; --verify reads every bank twice;\n"
        "                                 then the verdict: the header checksum and the\n"
        "                                 known-cartridge lists; --json: the report as one JSON object;\n"
        "                                 refused when no cartridge answers unless --force\n"
        "  read-save FILE [--size SIZE] [--force]\n"
        "                                 copy the save memory (SRAM) into FILE; SIZE: auto (the\n"
        "                                 default), %3\n"
        "                                 or %4; refused when no cartridge answers unless --force\n"
        "  write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup]\n"
        "                                 write FILE into the save memory, asking first (refused with no\n"
        "                                 cartridge,\n"
        "                                 an EEPROM save, or a file larger than the header's save\n"
        "                                 size unless --force, which writes what the save memory\n"
        "                                 holds of it); --verify reads it back. The current\n"
        "                                 save is first copied to $XDG_DATA_HOME/korvo/save-backups\n"
        "                                 unless --no-backup; --latest-backup writes the newest copy\n"
        "                                 kept of the inserted cartridge\n"
        "  flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed] [--no-backup]\n"
        "                                 erase a flash cartridge and write FILE into it (burn type\n"
        "                                 STABLE unless --fast); --verify reads it back; asks before\n"
        "                                 erasing; --erase=changed erases\n"
        "                                 and programs only the banks that differ from FILE, the\n"
        "                                 default --erase=chip erases the whole chip first. What the\n"
        "                                 cartridge holds is first copied to\n"
        "                                 $XDG_DATA_HOME/korvo/flash-backups unless --no-backup;\n"
        "                                 --latest-backup writes the newest copy kept of the\n"
        "                                 inserted cartridge back\n"
        "  update-firmware [--yes]        bring the device's firmware up to the release this program\n"
        "                                 carries (ZIV_ADI02_ZU301); shows the device and asks first;\n"
        "                                 cannot be interrupted once it has begun to change the device.\n"
        "                                 Exit 0 when updated or when no update is needed\n"
        "  identify FILE... [--json]      the verdict for ROM files on disk (no device needed)\n"
        "\n"
        "flash, write-save and update-firmware ask on a terminal before they change anything; with\n"
        "no terminal on standard input they need --yes, and are refused (exit 2) without it.\n"
        "  backups [--json]               every copy the program kept before writing over a cartridge\n"
        "                                 (saves, flash content), newest first (no device needed)\n"
        "\n"
        "Sizes: b or bit means bits (4Mb, 256Kbit), B or no letter bytes (512KB, 4M); K and M\n"
        "are capitals.\n"
        "\n"
        "Options:\n"
        "  --device DIR   use the device volume mounted at DIR (as KORVO_DEVICE=DIR does)\n"
        "  --quiet        only warnings and errors on standard error (no progress)\n"
        "  --verbose      also the device's identity (\"FW:\" line) on standard error\n"
        "  --database FILE  one more known-cartridge list (logiqx DAT or software-list XML;\n"
        "                 repeatable); every *.dat and *.xml in $XDG_DATA_HOME/korvo/databases\n"
        "                 is read too\n"
        "  --help         this text\n"
        "  --version      the program's name and version\n"
        "\n"
        "The command's product (reports, the data of -) goes to standard output; log lines,\n"
        "errors, and progress on a terminal, to standard error.\n"
        "Ctrl-C stops a transfer after its current bank (a flash chip's erase is never cut short:\n"
        "Ctrl-C during it stops the write after the first bank, or with --erase=changed when the\n"
        "sector's erase has ended).\n"
        "Exit status: 0 success, 1 the operation failed or a question was answered no, 2 usage\n"
        "error, 3 complete but doubtful (a dump that does not look right: see its verdict line),\n"
        "130 interrupted. When no device is found, the last lines say what was seen instead:\n"
        "no removable volume, each volume and why it is not the device, a folder that does not\n"
        "exist, or the device in its bootloader (update-firmware finishes its last update).")
        .arg(bitForms(romSizeChoices), byteForms(romSizeChoices), bitForms(sramSizeChoices),
             byteForms(sramSizeChoices));
}

// Not translated and without a line end; with the fallback version above it gives "korvo-cli 1.0".
QString versionText()
{
    // QLatin1String takes each byte as one character, so a version string should stay within
    // ASCII.
    return QStringLiteral("korvo-cli ") + QLatin1String(KORVO_VERSION);
}

} // namespace korvo::cli
