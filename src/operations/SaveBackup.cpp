/*
 * Builds the path of a dated .sav file from a cartridge header and a time. saveBackupPath takes
 * the name from saveBackupName and numbers it until it is free; nothing here creates a file or
 * folder.
 */
#include "operations/SaveBackup.h"

#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace korvo {

QString saveBackupFolder()
{
    const UserFolder data = userDataFolder();
    return data.exists() ? data.path + QStringLiteral("/korvo/save-backups") : QString();
}

QString saveBackupName(const CartridgeHeader& header, const QDateTime& when)
{
    // Both must be zero for the plain word: publisher 1 with game 0 still gives 01-00.
    const QString game = header.publisher == 0 && header.gameId == 0
        ? QStringLiteral("cartridge")
        : QStringLiteral("%1-%2")
              .arg(header.publisher, 2, 16, QLatin1Char('0'))
              .arg(header.gameId, 2, 16, QLatin1Char('0'))
              .toUpper();
    return game + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".sav");
}

QString saveBackupPath(const QString& folder, const CartridgeHeader& header, const QDateTime& when)
{
    const QDir dir(folder);
    const QString name = saveBackupName(header, when);
    QString path = dir.filePath(name);
    // Copies are never replaced: a second one in the same second gets a number.
    const QString stem = name.left(name.size() - 4);
    // A .part file also makes a name taken, since an unfinished copy may be there.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part")); ++n)
        path = dir.filePath(stem + QStringLiteral("-%1.sav").arg(n));
    return path;
}

} // namespace korvo
