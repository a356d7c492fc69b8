#pragma once

#include <QString>

namespace korvo {

// What the window program's own arguments ask for. Qt takes its own options
// (-platform, -style ...) and any other argument is ignored, so only --help
// (-h) and --version stop the program before a window opens.
enum class CommandLineAction { Run, Help, Version };

// The first of --help, -h or --version among the arguments (none after "--").
CommandLineAction commandLineAction(int argc, const char* const* argv);

// The text of korvo --help (translated when a catalogue is installed).
QString helpText();
// "korvo VERSION".
QString versionText();

} // namespace korvo
