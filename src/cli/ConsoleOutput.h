#pragma once

#include <QString>
#include <QStringList>

namespace korvo::cli {

// One line of a command's product (the info and devices reports, --help) on
// standard output. A "\r\n" inside the text (the report headings begin with
// one) becomes a plain line break, so a heading is preceded by a blank line.
void printLine(const QString& text);

// At start-up: a standard descriptor that is closed is kept taken, so no file
// the program opens gets its number; writes to a closed standard output then
// fail instead of landing in that file.
void guardStandardDescriptors();
// Flushes standard output; the errno of the first write to it that failed
// (full disk, closed descriptor, broken pipe), 0 when all went through.
int finishStandardOutput();
// --quiet: from then on printNote prints nothing; warnings and errors still do.
void setQuiet(bool quiet);
bool quiet();
// One line that only tells how a command goes (an operation's progress
// lines, the size it chose) on standard error, so that data written to
// standard output never mix with messages. Nothing with --quiet.
void printNote(const QString& text);
// A warning or an error: one line on standard error, prefixed with the
// program name ("korvo-cli: "), with --quiet too.
void printError(const QString& text);
// While `sink` is set, every printError text is also added to it (the error
// text of --json); null stops that.
void collectErrors(QStringList* sink);
// One line on standard error as it stands (the usage synopsis after a usage
// error, a question's context).
void printErrorRaw(const QString& text);

// Asks a yes/no question on standard error and reads the answer from
// standard input: true only for "y" or "yes" (any case); no answer is no,
// and so is a signal (Ctrl-C) while it waits.
bool askYesNo(const QString& question);

bool stdinIsTerminal();
bool stderrIsTerminal();
bool stdoutIsTerminal();

} // namespace korvo::cli
