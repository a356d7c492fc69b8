#pragma once

#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace korvotest {

// Keeps the user's data folder (Qt's GenericDataLocation: the save copies, the
// known-cartridge lists) away from the real one for the rest of the test
// program: `dir`, through XDG_DATA_HOME; on Windows, which has no XDG_DATA_HOME,
// Qt's test-mode folder under AppData\Local. Returns the folder the program
// then uses.
inline QString useTestDataHome(const QString& dir)
{
    qputenv("XDG_DATA_HOME", dir.toLocal8Bit());
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    return dir;
#endif
}

} // namespace korvotest
