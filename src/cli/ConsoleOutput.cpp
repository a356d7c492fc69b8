#include "cli/ConsoleOutput.h"

#include "cli/InterruptGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#endif

namespace korvo::cli {

namespace {

// What the program's lines on its standard streams depend on. The streams
// are the process's, so this is too: one for the whole run.
struct StreamState {
    // The first error standard output gave, 0 while every write went through.
    int outputError = 0;
    bool quiet = false;             // --quiet
    QStringList* errors = nullptr;  // collects printError's texts (--json)
};

StreamState& streams()
{
    static StreamState state;
    return state;
}

// Keeps the first error of standard output.
void noteOutputError(int error)
{
    if (streams().outputError == 0)
        streams().outputError = error;
}

// False when a write or the flush failed; errno says why.
bool writeLine(std::FILE* stream, QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    bool ok = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) == size_t(bytes.size());
    ok = std::fputc('\n', stream) != EOF && ok;
    // Lines are few; flushing each keeps stdout and stderr in order on a terminal.
    ok = std::fflush(stream) == 0 && ok;
    return ok;
}

} // namespace

void printLine(const QString& text)
{
    if (!writeLine(stdout, text))
        noteOutputError(errno != 0 ? errno : EIO);
}

void guardStandardDescriptors()
{
#ifdef _WIN32
    // Files are opened as handles of their own (CreateFile), which never take
    // the place of a closed standard descriptor: nothing to guard.
#else
    // A descriptor the caller closed (">&-") would be the next file this
    // program opens, a device file included: keep each number taken by
    // /dev/null, opened so that a write to standard output fails (EBADF)
    // rather than vanishing.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

int finishStandardOutput()
{
    if (std::fflush(stdout) != 0)
        noteOutputError(errno != 0 ? errno : EIO);
    if (std::ferror(stdout))
        noteOutputError(EIO);
    return streams().outputError;
}

void setQuiet(bool quiet)
{
    streams().quiet = quiet;
}

bool quiet()
{
    return streams().quiet;
}

void printNote(const QString& text)
{
    if (!streams().quiet)
        writeLine(stderr, text);
}

void collectErrors(QStringList* sink)
{
    streams().errors = sink;
}

void printError(const QString& text)
{
    if (streams().errors)
        streams().errors->append(text);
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
    // Read byte by byte with poll(), which a signal always interrupts (the
    // handlers restart reads): Ctrl-C at the question is a "no".
    QByteArray answer;
    for (;;) {
        if (InterruptGuard::interrupted()) {
            // On a terminal the signal's handler has ended the question's line.
            if (!stderrIsTerminal())
                std::fputc('\n', stderr);
            return false;
        }
        char c = 0;
#ifdef _WIN32
        // Ctrl-C ends a console read (with nothing read), and the console's
        // control handler sets the flag: either way the answer is a no.
        const int n = ::_read(STDIN_FILENO, &c, 1);
#else
        pollfd in = {STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n' || answer.size() > 64)
            break;
        answer += c;
    }
    if (InterruptGuard::interrupted())
        return false;
    const QString reply = QString::fromLocal8Bit(answer).trimmed();
    return reply.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
           || reply.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace korvo::cli
