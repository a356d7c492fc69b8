#include "cli/ConsoleOutput.h"

#include <cstdio>
#include <unistd.h>

namespace korvo::cli {

namespace {

void writeLine(std::FILE* stream, QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    // Lines are few; flushing each keeps stdout and stderr in order on a terminal.
    std::fflush(stream);
}

} // namespace

void printLine(const QString& text)
{
    writeLine(stdout, text);
}

void printNote(const QString& text)
{
    writeLine(stderr, text);
}

void printError(const QString& text)
{
    writeLine(stderr, QStringLiteral("korvo-cli: ") + text);
}

void printErrorRaw(const QString& text)
{
    writeLine(stderr, text);
}

bool stdinIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

bool stdoutIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

bool stderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool askYesNo(const QString& question)
{
    const QByteArray text = question.toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
    char answer[64] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    const QString reply = QString::fromLocal8Bit(answer).trimmed();
    return reply.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
           || reply.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace korvo::cli
