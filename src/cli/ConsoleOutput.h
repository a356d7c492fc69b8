#pragma once

#include <QString>

namespace korvo::cli {

// One line of the operation's log on standard output. A "\r\n" inside the
// text (the report headings begin with one) becomes a plain line break, so a
// heading is preceded by a blank line.
void printLine(const QString& text);
// One line on standard error, prefixed with the program name.
void printError(const QString& text);
// One line on standard error as it stands (usage text, notes).
void printErrorRaw(const QString& text);

bool stdinIsTerminal();
bool stderrIsTerminal();

} // namespace korvo::cli
