/*
 * Finds the per-user data and cache folders and names the environment variable that governs each.
 * On Linux an absolute XDG variable wins, then a fixed folder under HOME; on Windows Qt gives the
 * location. Nothing here creates a folder or checks that it exists.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace korvo {

namespace {

#ifndef Q_OS_WIN
// The value of `name` when it is an absolute path; empty otherwise.
QString absoluteFromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    // A relative value counts as unset, since it would depend on the working directory:
    // XDG_CACHE_HOME=cache falls back to HOME.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

UserFolder xdgFolder(const char* variable, const char* underHome)
{
    UserFolder folder;
    folder.variable = variable;
    folder.path = absoluteFromEnvironment(variable);
    if (folder.path.isEmpty()) {
        // With no absolute HOME either, the path stays empty while `variable` is still filled in.
        const QString home = absoluteFromEnvironment("HOME");
        // "/" as HOME would give "//.local/share"; cleanPath keeps it one slash.
        if (!home.isEmpty())
            folder.path = QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(underHome));
    }
    return folder;
}
#endif

} // namespace

UserFolder userDataFolder()
{
#ifdef Q_OS_WIN
    UserFolder folder;
    folder.variable = "APPDATA";
    folder.path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder;
#else
    return xdgFolder("XDG_DATA_HOME", ".local/share");
#endif
}

UserFolder userCacheFolder()
{
#ifdef Q_OS_WIN
    UserFolder folder;
    folder.variable = "LOCALAPPDATA";
    folder.path = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder;
#else
    return xdgFolder("XDG_CACHE_HOME", ".cache");
#endif
}

} // namespace korvo
