/*
 * Answers the options that end the program without a window, and holds the texts printed for them.
 * commandLineAction works on the raw arguments, so the caller can pick an action before it creates
 * an application object.
 */
#include "app/CommandLine.h"

#include <QCoreApplication>

#include <cstring>

#ifndef KORVO_VERSION
#error "KORVO_VERSION is defined by src/app/CMakeLists.txt"
#endif

namespace korvo {

// Starts at 1 to skip the program's name. The first match wins: "--version --help" gives Version,
// and "-- --help" gives Run.
CommandLineAction commandLineAction(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            return CommandLineAction::Help;
        if (std::strcmp(arg, "--version") == 0)
            return CommandLineAction::Version;
    }
    return CommandLineAction::Run;
}

// The text is looked up at each call, so translators must be installed before it; otherwise it
// comes back in English.
QString helpText()
{
    return QCoreApplication::translate(
        "Startup",
        "Usage: korvo [--help | --version]\n"
        "\n"
        "The window of Korvo Driver: dumps a WonderSwan cartridge's ROM, backs up and restores its\n"
        "save memory, shows what the inserted cartridge is, writes ROM images to flash cartridges\n"
        "and updates the device's firmware, through the Korvo USB device.\n"
        "\n"
        "Options:\n"
        "  --help      this text\n"
        "  --version   the program's name and version\n"
        "Qt's own options (such as -platform or -style) are Qt's; other arguments are ignored.\n"
        "\n"
        "Environment:\n"
        "  KORVO_DEVICE=DIR   use the device volume mounted at DIR\n"
        "  KORVO_LANG=LANG    the window's language: en, chs (Chinese), jpn (Japanese) or source\n"
        "                     (the texts untranslated); otherwise LC_ALL, LC_MESSAGES or LANG decide\n"
        "\n"
        "The same operations from a terminal: korvo-cli --help. The manual: man korvo.");
}

QString versionText()
{
    // The macro must expand to a string literal. This line is not translated.
    return QStringLiteral("korvo ") + QLatin1String(KORVO_VERSION);
}

} // namespace korvo
