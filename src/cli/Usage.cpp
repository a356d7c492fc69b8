#include "cli/Usage.h"

#include "cli/TransferSize.h"
#include "operations/FirmwareRelease.h"

#include <QCoreApplication>

#ifndef KORVO_VERSION
#define KORVO_VERSION "1.0"
#endif

namespace korvo::cli {

QString usageSynopsis()
{
    return QCoreApplication::translate("KorvoCli",
                                       "Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]   "
                                       "(korvo-cli --help lists the commands)");
}

QString usageText()
{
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
        "  read-save FILE [--size SIZE] [--force] [--json]\n"
        "                                 copy the save memory (SRAM) into FILE; SIZE: auto (the\n"
        "                                 default), %3\n"
        "                                 or %4; refused when no cartridge answers unless --force\n"
        "  write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]\n"
        "                                 write FILE into the save memory, asking first (refused with no\n"
        "                                 cartridge,\n"
        "                                 an EEPROM save, or a file larger than the header's save\n"
        "                                 size unless --force, which writes what the save memory\n"
        "                                 holds of it); --verify reads it back. The current\n"
        "                                 save is first copied to $XDG_DATA_HOME/korvo/save-backups\n"
        "                                 unless --no-backup; --latest-backup writes the newest copy\n"
        "                                 kept of the inserted cartridge\n"
        "  flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed] [--no-backup] [--json]\n"
        "                                 erase a flash cartridge and write FILE into it (burn type\n"
        "                                 STABLE unless --fast); --verify reads it back; asks before\n"
        "                                 erasing; --erase=changed erases\n"
        "                                 and programs only the banks that differ from FILE, the\n"
        "                                 default --erase=chip erases the whole chip first. What the\n"
        "                                 cartridge holds is first copied to\n"
        "                                 $XDG_DATA_HOME/korvo/flash-backups unless --no-backup;\n"
        "                                 --latest-backup writes the newest copy kept of the\n"
        "                                 inserted cartridge back\n"
        "  update-firmware [--yes] [--json]\n"
        "                                 bring the device's firmware up to the release this program\n"
        "                                 carries (ZIV_ADI02_ZU301); shows the device and asks first;\n"
        "                                 cannot be interrupted once it has begun to change the device.\n"
        "                                 Exit 0 when updated or when no update is needed\n"
        "  identify FILE... [--json]      the verdict, size, CRC32 and SHA-1 of ROM files on disk (no\n"
        "                                 device needed)\n"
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
        "  --quiet        no progress and no notes; results, warnings and errors still\n"
        "  --verbose      also the device's identity (\"FW:\" line) on standard error\n"
        "  --database FILE  one more known-cartridge list (logiqx DAT or software-list XML;\n"
        "                 repeatable); every *.dat and *.xml in $XDG_DATA_HOME/korvo/databases\n"
        "                 is read too\n"
        "  --json         (after a command) one JSON object on standard output, however the\n"
        "                 command ends: result (succeeded, doubtful, failed, cancelled, declined,\n"
        "                 refused, no_device, ...), error, and what was left behind\n"
        "  --help         this text; after a command, that command's usage\n"
        "  --version      the program's name and version\n"
        "\n"
        "Results go to standard output (reports, the dump's report, the data of -; the dump's\n"
        "report goes to standard error when the ROM itself goes to standard output); progress and\n"
        "notes go to standard error as they are, warnings and errors there after \"korvo-cli: \".\n"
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

QString commandUsageText(Command command)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("KorvoCli", text); };
    const QString common = tr(
        "Global options (before or after the command): --device DIR, --quiet (no progress or notes; results,\n"
        "warnings and errors still), --verbose, --database FILE. --json: one JSON object on standard output,\n"
        "however the command ends (keys in korvo-cli(1)); usage errors still go to standard error (exit 2).");
    QString text;
    switch (command) {
    case Command::Devices:
        text = tr("Usage: korvo-cli devices [--json]\n"
                  "\n"
                  "Lists every volume examined, in order: root, label, whether it is removable, its\n"
                  "identity record, and whether the cartridge link and the system link would take it,\n"
                  "and why not. Exit 0 when a volume is a device, 1 otherwise.");
        break;
    case Command::Info:
        text = tr("Usage: korvo-cli info [--json]\n"
                  "\n"
                  "Prints the cartridge information report on standard output: ROM size, save type and\n"
                  "size, the flash chip of a rewritable cartridge (a blank flash cartridge is one too).\n"
                  "--json adds the header's fields and its checksum checked against the ROM.\n"
                  "Exit 0 with a readable header or a blank flash cartridge, 1 otherwise.");
        break;
    case Command::DumpRom:
        text = tr("Usage: korvo-cli dump-rom FILE|- [--size SIZE] [--verify] [--force] [--json]\n"
                  "\n"
                  "Copies the cartridge ROM into FILE (- : standard output, not a terminal). SIZE: auto\n"
                  "(from the cartridge header, the default), %1\n"
                  "or %2. --verify reads every bank twice. --force reads even when no\n"
                  "cartridge answers. The report (header checksum, CRC32, SHA-1, verdict) goes to standard\n"
                  "output, or to standard error when the ROM does. Exit 0 good, 3 complete but doubtful,\n"
                  "1 failed; an incomplete file is kept as FILE.XXXXXX.part.")
                   .arg(bitForms(romSizeChoices), byteForms(romSizeChoices));
        break;
    case Command::ReadSave:
        text = tr("Usage: korvo-cli read-save FILE|- [--size SIZE] [--force] [--json]\n"
                  "\n"
                  "Copies the save memory (SRAM) into FILE (- : standard output, not a terminal). SIZE:\n"
                  "auto (from the cartridge header, the default), %1\n"
                  "or %2. --force reads even when no cartridge answers.")
                   .arg(bitForms(sramSizeChoices), byteForms(sramSizeChoices));
        break;
    case Command::WriteSave:
        text = tr("Usage: korvo-cli write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]\n"
                  "\n"
                  "Writes FILE into the cartridge's save memory, over what it holds. Asks first on a\n"
                  "terminal; with no terminal on standard input it needs --yes (refused, exit 2, without).\n"
                  "The current save is first copied to $XDG_DATA_HOME/korvo/save-backups unless\n"
                  "--no-backup; --latest-backup writes the newest copy kept of the inserted cartridge.\n"
                  "--force writes as much of a file larger than the header's save size as fits.\n"
                  "--verify reads it back.");
        break;
    case Command::Flash:
        text = tr("Usage: korvo-cli flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed]\n"
                  "                          [--no-backup] [--json]\n"
                  "\n"
                  "Erases a flash cartridge and writes FILE into it (burn type STABLE unless --fast).\n"
                  "Asks first on a terminal; with no terminal on standard input it needs --yes (refused,\n"
                  "exit 2, without). --erase=changed erases and programs only the banks that differ from\n"
                  "FILE; the default --erase=chip erases the whole chip. What the cartridge holds is first\n"
                  "copied to $XDG_DATA_HOME/korvo/flash-backups unless --no-backup. --verify reads it back.");
        break;
    case Command::UpdateFirmware:
        text = tr("Usage: korvo-cli update-firmware [--yes] [--json]\n"
                  "\n"
                  "Brings the device's firmware up to the release this program carries (%1). Shows the\n"
                  "device and asks first on a terminal; with no terminal on standard input it needs --yes\n"
                  "(refused, exit 2, without). It cannot be interrupted once it has begun to change the\n"
                  "device. Exit 0 when updated or when no update is needed.")
                   .arg(QLatin1String(carriedFirmware().version));
        break;
    case Command::Identify:
        text = tr("Usage: korvo-cli identify FILE... [--json]\n"
                  "\n"
                  "For each ROM file on disk (no device needed): its verdict, size, CRC32 and SHA-1, from\n"
                  "the header checksum and the known-cartridge lists. Exit 0 when every file is good,\n"
                  "3 when one is doubtful, 1 when one cannot be read.");
        break;
    case Command::Backups:
        text = tr("Usage: korvo-cli backups [--json]\n"
                  "\n"
                  "Lists every copy the program kept before writing over a cartridge (saves, flash\n"
                  "content), newest first, with its cartridge, size, SHA-1 and path. No device needed.");
        break;
    case Command::None:
        return usageText();
    }
    return text + QStringLiteral("\n\n") + common;
}

QString versionText()
{
    return QStringLiteral("korvo-cli ") + QLatin1String(KORVO_VERSION);
}

} // namespace korvo::cli
