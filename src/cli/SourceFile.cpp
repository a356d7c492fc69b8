#include "cli/SourceFile.h"

#include "cli/ConsoleOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace korvo::cli {

std::optional<int32_t> sourceFileSize(const QString& path)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("KorvoCli", text); };
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        printError(tr("%1: no such file").arg(shown));
        return std::nullopt;
    }
    if (!info.isFile()) {
        printError(tr("%1: not a regular file").arg(shown));
        return std::nullopt;
    }
    if (!info.isReadable()) {
        printError(tr("%1: not readable").arg(shown));
        return std::nullopt;
    }
    // The operations count file sizes in a signed 32-bit number; a larger
    // file would wrap around to a wrong size.
    if (info.size() > std::numeric_limits<int32_t>::max()) {
        printError(tr("%1: too large (%2 bytes)").arg(shown).arg(info.size()));
        return std::nullopt;
    }
    return static_cast<int32_t>(info.size());
}

} // namespace korvo::cli
