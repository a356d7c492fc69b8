#pragma once

#include "cart/CartridgeHeader.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvo {

// What the program keeps before it writes over a cartridge: the save a save
// write overwrites, the content a flash write erases. Each goes into a file of
// its own in the kind's folder under $XDG_DATA_HOME/korvo (usually
// ~/.local/share/korvo); the program never deletes them.
enum class CopyKind { Save, Flash };

// $XDG_DATA_HOME/korvo/save-backups or .../flash-backups (UserFolders.h);
// empty when the environment names no data folder, and then nothing that
// needs a copy may run.
QString keptCopiesFolder(CopyKind kind);

// A copy's file name: "pub01-game2F-rev00-<yyyyMMdd-HHmmss><suffix>", the
// header's publisher, game id and revision in hexadecimal each after its word,
// or "cartridge-<time><suffix>" when the header names neither publisher nor game.
QString keptCopyName(const CartridgeHeader& header, const QDateTime& when, const QString& suffix);

// A path in `folder` for the copy that names nothing already there: the name
// above, or with "-2", "-3", ... before the suffix when two copies fall in one
// second. (The copy is still never renamed over a file that appears meanwhile.)
QString freeKeptCopyPath(const QString& folder, const CartridgeHeader& header, const QDateTime& when,
                         const QString& suffix);

// One copy as its name tells it.
struct KeptCopy {
    CopyKind kind = CopyKind::Save;
    QString path;
    QDateTime when;          // from the name; the file's time when the name has none
    bool named = false;      // the name gives publisher and game (and revision when >= 0)
    int publisher = -1;
    int gameId = -1;
    int revision = -1;       // -1: the name does not give it (copies named before revisions were)
    qint64 bytes = 0;
};

// Reads a copy's name: "pubPP-gameGG-revRR-yyyyMMdd-HHmmss[-N].ext",
// "cartridge-yyyyMMdd-HHmmss[-N].ext", and the earlier "PP-GG-yyyyMMdd-HHmmss[-N].sav".
std::optional<KeptCopy> parseKeptCopyName(const QString& fileName);

// Every copy in both folders (files with the kind's suffixes), newest first.
std::vector<KeptCopy> listKeptCopies();
// The newest copy of `kind` made from a cartridge whose header gives the same
// publisher, game id and revision; none for a header that names no game.
std::optional<KeptCopy> latestKeptCopy(CopyKind kind, const CartridgeHeader& header);

} // namespace korvo
