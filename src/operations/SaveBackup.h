#pragma once

#include "cart/CartridgeHeader.h"

#include <QDateTime>
#include <QString>

namespace korvo {

// Before a save write overwrites the cartridge's save memory, the bytes it is
// about to write over are copied into a file of their own in this folder:
// $XDG_DATA_HOME/korvo/save-backups (usually ~/.local/share/korvo/save-backups;
// UserFolders.h). Empty when the environment names no data folder: the save
// write then refuses to run. The program never deletes these copies.
QString saveBackupFolder();

// The copy's file name for a cartridge: "<game>-<yyyyMMdd-HHmmss>.sav", where
// <game> is the header's publisher and game id in hexadecimal ("01-2F"), or
// "cartridge" when the header names neither.
QString saveBackupName(const CartridgeHeader& header, const QDateTime& when);

// A path in `folder` for the copy that names no file already there: the name
// above, or with "-2", "-3", ... before ".sav" when two copies fall in one second.
QString saveBackupPath(const QString& folder, const CartridgeHeader& header, const QDateTime& when);

} // namespace korvo
