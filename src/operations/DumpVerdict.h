#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/KnownCartridges.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace korvo {

class DumpDigest;

// What a finished dump (or a ROM file on disk) shows about itself.
struct DumpFacts {
    QString file;
    qint64 bytes = 0;
    quint32 crc32 = 0;
    QByteArray sha1;               // 20 bytes
    CartridgeHeader header;        // decoded from the last 10 bytes
    bool checksumChecked = false;  // false when the dump is smaller than the header's ROM size
    uint16_t computedChecksum = 0;
    bool checksumOk = false;
    bool allErased = false;        // every byte is 0xFF
    bool allZero = false;          // every byte is 0x00
    // Larger than any cartridge: judged by its size alone (korvo-cli identify
    // reads no more of a file than the largest ROM); nothing above but
    // `file` and `bytes` is known then.
    bool largerThanAnyCartridge = false;
    std::vector<int> settledBanks; // banks whose reads differed before two agreed
};

DumpFacts dumpFacts(const DumpDigest& digest, const QString& file);

// Is the dump good? Good: a known good dump (equal SHA-1 and size), or a
// matching header checksum when no list knows it. Doubtful otherwise, with
// every reason that applies. A list entry without SHA-1 whose CRC32 and size
// match is told (`crc32Match`, `crc32Note`) but decides nothing: four bytes
// make any CRC32, so the verdict then rests on the header checksum, as for a
// cartridge no list knows.
struct DumpVerdict {
    bool good = false;
    std::optional<KnownCartridge> match;       // by SHA-1: the dump is this cartridge
    std::optional<KnownCartridge> crc32Match;  // an entry without SHA-1, CRC32 and size equal
    QString crc32Note;                         // "CRC32 and size match <title>, an entry without SHA-1"
    QStringList reasons;
    QString line;  // the one line the log shows after the dump report
};

DumpVerdict judgeDump(const DumpFacts& facts, const KnownCartridges& lists);

// Both, as an operation hands them to its reporter.
struct DumpOutcome {
    DumpFacts facts;
    DumpVerdict verdict;
};

} // namespace korvo
