#include "cli/Usage.h"

#include <QCoreApplication>

#ifndef KORVO_VERSION
#define KORVO_VERSION "1.0"
#endif

namespace korvo::cli {

QString usageSynopsis()
{
    return QCoreApplication::translate("KorvoCli",
                                       "Usage: korvo-cli [--device DIR] [--quiet] COMMAND [ARGS]   "
                                       "(korvo-cli --help lists the commands)");
}

QString usageText()
{
    return QCoreApplication::translate(
        "KorvoCli",
        "Usage: korvo-cli [--device DIR] [--quiet] COMMAND [ARGS]\n"
        "\n"
        "Reads and writes WonderSwan cartridges through the Korvo device.\n"
        "\n"
        "Commands:\n"
        "  devices                        every volume examined, whether the cartridge link and the\n"
        "                                 system link would take it, and why not\n"
        "  info                           the cartridge information report\n"
        "  dump-rom FILE [--size SIZE]    copy the cartridge ROM into FILE; SIZE: auto (from the\n"
        "                                 cartridge header, the default), 4Mb 8Mb 16Mb 32Mb 64Mb 128Mb\n"
        "                                 or 512K 1M 2M 4M 8M 16M\n"
        "  read-save FILE [--size SIZE]   copy the save memory (SRAM) into FILE; SIZE: auto (the\n"
        "                                 default), 64Kbit 256Kbit 1Mbit 2Mbit 4Mbit or 8K 32K 128K 256K 512K\n"
        "  write-save FILE [--verify]     write FILE into the save memory; --verify reads it back\n"
        "  flash FILE [--fast] [--verify] [--yes]\n"
        "                                 erase a flash cartridge and write FILE into it (burn type\n"
        "                                 STABLE unless --fast); --verify reads it back; asks before\n"
        "                                 erasing on a terminal unless --yes\n"
        "  update-firmware [--yes]        bring the device's firmware up to the release this program\n"
        "                                 carries; asks first on a terminal unless --yes; not available\n"
        "                                 yet: it reports so and fails\n"
        "\n"
        "Options:\n"
        "  --device DIR   use the device volume mounted at DIR (as KORVO_DEVICE=DIR does)\n"
        "  --quiet        no \"FW:\" lines and no progress bar\n"
        "  --help         this text\n"
        "  --version      the program's name and version\n"
        "\n"
        "Log lines go to standard output; errors, and progress on a terminal, to standard error.\n"
        "Ctrl-C stops a transfer after its current bank (a flash chip's erase is never cut short:\n"
        "Ctrl-C during it stops the write after the first bank).\n"
        "Exit status: 0 success, 1 the operation failed, 2 usage error, 130 interrupted.");
}

QString versionText()
{
    return QStringLiteral("korvo-cli ") + QLatin1String(KORVO_VERSION);
}

} // namespace korvo::cli
