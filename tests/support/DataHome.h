#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace korvotest {

// Keeps the user's data folder (Qt's GenericDataLocation: the save copies, the
// known-cartridge lists) away from the real one for the rest of the test
// program: `dir`, through XDG_DATA_HOME; on Windows, which has no XDG_DATA_HOME,
// Qt's test-mode folder under AppData\Local, emptied of the program's own
// folder. Returns the folder the program then uses.
inline QString useTestDataHome(const QString& dir)
{
    qputenv("XDG_DATA_HOME", dir.toLocal8Bit());
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // That folder outlives the program, unlike `dir`: what an earlier test
    // left in the program's own folder there goes, so each call starts
    // empty, as `dir` does. Only ever inside Qt's test-mode folder.
    if (QDir::cleanPath(home).endsWith(QLatin1String("/qttest")))
        QDir(home + QStringLiteral("/korvo")).removeRecursively();
    return home;
#else
    return dir;
#endif
}

} // namespace korvotest
