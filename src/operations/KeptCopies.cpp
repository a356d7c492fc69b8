/*
 * Builds the names of kept cartridge copies and finds those copies again. A copy's file name is
 * the only record of its cartridge, so keptCopyName and parseKeptCopyName must agree on the format
 * and change together. freeKeptCopyPath adds a counter when the plain name is taken, and the
 * parser accepts that counter. listKeptCopies scans both folders on each call and caches nothing;
 * latestKeptCopy searches that list.
 */
#include "operations/KeptCopies.h"

#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace korvo {

namespace {

// Shared by the writer and the parser, whose pattern expects exactly this shape of eight digits, a
// hyphen and six digits.
constexpr char kTimeFormat[] = "yyyyMMdd-HHmmss";

// Pads to two digits, so 1 gives "01" and 47 gives "2F". Upper case matters: the parser takes only
// 0-9 and A-F.
QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

bool namesGame(const CartridgeHeader& header)
{
    return header.publisher != 0 || header.gameId != 0;
}

QStringList suffixesOf(CopyKind kind)
{
    return kind == CopyKind::Save ? QStringList{QStringLiteral("sav")}
                                  : QStringList{QStringLiteral("ws"), QStringLiteral("wsc")};
}

} // namespace

QString keptCopiesFolder(CopyKind kind)
{
    const UserFolder data = userDataFolder();
    if (!data.exists())
        return QString();
    return data.path + (kind == CopyKind::Save ? QStringLiteral("/korvo/save-backups") : QStringLiteral("/korvo/flash-backups"));
}

QString keptCopyName(const CartridgeHeader& header, const QDateTime& when, const QString& suffix)
{
    const QString what = namesGame(header)
                             ? QStringLiteral("pub%1-game%2-rev%3")
                                   .arg(hex2(header.publisher), hex2(header.gameId), hex2(header.revision))
                             : QStringLiteral("cartridge");
    return what + QLatin1Char('-') + when.toString(QLatin1String(kTimeFormat)) + suffix;
}

QString freeKeptCopyPath(const QString& folder, const CartridgeHeader& header, const QDateTime& when,
                         const QString& suffix)
{
    const QDir dir(folder);
    const QString name = keptCopyName(header, when, suffix);
    // The suffix includes its dot and is cut off by length, so the counter lands before it:
    // "...-120000.sav" becomes "...-120000-2.sav".
    const QString stem = name.left(name.size() - suffix.size());
    QString path = dir.filePath(name);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to count
    // that name as taken too.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    return path;
}

std::optional<KeptCopy> parseKeptCopyName(const QString& fileName)
{
    // Groups 1 to 3 hold the worded form, 4 and 5 the earlier bare form, 6 the time and 7 the
    // extension. A "cartridge" name fills neither id set, which leaves `named` false.
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:pub([0-9A-F]{2})-game([0-9A-F]{2})-rev([0-9A-F]{2})|cartridge|([0-9A-F]{2})-([0-9A-F]{2}))"
        "-(\\d{8}-\\d{6})(?:-\\d+)?\\.(sav|ws|wsc)$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    KeptCopy copy;
    copy.kind = m.captured(7) == QLatin1String("sav") ? CopyKind::Save : CopyKind::Flash;
    if (!m.captured(1).isEmpty()) {
        copy.named = true;
        copy.publisher = m.captured(1).toInt(nullptr, 16);
        copy.gameId = m.captured(2).toInt(nullptr, 16);
        copy.revision = m.captured(3).toInt(nullptr, 16);
    } else if (!m.captured(4).isEmpty()) {
        // The earlier form carries no revision, so that field stays -1.
        copy.named = true;
        copy.publisher = m.captured(4).toInt(nullptr, 16);
        copy.gameId = m.captured(5).toInt(nullptr, 16);
    }
    // Digits such as 256199 pass the pattern but are no time of day; `when` is then invalid and
    // listKeptCopies falls back to the file's time.
    copy.when = QDateTime::fromString(m.captured(6), QLatin1String(kTimeFormat));
    return copy;
}

std::vector<KeptCopy> listKeptCopies()
{
    std::vector<KeptCopy> copies;
    for (const CopyKind kind : {CopyKind::Save, CopyKind::Flash}) {
        const QString path = keptCopiesFolder(kind);
        if (path.isEmpty())
            continue;  // never the current folder
        const QDir folder(path);
        QStringList patterns;
        for (const QString& suffix : suffixesOf(kind))
            patterns << QStringLiteral("*.") + suffix;
        for (const QFileInfo& info : folder.entryInfoList(patterns, QDir::Files | QDir::Hidden, QDir::Name)) {
            KeptCopy copy = parseKeptCopyName(info.fileName()).value_or(KeptCopy());
            // A name that does not parse leaves the default kind, Save, so the folder decides: a
            // renamed "game.ws" is still listed as Flash.
            copy.kind = kind;
            copy.path = info.filePath();
            copy.bytes = info.size();
            if (!copy.when.isValid())
                copy.when = info.lastModified();
            copies.push_back(copy);
        }
    }
    std::stable_sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return copies;
}

std::optional<KeptCopy> latestKeptCopy(CopyKind kind, const CartridgeHeader& header)
{
    if (!namesGame(header))
        return std::nullopt;
    for (const KeptCopy& copy : listKeptCopies()) {
        // A copy with revision -1 equals no header revision from 0 up, so it is not offered for
        // such a cartridge.
        if (copy.kind == kind && copy.named && copy.publisher == header.publisher && copy.gameId == header.gameId
            && copy.revision == header.revision)
            return copy;
    }
    return std::nullopt;
}

} // namespace korvo
